#include "shop/InterstitialEventsTracker.h"

#include "board/MergeCommand.h"
#include "board/PlayerModel.h"
#include "platform/core/Log.h"
#include "progression/OrderCompletionServices.h"
#include "shell/LocalStoragePrefs.h"
#include "shop/LumvaleAdManager.h"

namespace lumvale {

InterstitialEventsTracker::InterstitialEventsTracker(
    PlayerModel& playerModel, LocalStoragePrefs& prefs, IInterstitialAds& ads)
    : localStoragePrefs_(prefs)
    , ads_(ads)
{
    merged_ = MergeCommand::Merged.Subscribe([this] { OnMerged(); });
    levelUpdated_ = playerModel.LevelUpdated.Subscribe(
        [this](std::int32_t newValue, std::int32_t oldValue) { OnLevelUpdated(newValue, oldValue); });
}

void InterstitialEventsTracker::OnMerged()
{
    CountAndAsk(LumvaleAdManager::AdCustomCounters::Merges, LumvaleAdManager::AdPlacements::ItemsMerged);
}

void InterstitialEventsTracker::OnLevelUpdated(std::int32_t newValue, std::int32_t oldValue)
{
    if (newValue <= oldValue)
        return;
    if (newValue - oldValue > 1)
        engine::Log::Error("The level is upgraded artificially, so we trying to show ad only once");
    CountAndAsk(LumvaleAdManager::AdCustomCounters::LevelUps, LumvaleAdManager::AdPlacements::LevelUp);
}

void InterstitialEventsTracker::CountAndAsk(const char* counter, const char* placement)
{
    localStoragePrefs_.Data().AdData.InterstitialCounters.IncreaseCounter(counter);
    // Saved before asking, so the count survives whatever the advert does; in the background,
    // because every merge raises a count and a wait on the disk each time would stall the move.
    localStoragePrefs_.SaveInBackground();
    ads_.ShowInterstitial(placement);
}

} // namespace lumvale
