#include "hud/SafeAreaFitter.h"

#include "hud/ScreenManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace lumvale {

void SafeAreaFitter::Awake()
{
    screenChanged_ = ScreenManager::ScreenChanged().Subscribe([this](const ScreenData&) { Fit(); });
}

void SafeAreaFitter::Start()
{
    // The screen may have been measured before this element was made.
    Fit();
}

void SafeAreaFitter::Fit()
{
    auto* rect = GetTransform().AsRect();
    const auto* ui = engine::UISystem::Current();
    auto* canvas = GetGameObject().GetComponentInParent<engine::Canvas>(true);
    auto* root = canvas ? canvas->RootCanvas() : nullptr;
    const auto* scaler = root ? root->GetGameObject().GetComponent<engine::CanvasScaler>() : nullptr;
    if (!rect || !ui || !scaler)
        return;
    // The insets in this canvas's units, as the scaler sizes it on this screen.
    const auto& metrics = ui->Screen();
    const float scale = scaler->ScaleFactorFor(metrics);
    if (scale <= 0)
        return;
    const auto area = metrics.SafeArea();
    rect->Stretch();
    rect->SetOffsetMin({ 0, area.y / scale });
    rect->SetOffsetMax({ 0, -(static_cast<float>(metrics.height) - area.YMax()) / scale });
}

} // namespace lumvale
