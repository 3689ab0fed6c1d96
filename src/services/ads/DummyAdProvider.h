#pragma once

#include "services/ads/AdProvider.h"

namespace orvani {

// Shows nothing and grants at once; never selected by the ads manager, kept for tools and tests.
class DummyAdProvider : public AdProvider {
public:
    bool Initialized() const override { return true; }
    std::string Name() const override { return "dummy"; }
    bool InterstitialAdsAvailable() const override { return true; }
    bool RewardedVideoAdsAvailable() const override { return true; }
    void RequestInterstitialAd() override { }
    void ShowInterstitialAd(ShowCallback callback) override;
    void RequestRewardedVideo() override { }
    void ShowRewardedVideo(RewardCallback callback) override;
    void ShowBanner(BannerPosition) override { }
    void HideBanner() override { }
    void DebugLoadRewardedVideo() { RewardedVideoIsLoaded = true; }
};

} // namespace orvani
