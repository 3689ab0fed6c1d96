/*
 * Runs the interstitial, rewarded and banner adverts on top of one AdProvider. Init builds the
 * provider and the config manager and starts InitRoutine, which waits for the provider, subscribes
 * to its events and schedules the first requests. From then on requests, show calls and provider
 * events form a loop: a failed load leads to a delayed retry, an expired advert to a new request.
 * The params stored by a show call are reused by the later shown, clicked, hidden and failure
 * events, so these carry the same placement and funnel id. Coroutines live in routines_ and event
 * subscriptions in subscriptions_.
 */
#include "services/ads/AdManager.h"

#include "platform/core/Awaitables.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "services/ads/AdBlocker.h"
#include "services/ads/MediationAdProvider.h"
#include "services/analytics/AppsFlyerManager.h"
#include "services/analytics/Decimal.h"
#include "services/analytics/FirebaseAnalyticsTracker.h"
#include "services/core/AppLifecycleHelper.h"
#include "services/core/RemoteConfig.h"
#include "services/core/SDK.h"
#include "services/core/SDKStats.h"
#include "services/storage/PreferencesEx.h"

#include <fmt/format.h>

#include <algorithm>

namespace orvani {

namespace {

engine::Clock& Clock()
{
    return engine::FrameLoop::Current().GetClock();
}

// Drops the fraction by truncating toward zero, so 1234.9 milliseconds is logged as "1234".
std::string WholeText(double value)
{
    return fmt::format("{}", static_cast<std::int64_t>(value));
}

} // namespace

engine::Event<>& AdManager::InitializeCompleted()
{
    static engine::Event<> event;
    return event;
}

// Null when the SDK has no ads service or when that service is of another type, so callers must
// check the result.
AdManager* AdManager::Instance()
{
    return dynamic_cast<AdManager*>(SDK::Ads());
}

AdManager::AdManager() = default;
AdManager::~AdManager() = default;

std::unique_ptr<AdProvider> AdManager::SelectAdProvider()
{
    return std::make_unique<MediationAdProvider>();
}

// Runs once; later calls return at the flag. The order matters: the config manager exists before
// the provider gets hooks that dereference it, and the hooks are in place before InitRoutine calls
// Initialize, which may already use them.
void AdManager::Init()
{
    if (initStarted_)
        return;
    initStarted_ = true;
    // Subscribing before the provider exists does no harm, because OnApplicationPause returns
    // until initialized_ is set.
    if (auto* helper = SDK::LifecycleHelper())
        subscriptions_.push_back(
            helper->OnApplicationPauseEvent.Subscribe([this](bool paused, float) { OnApplicationPause(paused); }));
    adUnitsConfig_ = AdUnitsConfig::Load();
    adProvider_ = SelectAdProvider();
    // The count is handed over as a function, so the config manager reads the current number of
    // successful shows and not the value at construction.
    adsConfigManager_ = std::make_unique<AdsConfigManager>([this] { return interstitialShowSuccessCount_; });
    adProvider_->InterstitialAdUnitOverride = [this] { return adsConfigManager_->InterstitialAdUnitOverride(); };
    adProvider_->InterstitialRequestCount = [this] { return interstitialRequestCount_; };
    adProvider_->RequestNextInterstitial = [this] { RequestInterstitial(); };
    adProvider_->RequestNextRewardedVideo = [this] { RequestRewardedVideo(); };
    adProvider_->DebugLogsEnabled = [] { return DebugLogsEnabled(); };
    // A remote config update moves the request times while InitialRequest is still waiting; once
    // the first requests have gone out it has no effect on them.
    subscriptions_.push_back(SDK::RemoteConfig().Updated.Subscribe([this] { SetPrefetchDelay(); }));
    SetupLifetimeImpressionCounter();
    routines_.Run(InitRoutine());
}

engine::Task<> AdManager::InitRoutine()
{
    // Taken before Initialize, so the logged "time" covers the provider's whole start-up,
    // including the wait below.
    const auto started = Clock().UtcNow();
    try {
        adProvider_->Initialize(adUnitsConfig_);
    } catch (const std::exception& e) {
        // The provider then never reports itself ready and adverts stay off for this run.
        engine::Log::Exception(e);
    }
    SDK::Log("[OVSSDK][AdManager] Waiting for ad provider to be initialized");
    co_await engine::WaitUntil([this] { return adProvider_->Initialized(); });
    LogEvent("Ad_Manager_Initialized",
        Params { { "time", WholeText(MillisecondsSince(started)) }, { "name", adProvider_->Name() } });
    SDK::Log("[OVSSDK][AdManager] Ad provider initalized");
    // Set first, so handlers of the completion may already show adverts.
    initialized_ = true;
    OnInitialized();
    SubscribeProvider();
    if (auto* regulations = SDK::DataRegulations()) {
        // A status that is already known is passed on at once, and later changes follow through
        // the subscription. Without the check, a player who has not answered yet would be reported
        // to the provider as having decided.
        if (regulations->HasGDPRConsentStatus())
            UpdateGDPRConsentStatus(regulations->GDPRConsentStatus());
        subscriptions_.push_back(regulations->GDPRConsentStatusChanged().Subscribe(
            [this](bool status) { UpdateGDPRConsentStatus(status); }));
    }
    // Restores the last show times of earlier runs. ShowInterstitial and ShowRewardedVideo save
    // under the same keys, so an advert started by a completion handler just above is read back
    // here and not lost.
    interstitialShownTime_ = PreferencesEx::GetDateTime(InterstitialShownTimePrefsKey, {});
    rewardedShownTime_ = PreferencesEx::GetDateTime(RewardedShownTimePrefsKey, {});
    // Has to come before the two InitialRequest routines, since they compare the clock with the
    // fields set here.
    SetPrefetchDelay();
    routines_.Run(InitialRequest(true));
    routines_.Run(InitialRequest(false));
    // Replays a ShowBanner call made before initialization, which could only record the wish.
    if (bannerShouldBeShown_)
        ShowBanner();
}

void AdManager::OnInitialized()
{
    InitializeCompleted().Invoke();
}

// Must run after Init has created the provider. The handlers capture this, and the subscriptions
// are kept in subscriptions_ along with those for pause, remote config and consent.
void AdManager::SubscribeProvider()
{
    auto& p = *adProvider_;
    auto add = [this](engine::Subscription s) { subscriptions_.push_back(std::move(s)); };
    add(p.InterstitialAdShown.Subscribe([this] { AdProvider_InterstitialAdShown(); }));
    add(p.InterstitialAdClicked.Subscribe([this] { AdProvider_InterstitialAdClicked(); }));
    add(p.InterstitialAdHidden.Subscribe([this] { AdProvider_InterstitialAdHidden(); }));
    add(p.InterstitialAdLoaded.Subscribe([this] { AdProvider_InterstitialAdLoaded(); }));
    add(p.InterstitialAdFailedToLoad.Subscribe([this](std::string e) { AdProvider_InterstitialAdFailedToLoad(e); }));
    add(p.InterstitialAdFailedToDisplay.Subscribe(
        [this](std::string e) { AdProvider_InterstitialAdFailedToDisplay(e); }));
    add(p.InterstitialAdExpired.Subscribe([this] { AdProvider_InterstitialAdExpired(); }));
    add(p.RewardedAdShown.Subscribe([this] { AdProvider_RewardedAdShown(); }));
    add(p.RewardedAdClicked.Subscribe([this] { AdProvider_RewardedAdClicked(); }));
    add(p.RewardedAdHidden.Subscribe([this] { AdProvider_RewardedAdHidden(); }));
    add(p.RewardedAdLoaded.Subscribe([this] { AdProvider_RewardedAdLoaded(); }));
    add(p.RewardedAdFailedToLoad.Subscribe([this](std::string e) { AdProvider_RewardedAdFailedToLoad(e); }));
    add(p.RewardedAdFailedToDisplay.Subscribe([this](std::string e) { AdProvider_RewardedAdFailedToDisplay(e); }));
    add(p.RewardedAdExpired.Subscribe([this] { AdProvider_RewardedAdExpired(); }));
    add(p.BannerAdClicked.Subscribe([this] { AdProvider_BannerAdClicked(); }));
    add(p.BannerAdLoaded.Subscribe([this] { AdProvider_BannerAdLoaded(); }));
}

// The values are compared with the clock's Time() and are not counted from this call. With the
// defaults of 0 and 10, the interstitial request may go out at once and the rewarded one when the
// clock reaches 10; if initialization ends at 12, neither has to wait.
void AdManager::SetPrefetchDelay()
{
    interstitialRequestAt_ = SDK::RemoteConfig().GetFloatWithExplicitDefaultValue("ads_interstitial_prefetch_delay", 0);
    rewardedRequestAt_ = SDK::RemoteConfig().GetFloatWithExplicitDefaultValue("ads_rewarded_video_prefetch_delay", 10);
}

// Makes the first request of one format. An empty ad unit id ends the routine, so a format without
// a unit is not requested from here.
engine::Task<> AdManager::InitialRequest(bool interstitial)
{
    const auto unit = interstitial ? adProvider_->InterstitialAdUnit() : adProvider_->RewardedVideoAdUnit();
    if (unit.empty())
        co_return;
    // The condition reads the member on each check instead of a copy, which is what lets
    // SetPrefetchDelay shift a wait that is already running.
    co_await engine::WaitUntil([this, interstitial] {
        return Clock().Time() >= (interstitial ? interstitialRequestAt_ : rewardedRequestAt_);
    });
    if (interstitial)
        RequestInterstitial();
    else
        RequestRewardedVideo();
}

void AdManager::SetupLifetimeImpressionCounter()
{
    auto& prefs = PreferencesEx::Store();
    // Players from before the counters existed never reach the milestones.
    const auto& stats = SDK::Stats();
    // A version that differs from the previous one marks an existing player, whose missing
    // counters start at 1000 each, giving a combined count of 2000. Counters that already exist
    // are left alone, so a later update does not reset them.
    const int start = stats.AppVersion() != stats.PrevAppVersion ? 1000 : 0;
    for (const char* key : { InterstitialLifetimeCountPrefsKey, RewardedLifetimeCountPrefsKey })
        if (!prefs.HasKey(key))
            prefs.SetInt(key, start);
}

// Gives the id that ties the events of one request to those of the show call that follows. The
// counter is stored in the preferences, so it goes on across runs, and both formats draw from it:
// an interstitial request may get 1, the next rewarded one 2 and the next interstitial 3.
int AdManager::NextFunnelId()
{
    auto& prefs = PreferencesEx::Store();
    const int id = prefs.GetInt(FunnelIdCounterPrefsKey, 0) + 1;
    prefs.SetInt(FunnelIdCounterPrefsKey, id);
    return id;
}

// May be called at any time, and is called from several places: the first request, retries,
// expiry, failed show calls and the provider's own hook. The loading and loaded checks keep these
// from starting a second request beside a running one or replacing an advert that is ready. It
// does not look at adsEnabled_, which holds back showing and not loading.
void AdManager::RequestInterstitial()
{
    if (!adProvider_)
        return;
    auto& p = *adProvider_;
    if (!InterstitialAdsAvailable() || p.InterstitialAdIsLoading || p.InterstitialAdIsLoaded) {
        SDK::Log(fmt::format("[OVSSDK][AdManager] RequestInterstitial skipped: available={} loading={} loaded={}",
            InterstitialAdsAvailable(), p.InterstitialAdIsLoading, p.InterstitialAdIsLoaded));
        return;
    }
    // Count, funnel id and start time are set before the provider is called, because the loaded
    // and failed handlers read them and the provider may answer during the call.
    ++interstitialRequestCount_;
    interstitialFunnelId_ = NextFunnelId();
    interstitialRequestStartedTime_ = Clock().UtcNow();
    LogEvent("Ad_Request_Interstitial",
        Params { { "count", std::to_string(interstitialRequestCount_) }, { "adunit", p.InterstitialAdUnit() },
            { "funnel_id", std::to_string(interstitialFunnelId_) } });
    p.RequestInterstitialAd();
}

// Rewarded counterpart of RequestInterstitial, with its own flags, count, funnel id and start
// time, so the two formats can load side by side.
void AdManager::RequestRewardedVideo()
{
    if (!adProvider_)
        return;
    auto& p = *adProvider_;
    if (!RewardedVideoAdsAvailable() || p.RewardedVideoIsLoading || p.RewardedVideoIsLoaded) {
        SDK::Log(fmt::format("[OVSSDK][AdManager] RequestRewardedVideo skipped: available={} loading={} loaded={}",
            RewardedVideoAdsAvailable(), p.RewardedVideoIsLoading, p.RewardedVideoIsLoaded));
        return;
    }
    ++rewardedRequestCount_;
    rewardedFunnelId_ = NextFunnelId();
    rewardedRequestStartedTime_ = Clock().UtcNow();
    LogEvent("Ad_Request_Rewarded",
        Params { { "count", std::to_string(rewardedRequestCount_) }, { "adunit", p.RewardedVideoAdUnit() },
            { "funnel_id", std::to_string(rewardedFunnelId_) } });
    p.RequestRewardedVideo();
}

// Waits and then requests again, with one pending retry per format: a failure that arrives during
// the wait is dropped here. The references point to members of this object, so they stay valid
// across the suspension as long as the manager lives.
engine::Task<> AdManager::RetryRequest(bool interstitial)
{
    bool& pending = interstitial ? interstitialRetryRequestPending_ : rewardedVideoRetryRequestPending_;
    int& count = interstitial ? interstitialRetryRequestCount_ : rewardedVideoRetryRequestCount_;
    if (pending)
        co_return;
    pending = true;
    // Incremented before use, so the first retry asks for the timeout of attempt 1, the second for
    // attempt 2, and so on until a successful load resets the count to 0.
    const float delay = adsConfigManager_->GetRetryRequestTimeout(++count);
    SDK::Log(fmt::format(
        "[OVSSDK][AdManager] Retry {} request in {} seconds", interstitial ? "interstitial" : "rewarded video", delay));
    co_await engine::Delay(delay, {}, engine::TimeKind::Real);
    // Cleared before the request, because a request that fails during the call starts RetryRequest
    // again, and that retry would be dropped if the flag were still set.
    pending = false;
    if (interstitial)
        RequestInterstitial();
    else
        RequestRewardedVideo();
}

// Overwrites entries of the same name, so params kept from a show call take on the details of the
// advert that is actually loaded.
void AdManager::AddInfo(Params& params, const AdInfo& info)
{
    params["adunit"] = info.AdUnit;
    params["network"] = info.NetworkName;
    params["creative_id"] = info.CreativeId;
    params["revenue"] = RevenueText(info.Revenue);
}

// Shows a loaded interstitial or refuses at once. The completed callback runs in both cases, so a
// game flow waiting for it continues either way; only the returned WasShown tells the two apart.
// On refusal the callback runs before this method returns.
AdShowResult AdManager::ShowInterstitial(
    const std::string& placement, std::function<void()> completed, std::optional<Params> params)
{
    // Captures the callback by reference, which is fine because the lambda is used only while this
    // call is running.
    auto fail = [&completed] {
        if (completed)
            completed();
        return AdShowResult::NotShown();
    };
    // Comes before counting and logging, so a placement turned down by the config leaves no
    // Ad_Call event. Before Init there is no config manager; the call then goes on and is refused
    // below as not initialized.
    if (adsConfigManager_ && !adsConfigManager_->CheckIfInterstitialAvailableForPlacement(placement))
        return fail();
    ++interstitialShowCount_;
    // The caller's params are the base, and the entries written here win over any of the same
    // name. The count covers calls, not shows: the third call past the placement check is logged
    // with "3" even if the first two found no advert.
    Params p = params.value_or(Params {});
    p["count"] = std::to_string(interstitialShowCount_);
    p["placement"] = placement;
    p["funnel_id"] = std::to_string(interstitialFunnelId_);
    interstitialParams_ = p;
    LogEvent("Ad_Call_Interstitial", interstitialParams_);
    if (!initialized_) {
        LogEvent("Ad_Call_Fail_NotInitialized_Interstitial", interstitialParams_);
        return fail();
    }
    if (!adsEnabled_ || !InterstitialAdsAvailable()) {
        LogEvent("Ad_Call_Fail_NotEnabled_Interstitial", interstitialParams_);
        return fail();
    }
    // The expiry check comes first so that the loaded flag read next already reflects it;
    // otherwise a stale advert could pass as ready.
    adProvider_->CheckIfInterstitialAdExpired();
    if (!adProvider_->InterstitialAdIsLoaded) {
        SDK::Log("[OVSSDK][AdManager] Show Interstitial: Ad is not loaded.");
        // The reason is logged before RequestInterstitial, since the request may set the loading
        // flag and a missing advert would then be reported as still loading.
        LogEvent(adProvider_->InterstitialAdIsLoading ? "Ad_Call_Fail_StillLoading_Interstitial"
                                                      : "Ad_Call_Fail_NoAdToShow_Interstitial",
            interstitialParams_);
        RequestInterstitial();
        return fail();
    }
    const AdInfo info = adProvider_->InterstitialAdInfo();
    AddInfo(interstitialParams_, info);
    LogEvent("Ad_Call_Success_Interstitial", interstitialParams_);
    SDK::SetCrashMetadata("ad_type", "interstitial");
    SDK::SetCrashMetadata("network", info.NetworkName);
    SDK::SetCrashMetadata("creative_id", info.CreativeId);
    interstitialShownTime_ = Clock().UtcNow();
    PreferencesEx::SetDateTime(InterstitialShownTimePrefsKey, interstitialShownTime_);
    ++interstitialShowSuccessCount_;
    // The flag and the blocker are switched on before the provider is called. If its callback came
    // during the call, switching them on afterwards would leave the blocker up with no advert to
    // end it.
    SetAdShowingInProgress(true);
    AdBlocker::SetShown(true);
    AdShowResult result;
    result.WasShown = true;
    // The unit is captured by value, so the config manager hears of the advert that was shown even
    // if the provider has loaded another by then. The copy in done relies on sharing its outcome
    // with the Result returned to the caller.
    adProvider_->ShowInterstitialAd([this, unit = info.AdUnit, completed, done = result.Result] {
        SDK::Log("[OVSSDK][AdManager] Show Interstitial is done. Calls back.");
        routines_.Run(ReturnAdShowingFlag());
        AdBlocker::SetShown(false);
        // Reported before the caller's callback, so a show started from that callback is checked
        // by a config manager that already knows of this one.
        adsConfigManager_->InterstitialShown(unit);
        // The result completes even when the caller's callback throws, so no waiter is left hanging.
        auto source = done;
        struct Complete {
            engine::TaskCompletionSource<bool>& source;
            ~Complete() { source.TrySetResult(true); }
        } complete { source };
        if (completed)
            completed();
    });
    return result;
}

// Follows the steps of ShowInterstitial, but without a placement check, so each call is counted
// and logged. A refusal calls completed(false), which looks the same to the callback as an advert
// closed without a reward; WasShown tells them apart.
AdShowResult AdManager::ShowRewardedVideo(
    const std::string& placement, std::function<void(bool)> completed, std::optional<Params> params)
{
    auto fail = [&completed] {
        if (completed)
            completed(false);
        return AdShowResult::NotShown();
    };
    ++rewardedShowCount_;
    Params p = params.value_or(Params {});
    p["count"] = std::to_string(rewardedShowCount_);
    p["placement"] = placement;
    p["funnel_id"] = std::to_string(rewardedFunnelId_);
    rewardedParams_ = p;
    LogEvent("Ad_Call_Rewarded", rewardedParams_);
    if (!initialized_) {
        LogEvent("Ad_Call_Fail_NotInitialized_Rewarded", rewardedParams_);
        return fail();
    }
    if (!adsEnabled_ || !RewardedVideoAdsAvailable()) {
        LogEvent("Ad_Call_Fail_NotEnabled_Rewarded", rewardedParams_);
        return fail();
    }
    adProvider_->CheckIfRewardedVideoExpired();
    if (!adProvider_->RewardedVideoIsLoaded) {
        LogEvent(adProvider_->RewardedVideoIsLoading ? "Ad_Call_Fail_StillLoading_Rewarded"
                                                     : "Ad_Call_Fail_NoAdToShow_Rewarded",
            rewardedParams_);
        RequestRewardedVideo();
        return fail();
    }
    const AdInfo info = adProvider_->RewardedVideoAdInfo();
    AddInfo(rewardedParams_, info);
    LogEvent("Ad_Call_Success_Rewarded", rewardedParams_);
    SDK::SetCrashMetadata("ad_type", "rewarded");
    SDK::SetCrashMetadata("network", info.NetworkName);
    SDK::SetCrashMetadata("creative_id", info.CreativeId);
    rewardedShownTime_ = Clock().UtcNow();
    PreferencesEx::SetDateTime(RewardedShownTimePrefsKey, rewardedShownTime_);
    ++rewardedShowSuccessCount_;
    SetAdShowingInProgress(true);
    AdBlocker::SetShown(true);
    AdShowResult result;
    result.WasShown = true;
    adProvider_->ShowRewardedVideo([this, unit = info.AdUnit, completed, done = result.Result](bool rewarded) {
        routines_.Run(ReturnAdShowingFlag());
        AdBlocker::SetShown(false);
        adsConfigManager_->RewardedVideoShown(unit);
        auto source = done;
        // The destructor sets the result on leaving the scope, after the caller's callback and
        // also when that callback throws. Awaiting code gets the same rewarded value as the
        // callback.
        struct Complete {
            engine::TaskCompletionSource<bool>& source;
            bool value;
            ~Complete() { source.TrySetResult(value); }
        } complete { source, rewarded };
        if (completed)
            completed(rewarded);
    });
    return result;
}

// Keeps the in-progress flag up for AdShowingFlagSeconds after the advert is done, while the
// blocker is lowered at once.
engine::Task<> AdManager::ReturnAdShowingFlag()
{
    co_await engine::Delay(AdShowingFlagSeconds, {}, engine::TimeKind::Real);
    SetAdShowingInProgress(false);
}

// Records the wish before any check, so a call that comes too early is not lost: InitRoutine picks
// it up once the provider is ready.
void AdManager::ShowBanner(BannerPosition position)
{
    bannerShouldBeShown_ = true;
    bannerPosition_ = position;
    if (!initialized_ || !adsEnabled_ || !adProvider_->BannerAdsAvailable())
        return;
    // A loaded config has the last word: it can switch banners off, and its position replaces the
    // one passed in. Without a config the caller's position is used.
    if (const auto* config = Config()) {
        if (!config->EnableBanners)
            return;
        position = config->BannerPosition;
    }
    adProvider_->ShowBanner(position);
}

// Withdraws the wish even before initialization, so a banner asked for and then hidden early is
// not shown by InitRoutine.
void AdManager::HideBanner()
{
    bannerShouldBeShown_ = false;
    if (initialized_ && adProvider_->BannerAdsAvailable())
        adProvider_->HideBanner();
}

BannerType AdManager::GetBannerType() const
{
    return adProvider_ ? adProvider_->GetBannerType() : BannerType::Banner;
}

// Has an effect only after Init, which creates the config manager; an earlier registration is
// dropped without notice. The same holds for the custom restrictions below.
void AdManager::RegisterCustomCounter(const std::string& key, AdsConfigManager::CounterFunc accessFunc)
{
    if (adsConfigManager_)
        adsConfigManager_->RegisterCustomCounter(key, std::move(accessFunc));
}

void AdManager::UnregisterCustomCounter(const std::string& key)
{
    if (adsConfigManager_)
        adsConfigManager_->UnregisterCustomCounter(key);
}

void AdManager::RegisterCustomInterstitialRestriction(
    const std::string& analyticsKey, AdsConfigManager::RestrictionFunc test)
{
    if (adsConfigManager_)
        adsConfigManager_->RegisterInterstitialRestriction(analyticsKey, std::move(test));
}

void AdManager::UnregisterCustomInterstitialRestriction(const std::string& analyticsKey)
{
    if (adsConfigManager_)
        adsConfigManager_->UnregisterInterstitialRestriction(analyticsKey);
}

// Does not touch the provider directly. The new status reaches it through the
// GDPRConsentStatusChanged subscription made in InitRoutine, or is read there if it was set
// earlier.
void AdManager::SetGDPRConsentStatus(bool status)
{
    if (auto* regulations = SDK::DataRegulations())
        regulations->SetGDPRConsentStatus(status);
}

// False stands for a refusal as well as for no regulations service, so ask HasGDPRConsentStatus
// first where the difference matters.
bool AdManager::GDPRConsentStatus() const
{
    auto* regulations = SDK::DataRegulations();
    return regulations && regulations->GDPRConsentStatus();
}

bool AdManager::HasGDPRConsentStatus() const
{
    auto* regulations = SDK::DataRegulations();
    return regulations && regulations->HasGDPRConsentStatus();
}

void AdManager::UpdateGDPRConsentStatus(bool status)
{
    if (adProvider_)
        adProvider_->SetGDPRConsentStatus(status);
}

void AdManager::ShowMediationDebugger()
{
    if (adProvider_)
        adProvider_->ShowMediationDebugger();
}

// Points into the config manager's own optional, so fetch it anew for each use instead of keeping
// it. Null before Init and while no config is present.
const AdsConfig* AdManager::Config() const
{
    if (!adsConfigManager_ || !adsConfigManager_->Config())
        return nullptr;
    return &*adsConfigManager_->Config();
}

// Tells whether the format may be used at all, not whether an advert is ready;
// HasCachedInterstitial answers that. The remote flag is read on each call and counts as true when
// absent, so a change applies from the next request or show.
bool AdManager::InterstitialAdsAvailable() const
{
    return adProvider_ && adProvider_->InterstitialAdsAvailable()
        && SDK::RemoteConfig().GetBoolWithExplicitDefaultValue("ads_interstitial_enabled", true);
}

bool AdManager::RewardedVideoAdsAvailable() const
{
    return adProvider_ && adProvider_->RewardedVideoAdsAvailable()
        && SDK::RemoteConfig().GetBoolWithExplicitDefaultValue("ads_rewarded_video_enabled", true);
}

bool AdManager::HasCachedInterstitial() const
{
    return adProvider_ && adProvider_->InterstitialAdIsLoaded;
}

bool AdManager::HasCachedRewardedVideo() const
{
    return adProvider_ && adProvider_->RewardedVideoIsLoaded;
}

int AdManager::InterstitialImpressionLifetimeCount() const
{
    return PreferencesEx::Store().GetInt(InterstitialLifetimeCountPrefsKey, 0);
}

void AdManager::SetInterstitialImpressionLifetimeCount(int count)
{
    PreferencesEx::Store().SetInt(InterstitialLifetimeCountPrefsKey, count);
}

int AdManager::RewardedImpressionLifetimeCount() const
{
    return PreferencesEx::Store().GetInt(RewardedLifetimeCountPrefsKey, 0);
}

void AdManager::SetRewardedImpressionLifetimeCount(int count)
{
    PreferencesEx::Store().SetInt(RewardedLifetimeCountPrefsKey, count);
}

int AdManager::ImpressionLifetimeCount() const
{
    return InterstitialImpressionLifetimeCount() + RewardedImpressionLifetimeCount();
}

// Disabling hides the banner and makes show calls fail as not enabled. Because HideBanner also
// clears the wish, enabling again does not bring the banner back; that takes a new ShowBanner
// call.
void AdManager::SetAdsEnabled(bool enabled)
{
    adsEnabled_ = enabled;
    if (!enabled)
        HideBanner();
}

void AdManager::SetAdShowingInProgress(bool value)
{
    adShowingInProgress_ = value;
    SDK::Log(fmt::format("[OVSSDK][AdManager] adShowingInProgress set to {}", value ? "True" : "False"));
}

bool AdManager::DebugLogsEnabled()
{
    return PreferencesEx::GetBool(DebugLogsPrefsKey, false);
}

void AdManager::SetDebugLogsEnabled(bool enabled)
{
    PreferencesEx::SetBool(DebugLogsPrefsKey, enabled);
}

// Acts on the return to the foreground, since a loaded advert may have run out while the game was
// paused. An expiry reported by the provider then leads to a fresh request through the expired
// handlers.
void AdManager::OnApplicationPause(bool paused)
{
    if (paused || !initialized_)
        return;
    adProvider_->CheckIfInterstitialAdExpired();
    adProvider_->CheckIfRewardedVideoExpired();
}

double AdManager::MillisecondsSince(engine::DateTime since)
{
    return (Clock().UtcNow() - since).TotalMilliseconds();
}

// Writes the amount with ten decimals, never in exponent form, and trims it: 0.0125 becomes
// "0.0125000000" and then "0.0125". The decimal point stops the trimming, so 10 goes to "10." and
// then "10", keeping its own zero. Amounts that round to nothing at ten decimals give "0".
std::string AdManager::RevenueText(double revenue)
{
    auto text = fmt::format("{:.10f}", revenue);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

void AdManager::ReportRevenue(const AdInfo& info, const char* format)
{
    if (auto* appsFlyer = AppsFlyerManager::Instance()) {
        // An amount that fails to parse or send is logged here, so the Firebase report below still
        // goes out and the calling event handler runs to its end.
        try {
            appsFlyer->SendAdRevenue(Decimal::Parse(RevenueText(info.Revenue)));
        } catch (const std::exception& e) {
            engine::Log::Exception(e);
        }
    }
    FirebaseAnalyticsTracker::SendRevenue(
        AdRevenueInfo { info.NetworkName, info.AdUnit, info.Revenue }, adProvider_->Name(), format);
}

// Counts both formats together. Each shown advert raises the total by one, so testing for equality
// hits a milestone once on the way up. The number becomes part of the event name: a listed total
// of 12 would give "Ad_Impression12".
void AdManager::LogAdImpressionEvent()
{
    const int total = ImpressionLifetimeCount();
    const auto& milestones = LifetimeImpressionCountToSendEvent;
    if (std::find(milestones.begin(), milestones.end(), total) != milestones.end())
        LogEvent("Ad_Impression" + std::to_string(total), std::nullopt);
}

// Logs the impression with the params of the show call, reports its revenue and then handles the
// milestones for this format and for both together.
void AdManager::AdProvider_InterstitialAdShown()
{
    const auto info = adProvider_->InterstitialAdInfo();
    interstitialParams_["creative_id"] = info.CreativeId;
    LogEvent("Ad_Impression_Interstitial", interstitialParams_);
    ReportRevenue(info, "interstitial");
    const int count = InterstitialImpressionLifetimeCount() + 1;
    // Stored before LogAdImpressionEvent, which reads the counters back from the preferences and
    // would otherwise miss this impression.
    SetInterstitialImpressionLifetimeCount(count);
    const auto& milestones = LifetimeImpressionCountToSendEvent;
    if (std::find(milestones.begin(), milestones.end(), count) != milestones.end())
        LogEvent("Ad_Impression_Interstitial" + std::to_string(count), interstitialParams_);
    LogAdImpressionEvent();
}

void AdManager::AdProvider_RewardedAdShown()
{
    const auto info = adProvider_->RewardedVideoAdInfo();
    rewardedParams_["creative_id"] = info.CreativeId;
    LogEvent("Ad_Impression_Rewarded", rewardedParams_);
    ReportRevenue(info, "rewardedVideo");
    const int count = RewardedImpressionLifetimeCount() + 1;
    SetRewardedImpressionLifetimeCount(count);
    const auto& milestones = LifetimeImpressionCountToSendEvent;
    if (std::find(milestones.begin(), milestones.end(), count) != milestones.end())
        LogEvent("Ad_Impression_Rewarded" + std::to_string(count), rewardedParams_);
    LogAdImpressionEvent();
}

void AdManager::AdProvider_InterstitialAdClicked()
{
    LogEvent("Ad_Click_Interstitial", interstitialParams_);
}

void AdManager::AdProvider_RewardedAdClicked()
{
    LogEvent("Ad_Click_Rewarded", rewardedParams_);
}

// The time runs from the moment ShowInterstitial called the provider, so it includes any delay
// before the advert appeared.
void AdManager::AdProvider_InterstitialAdHidden()
{
    interstitialParams_["time"] = WholeText(MillisecondsSince(interstitialShownTime_));
    LogEvent("Ad_Close_Interstitial", interstitialParams_);
}

void AdManager::AdProvider_RewardedAdHidden()
{
    rewardedParams_["time"] = WholeText(MillisecondsSince(rewardedShownTime_));
    LogEvent("Ad_Close_Rewarded", rewardedParams_);
}

// Resets the retry count, so the next failure starts again from the first timeout. The event gets
// its own params, because interstitialParams_ describes the latest show call and not this request.
void AdManager::AdProvider_InterstitialAdLoaded()
{
    interstitialRetryRequestCount_ = 0;
    Params p { { "count", std::to_string(interstitialRequestCount_) },
        { "time", WholeText(MillisecondsSince(interstitialRequestStartedTime_)) },
        { "funnel_id", std::to_string(interstitialFunnelId_) } };
    AddInfo(p, adProvider_->InterstitialAdInfo());
    LogEvent("Ad_Request_Success_Interstitial", p);
}

void AdManager::AdProvider_RewardedAdLoaded()
{
    rewardedVideoRetryRequestCount_ = 0;
    Params p { { "count", std::to_string(rewardedRequestCount_) },
        { "time", WholeText(MillisecondsSince(rewardedRequestStartedTime_)) },
        { "funnel_id", std::to_string(rewardedFunnelId_) } };
    AddInfo(p, adProvider_->RewardedVideoAdInfo());
    LogEvent("Ad_Request_Success_Rewarded", p);
}

// The funnel id and time are those of the failed request; the retry gets new ones when it runs.
void AdManager::AdProvider_InterstitialAdFailedToLoad(const std::string& errorMessage)
{
    LogEvent("Ad_Request_FailedToLoad_Interstitial",
        Params { { "count", std::to_string(interstitialRequestCount_) },
            { "adunit", adProvider_->InterstitialAdInfo().AdUnit },
            { "time", WholeText(MillisecondsSince(interstitialRequestStartedTime_)) },
            { "funnel_id", std::to_string(interstitialFunnelId_) }, { "error", errorMessage } });
    routines_.Run(RetryRequest(true));
}

void AdManager::AdProvider_RewardedAdFailedToLoad(const std::string& errorMessage)
{
    LogEvent("Ad_Request_FailedToLoad_Rewarded",
        Params { { "count", std::to_string(rewardedRequestCount_) },
            { "adunit", adProvider_->RewardedVideoAdInfo().AdUnit },
            { "time", WholeText(MillisecondsSince(rewardedRequestStartedTime_)) },
            { "funnel_id", std::to_string(rewardedFunnelId_) }, { "error", errorMessage } });
    routines_.Run(RetryRequest(false));
}

// Adds the error to the params of the show call and logs them; no new request is started here.
void AdManager::AdProvider_InterstitialAdFailedToDisplay(const std::string& errorMessage)
{
    interstitialParams_["error"] = errorMessage;
    LogEvent("Ad_FailedToDisplay_Interstitial", interstitialParams_);
}

void AdManager::AdProvider_RewardedAdFailedToDisplay(const std::string& errorMessage)
{
    rewardedParams_["error"] = errorMessage;
    LogEvent("Ad_FailedToDisplay_Rewarded", rewardedParams_);
}

// The request goes through only if the provider has cleared its loaded flag before raising the
// event; otherwise RequestInterstitial skips it.
void AdManager::AdProvider_InterstitialAdExpired()
{
    LogEvent("Ad_Expired_Interstitial", interstitialParams_);
    RequestInterstitial();
}

void AdManager::AdProvider_RewardedAdExpired()
{
    LogEvent("Ad_Expired_Rewarded", rewardedParams_);
    RequestRewardedVideo();
}

void AdManager::AdProvider_BannerAdClicked()
{
    Params p;
    AddInfo(p, adProvider_->BannerAdInfo());
    LogEvent("Ad_Click_Banner", p);
}

// A loaded banner is counted as an impression and its revenue reported, unless adverts are
// disabled. Banners do not enter the lifetime counters, so they do not move the milestones.
void AdManager::AdProvider_BannerAdLoaded()
{
    if (!adsEnabled_ || !adProvider_->BannerAdsAvailable())
        return;
    const auto info = adProvider_->BannerAdInfo();
    Params p;
    AddInfo(p, info);
    LogEvent("Ad_Impression_Banner", p);
    ReportRevenue(info, "banner");
}

// The one way out for this manager's events. With debug logs on, it also prints the pairs in
// braces, such as {count=1, placement=shop}, even when there is no analytics service.
void AdManager::LogEvent(const std::string& name, const std::optional<Params>& payload)
{
    if (DebugLogsEnabled()) {
        std::string pairs;
        if (payload)
            for (const auto& [key, value] : *payload)
                pairs += (pairs.empty() ? "" : ", ") + key + "=" + value;
        engine::Log::Info(
            fmt::format("{} LogEvent \"{}\" {{{}}}", adProvider_ ? adProvider_->LogPrefix() : "", name, pairs));
    }
    auto* analytics = SDK::Analytics();
    if (!analytics)
        return;
    // Copies the values into the optional strings that analytics takes. An absent payload stays
    // absent and is not turned into an empty map.
    std::optional<std::map<std::string, std::optional<std::string>>> texts;
    if (payload) {
        texts.emplace();
        for (const auto& [key, value] : *payload)
            texts->emplace(key, value);
    }
    analytics->LogEvent(name, std::nullopt, std::nullopt, analytics->GameType(), std::nullopt, texts, std::nullopt);
}

} // namespace orvani
