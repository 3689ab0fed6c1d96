#pragma once

#include "platform/core/Event.h"
#include "services/ads/AdRecords.h"
#include "services/ads/AdUnitsConfig.h"

#include <functional>
#include <optional>
#include <string>

namespace orvani {

// One advert network behind a fixed set of operations and events. The ads manager owns exactly one
// and never talks to a network itself; the provider delivers every event on the main thread.
class AdProvider {
public:
    using ShowCallback = std::function<void()>;
    using RewardCallback = std::function<void(bool)>;

    virtual ~AdProvider() = default;

    engine::Event<> InterstitialAdClicked;
    engine::Event<> InterstitialAdShown;
    engine::Event<> InterstitialAdHidden;
    engine::Event<> InterstitialAdLoaded;
    engine::Event<std::string> InterstitialAdFailedToLoad;
    engine::Event<std::string> InterstitialAdFailedToDisplay;
    engine::Event<> InterstitialAdExpired;
    engine::Event<> RewardedAdClicked;
    engine::Event<> RewardedAdShown;
    engine::Event<> RewardedAdHidden;
    engine::Event<> RewardedAdLoaded;
    engine::Event<std::string> RewardedAdFailedToLoad;
    engine::Event<std::string> RewardedAdFailedToDisplay;
    engine::Event<> RewardedAdExpired;
    engine::Event<> BannerAdClicked;
    engine::Event<> BannerAdLoaded;

    // Set by the ads manager: the cross-promotion unit to load next, the interstitial requests sent so
    // far in this process, and the requests of a new advert once a shown one is over.
    std::function<std::optional<std::string>()> InterstitialAdUnitOverride;
    std::function<int()> InterstitialRequestCount;
    std::function<void()> RequestNextInterstitial;
    std::function<void()> RequestNextRewardedVideo;
    std::function<bool()> DebugLogsEnabled;

    bool InterstitialAdIsLoading = false;
    bool InterstitialAdIsLoaded = false;
    bool RewardedVideoIsLoading = false;
    bool RewardedVideoIsLoaded = false;

    virtual bool Initialized() const = 0;
    virtual std::string Name() const = 0;
    virtual std::string LogPrefix() const { return {}; }
    virtual void Initialize(const AdUnitsConfig& config) { adUnitsConfig_ = config; }

    virtual bool InterstitialAdsAvailable() const { return false; }
    virtual std::string InterstitialAdUnit() { return {}; }
    virtual AdInfo InterstitialAdInfo() { return {}; }
    virtual void RequestInterstitialAd() = 0;
    virtual void ShowInterstitialAd(ShowCallback callback) = 0;
    virtual void CheckIfInterstitialAdExpired() { }

    virtual bool RewardedVideoAdsAvailable() const { return false; }
    virtual std::string RewardedVideoAdUnit() { return {}; }
    virtual AdInfo RewardedVideoAdInfo() { return {}; }
    virtual void RequestRewardedVideo() = 0;
    virtual void ShowRewardedVideo(RewardCallback callback) = 0;
    virtual void CheckIfRewardedVideoExpired() { }

    virtual bool BannerAdsAvailable() const { return false; }
    virtual std::string BannerAdUnit() { return {}; }
    virtual AdInfo BannerAdInfo() { return {}; }
    virtual void ShowBanner(BannerPosition position) = 0;
    virtual void HideBanner() = 0;
    virtual BannerType GetBannerType() const { return BannerType::Banner; }
    virtual void SetGDPRConsentStatus(bool) { }
    virtual void ShowMediationDebugger() { }

    // This build runs as the Android app.
    static const std::string& GetPlatformId(const std::string& ios, const std::string& android);

protected:
    AdUnitsConfig adUnitsConfig_;
};

} // namespace orvani
