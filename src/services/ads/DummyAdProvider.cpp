/*
 * Runs the caller's callback inside the show call itself and reports the rewarded video as
 * watched.
 */
#include "services/ads/DummyAdProvider.h"

namespace orvani {

void DummyAdProvider::ShowInterstitialAd(ShowCallback callback)
{
    if (callback)
        callback();
}

void DummyAdProvider::ShowRewardedVideo(RewardCallback callback)
{
    // Cleared before the callback, so a flag set from inside it survives.
    RewardedVideoIsLoaded = false;
    if (callback)
        callback(true);
}

} // namespace orvani
