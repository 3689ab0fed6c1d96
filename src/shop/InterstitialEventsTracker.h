#pragma once

#include "platform/core/Event.h"

#include <cstdint>

namespace lumvale {

class IInterstitialAds;
class LocalStoragePrefs;
class PlayerModel;

// Counts merges and level-ups for the between-ads rules and asks for their interstitials; lives for
// the scene.
class InterstitialEventsTracker {
public:
    InterstitialEventsTracker(PlayerModel& playerModel, LocalStoragePrefs& prefs, IInterstitialAds& ads);

    void OnMerged();
    void OnLevelUpdated(std::int32_t newValue, std::int32_t oldValue);

private:
    void CountAndAsk(const char* counter, const char* placement);

    LocalStoragePrefs& localStoragePrefs_;
    IInterstitialAds& ads_;
    engine::Subscription merged_;
    engine::Subscription levelUpdated_;
};

} // namespace lumvale
