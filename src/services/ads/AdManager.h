/*
 * Joins an AdProvider, which talks to the advert network, to an AdsConfigManager, which decides
 * whether a placement may show an interstitial now. Requests and shows go down to the provider,
 * and its events come back through the protected AdProvider_ handlers, one for each event the
 * provider declares. Interstitials and rewarded videos have parallel sets of counters, funnel ids,
 * times and parameters, so a change to one format usually needs its twin. Provider and config
 * manager are null until Init, and the waiting steps are coroutines that must end before the
 * members they use.
 */
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "platform/core/TaskScope.h"
#include "services/ads/AdProvider.h"
#include "services/ads/AdRecords.h"
#include "services/ads/AdUnitsConfig.h"
#include "services/ads/AdsConfigManager.h"
#include "services/core/SDKModules.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace orvani {

// The platform services' front for adverts: starts the provider, keeps one interstitial and one
// rewarded video loaded ahead of need, shows them on request behind the ad blocker, and reports the
// advert funnel, revenue and lifetime impression milestones. Reached through SDK::Ads.
class AdManager : public IAdManager {
public:
    using Params = std::map<std::string, std::string>;

    // Each string names a stored value, so changing one makes whatever was saved under the old
    // name unreachable.
    static constexpr const char* DebugLogsPrefsKey = "OVS_AdManager_EnableDebugLogs";
    static constexpr const char* InterstitialShownTimePrefsKey = "OVS_AdManager_InterstitialShownTime";
    static constexpr const char* RewardedShownTimePrefsKey = "OVS_AdManager_RewardedShownTime";
    static constexpr const char* FunnelIdCounterPrefsKey = "OVS_AdManager_FunnelIdCounter";
    static constexpr const char* InterstitialLifetimeCountPrefsKey
        = "OVS_AdManager_InterstitialImpressionLifetimeCount";
    static constexpr const char* RewardedLifetimeCountPrefsKey = "OVS_AdManager_RewardedImpressionLifetimeCount";
    // Totals in ascending order. The size is part of the type, so adding a milestone means raising
    // the 5 as well.
    static constexpr std::array<int, 5> LifetimeImpressionCountToSendEvent { 5, 10, 25, 50, 100 };
    static constexpr double AdShowingFlagSeconds = 1.5;

    // Raised once the provider has finished initialising; Initialized() is already true.
    static engine::Event<>& InitializeCompleted();
    // The facade's manager, when it is this class.
    static AdManager* Instance();

    AdManager();
    ~AdManager() override;

    void Init() override;
    // Passes ownership of the provider to the caller; a subclass can override this to put another
    // network behind the same manager.
    virtual std::unique_ptr<AdProvider> SelectAdProvider();

    virtual void RequestInterstitial();
    // The default for params is an empty optional, not an empty map, so an implementation can tell
    // "none given" from "given but empty". Default arguments of a virtual method are taken from
    // the static type of the call, so an override should repeat the same ones.
    virtual AdShowResult ShowInterstitial(
        const std::string& placement, std::function<void()> completed = {}, std::optional<Params> params = {});
    virtual void RequestRewardedVideo();
    virtual AdShowResult ShowRewardedVideo(
        const std::string& placement, std::function<void(bool)> completed = {}, std::optional<Params> params = {});
    virtual void ShowBanner(BannerPosition position);
    // Goes through the virtual overload, so a subclass's override also serves this call. The
    // position is the remembered one, Bottom until something changes it.
    void ShowBanner() { ShowBanner(bannerPosition_); }
    void HideBanner();
    BannerType GetBannerType() const override;

    // The key is the one a "custom" frequency rule names in the configuration. The function is
    // kept and called again at later checks, so whatever it captures must live until the counter
    // is unregistered.
    void RegisterCustomCounter(const std::string& key, AdsConfigManager::CounterFunc accessFunc);
    void UnregisterCustomCounter(const std::string& key);
    // The analytics key is also the field name under which the test's result appears in the
    // "Ad_Check" event, so it should be unique and stable.
    void RegisterCustomInterstitialRestriction(const std::string& analyticsKey, AdsConfigManager::RestrictionFunc test);
    void UnregisterCustomInterstitialRestriction(const std::string& analyticsKey);

    void SetGDPRConsentStatus(bool status);
    bool GDPRConsentStatus() const;
    bool HasGDPRConsentStatus() const;
    void UpdateGDPRConsentStatus(bool status);
    void ShowMediationDebugger();

    // None before Init or without a configuration.
    const AdsConfig* Config() const;
    bool InterstitialAdsAvailable() const;
    bool RewardedVideoAdsAvailable() const;
    bool HasCachedInterstitial() const;
    bool HasCachedRewardedVideo() const;
    bool Initialized() const { return initialized_; }

    int InterstitialImpressionLifetimeCount() const;
    void SetInterstitialImpressionLifetimeCount(int count);
    int RewardedImpressionLifetimeCount() const;
    void SetRewardedImpressionLifetimeCount(int count);
    int ImpressionLifetimeCount() const;

    bool AdsEnabled() const { return adsEnabled_; }
    void SetAdsEnabled(bool enabled);
    bool AdShowingInProgress() const { return adShowingInProgress_; }
    void SetAdShowingInProgress(bool value);
    static bool DebugLogsEnabled();
    static void SetDebugLogsEnabled(bool enabled);

