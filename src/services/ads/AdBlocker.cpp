/*
 * Toggles the scene's blocking button through the singleton instance and, once Start has attached
 * its listener, reports taps on it to analytics; a missing blocker, button or analytics object is
 * passed over quietly.
 */
#include "services/ads/AdBlocker.h"

#include "platform/scene/GameObject.h"
#include "services/core/SDK.h"

namespace orvani {

void AdBlocker::SetShown(bool shown)
{
    auto* blocker = Instance();
    if (!blocker)
        return;
    if (auto* button = blocker->button.Get())
        button->GetGameObject().SetActive(shown);
}

void AdBlocker::Start()
{
    if (auto* b = button.Get())
        b->onClick.AddListener([] {
            if (auto* analytics = SDK::Analytics())
                analytics->LogEvent("Ad_Blocker_Click", std::nullopt, std::nullopt, analytics->GameType(), std::nullopt,
                    std::nullopt, std::nullopt);
        });
}

} // namespace orvani
