#pragma once

#include "hud/IInterstitialWait.h"
#include "progression/OrderCompletionServices.h"

namespace lumvale {

// Progression's interstitials go to the game's ads manager when the facade holds it; a process
// without it (a test of the models alone) shows none.
class GameInterstitials final : public IInterstitialAds {
public:
    bool ShowInterstitial(const std::string& placement) override;
};

// The carousel's reward endings wait for the game's ads manager's interstitial; without the
// manager they run at once.
class GameInterstitialWait final : public IInterstitialWait {
public:
    engine::Task<> AwaitInterstitial(std::function<void()> onAwaitedCorrectly) override;
};

} // namespace lumvale