    // These counts are plain members that start at zero with the manager, in contrast to the
    // lifetime counts, which have their own preference keys.
    int InterstitialRequestCount() const { return interstitialRequestCount_; }
    int InterstitialShowCount() const { return interstitialShowCount_; }
    int InterstitialShowSuccessCount() const { return interstitialShowSuccessCount_; }
    int InterstitialFunnelId() const { return interstitialFunnelId_; }
    // Refers to the live member, so a caller that needs the values of one particular advert later
    // should copy them.
    const Params& InterstitialCustomAnalyticsParams() const { return interstitialParams_; }
    int RewardedRequestCount() const { return rewardedRequestCount_; }
    int RewardedShowCount() const { return rewardedShowCount_; }
    int RewardedShowSuccessCount() const { return rewardedShowSuccessCount_; }
    int RewardedFunnelId() const { return rewardedFunnelId_; }
    const Params& RewardedCustomAnalyticsParams() const { return rewardedParams_; }
    // Holds the default DateTime until a time has been stored.
    engine::DateTime InterstitialShownTime() const { return interstitialShownTime_; }
    engine::DateTime RewardedShownTime() const { return rewardedShownTime_; }

    // Null before Init.
    AdProvider* Provider() const { return adProvider_.get(); }
    // The manager keeps ownership; the pointer is only good while the manager exists.
    AdsConfigManager* ConfigManager() const { return adsConfigManager_.get(); }

    // Prints the line when debug logs are on, then logs the analytics event.
    void LogEvent(const std::string& name, const std::optional<Params>& payload);
    // Invariant decimal text of a revenue in US dollars.
    static std::string RevenueText(double revenue);

protected:
    // The provider delivers its events on the main thread, so these handlers can change the
    // counters and flags below without a lock. They are virtual, so an override replaces the base
    // behaviour unless it calls the base method itself.
    virtual void AdProvider_InterstitialAdShown();
    virtual void AdProvider_InterstitialAdClicked();
    virtual void AdProvider_InterstitialAdHidden();
    virtual void AdProvider_InterstitialAdLoaded();
    virtual void AdProvider_InterstitialAdFailedToLoad(const std::string& errorMessage);
    virtual void AdProvider_InterstitialAdFailedToDisplay(const std::string& errorMessage);
    virtual void AdProvider_InterstitialAdExpired();
    virtual void AdProvider_RewardedAdShown();
    virtual void AdProvider_RewardedAdClicked();
    virtual void AdProvider_RewardedAdHidden();
    virtual void AdProvider_RewardedAdLoaded();
    virtual void AdProvider_RewardedAdFailedToLoad(const std::string& errorMessage);
    virtual void AdProvider_RewardedAdFailedToDisplay(const std::string& errorMessage);
    virtual void AdProvider_RewardedAdExpired();
    virtual void AdProvider_BannerAdClicked();
    virtual void AdProvider_BannerAdLoaded();
    virtual void OnInitialized();

private:
    // These suspend and later resume on this object's members, so none may outlive it; routines_
    // is the scope that ends them.
    engine::Task<> InitRoutine();
    // One routine serves both formats: true stands for the interstitial, false for the rewarded
    // video.
    engine::Task<> InitialRequest(bool interstitial);
    engine::Task<> RetryRequest(bool interstitial);
    engine::Task<> ReturnAdShowingFlag();
    void SubscribeProvider();
    void SetPrefetchDelay();
    void SetupLifetimeImpressionCounter();
    void OnApplicationPause(bool paused);
    static int NextFunnelId();
    void ReportRevenue(const AdInfo& info, const char* format);
    void LogAdImpressionEvent();
    static double MillisecondsSince(engine::DateTime since);
    static void AddInfo(Params& params, const AdInfo& info);

    BannerPosition bannerPosition_ = BannerPosition::Bottom;
    AdUnitsConfig adUnitsConfig_;
    float interstitialRequestAt_ = 0;
    float rewardedRequestAt_ = 0;
    // Declared before subscriptions_ and therefore destroyed after it, so the subscriptions are
    // released while the provider's events still exist.
    std::unique_ptr<AdProvider> adProvider_;
    std::unique_ptr<AdsConfigManager> adsConfigManager_;
    bool adsEnabled_ = true;
    bool initialized_ = false;
    // Separate from initialized_ because start-up takes time: between the two the provider exists
    // or is being set up but cannot yet be relied on.
    bool initStarted_ = false;

    engine::DateTime interstitialRequestStartedTime_ {};
    int interstitialRequestCount_ = 0;
    int interstitialFunnelId_ = 0;
    bool interstitialRetryRequestPending_ = false;
    // AdsConfigManager::GetRetryRequestTimeout subtracts one from the count it is given, so the
    // first retry has to be passed as 1, not 0.
    int interstitialRetryRequestCount_ = 0;
    int interstitialShowCount_ = 0;
    int interstitialShowSuccessCount_ = 0;
    engine::DateTime interstitialShownTime_ {};
    Params interstitialParams_;

    engine::DateTime rewardedRequestStartedTime_ {};
    int rewardedRequestCount_ = 0;
    int rewardedFunnelId_ = 0;
    bool rewardedVideoRetryRequestPending_ = false;
    int rewardedVideoRetryRequestCount_ = 0;
    int rewardedShowCount_ = 0;
    int rewardedShowSuccessCount_ = 0;
    engine::DateTime rewardedShownTime_ {};
    Params rewardedParams_;

    bool bannerShouldBeShown_ = false;
    bool adShowingInProgress_ = false;

    // Members are destroyed in reverse order, so routines_ goes first, then these subscriptions,
    // then the state that both of them use. New members that a routine or handler touches belong
    // above this line.
    std::vector<engine::Subscription> subscriptions_;
    // The manager lives for the process, so its routines survive scene loads; they end with it.
    engine::TaskScope routines_;
};

} // namespace orvani
