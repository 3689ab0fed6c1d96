#pragma once

#include "progression/OrderCompletionServices.h"

namespace lumvale {

// Progression's interstitials go to the game's ads manager when the facade holds it; a process
// without it (a test of the models alone) shows none.
class GameInterstitials final : public IInterstitialAds {
public:
    bool ShowInterstitial(const std::string& placement) override;
};

} // namespace lumvale
