#include "screenkit/ReferenceResolutionSwitcher.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"
#include "screenkit/ScreenManager.h"

namespace lumvale {

void ReferenceResolutionSwitcher::Start()
{
    if (auto* screens = screenkit::ScreenManager::Instance())
        screenChanged_ = screens->ScreenChanged.Subscribe([this] { ApplyCanvasResolution(); });
    ApplyCanvasResolution();
}

void ReferenceResolutionSwitcher::ApplyCanvasResolution()
{
    auto* scaler = GetComponent<engine::CanvasScaler>();
    auto* screens = screenkit::ScreenManager::Instance();
    if (!scaler || !screens)
        return;
    if (!screens->IsWideScreen())
        scaler->referenceResolution = phoneReferenceResolution;
    else if (screens->IsPortraitOrientation())
        scaler->referenceResolution = tabletPortraitReferenceResolution;
    else
        scaler->referenceResolution = tabletLandscapeReferenceResolution;
    engine::UISystem::NotifyLayoutChanged();
}

} // namespace lumvale
