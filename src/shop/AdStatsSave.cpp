/*
 * Raises the watched-video counts in the prefs data and saves them.
 */
#include "shop/AdStatsSave.h"

#include "shell/LocalStoragePrefs.h"

namespace lumvale {

AdStatsSave::AdStatsSave(LocalStoragePrefs& prefs)
    : prefs_(prefs)
{ }

void AdStatsSave::AdvanceTypedNumberOfRewardedVideosWatched(const std::string& type)
{
    ++prefs_.Data().AdData.TypedVideosCounter[type].RewardVideosWatched;
    // Raises the overall count and saves, so one Save covers both counts.
    AdvanceNumberOfRewardedVideosWatched();
}

void AdStatsSave::AdvanceNumberOfRewardedVideosWatched()
{
    ++prefs_.Data().AdData.OverallVideosCounter.RewardVideosWatched;
    prefs_.Save();
}

} // namespace lumvale
