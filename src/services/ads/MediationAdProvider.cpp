/*
 * Turns the mediation SDK's events into the provider's flags, events and one-shot callbacks.
 * Initialize subscribes first and then starts the SDK; ad requests and banners do nothing until
 * the SDK has reported that it is ready. A show stores its callback before it calls the SDK, and
 * the hidden or display-failed event later takes the callback out and runs it, which also asks for
 * the next ad. Rewarded videos have one more step: a close without a reward starts a short timer,
 * and a late reward, the end of the timer or a new show then settles the result.
 */
#include "services/ads/MediationAdProvider.h"

#include "platform/core/Log.h"
#include "services/core/RemoteConfig.h"
#include "services/core/SDK.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace orvani {

namespace {

using Sdk = engine::AdsMediationSdk;
using Format = engine::AdsMediationSdk::Format;

std::string Code(int code)
{
    return "code: " + std::to_string(code);
}

// The demangler returns a buffer from malloc, hence std::free as the deleter. If it reports a
// failure, the raw name is used instead.
std::string TypeName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type.name();
}

} // namespace

MediationAdProvider::MediationAdProvider() = default;

// The pending timer's callback captures this, so it is cancelled before the object goes.
// TryCurrent may give no loop, in which case there is nothing to cancel on.
MediationAdProvider::~MediationAdProvider()
{
    if (rewardGraceTimer_ != 0)
        if (auto* loop = engine::FrameLoop::TryCurrent())
            loop->CancelTimer(rewardGraceTimer_);
}

// The remote value wins over the id built into the configuration for the current platform. With
// neither, the result is an empty string, which callers take as "this format has no unit" and skip
// the request.
std::string MediationAdProvider::UnitId(const char* format, const std::string& ios, const std::string& android) const
{
    const std::string key = std::string("ads_") + ShortName + "_android_" + format + "_id";
    return SDK::RemoteConfig().GetStringWithExplicitDefaultValue(key, GetPlatformId(ios, android)).value_or("");
}

// Handlers are subscribed before InitializeSdk, so an Initialized event raised during that call is
// not missed. The key and the verbose setting are also in place by then.
void MediationAdProvider::Initialize(const AdUnitsConfig& config)
{
    AdProvider::Initialize(config);
    Subscribe();
    auto& sdk = Sdk::Instance();
    sdk.SetSdkKey(config.mediation.sdkKey);
    if (DebugLogsEnabled && DebugLogsEnabled())
        sdk.SetVerboseLogging(true);
    sdk.InitializeSdk();
}

void MediationAdProvider::Subscribe()
{
    auto& sdk = Sdk::Instance();
    // Old handles are dropped first, so a second Initialize does not pile up a second set.
    subscriptions_.clear();
    auto add = [this](engine::Subscription s) { subscriptions_.push_back(std::move(s)); };
    add(sdk.Initialized.Subscribe([this] { OnSdkInitialized(); }));
    // In the load handlers the flags change before the event is raised, so a listener that reads
    // them, or starts another load, works from the new state.
    add(sdk.InterstitialLoaded.Subscribe([this](const std::string&) {
        InterstitialAdIsLoading = false;
        InterstitialAdIsLoaded = true;
        InterstitialAdLoaded.Invoke();
    }));
    add(sdk.InterstitialLoadFailed.Subscribe([this](const std::string&, int code) {
        InterstitialAdIsLoading = false;
        InterstitialAdIsLoaded = false;
        InterstitialAdFailedToLoad.Invoke(Code(code));
    }));
    add(sdk.InterstitialDisplayFailed.Subscribe([this](const std::string&, int code) {
        InterstitialAdFailedToDisplay.Invoke(Code(code));
        // A failed display releases the waiting caller as well, and the callback also requests the
        // next interstitial. It is taken out before it runs, so the same show cannot report twice.
        if (auto callback = std::exchange(interstitialCallback_, nullptr))
            callback();
    }));
    // The shown event follows the SDK's revenue event rather than the moment of display; rewarded
    // videos work the same way.
    add(sdk.InterstitialRevenuePaid.Subscribe([this](const std::string&) { InterstitialAdShown.Invoke(); }));
    add(sdk.InterstitialClicked.Subscribe([this](const std::string&) { InterstitialAdClicked.Invoke(); }));
    add(sdk.InterstitialHidden.Subscribe([this](const std::string&) { OnInterstitialHidden(); }));
    add(sdk.RewardedLoaded.Subscribe([this](const std::string&) {
        RewardedVideoIsLoading = false;
        RewardedVideoIsLoaded = true;
        RewardedAdLoaded.Invoke();
    }));
    add(sdk.RewardedLoadFailed.Subscribe([this](const std::string&, int code) {
        RewardedVideoIsLoading = false;
        RewardedVideoIsLoaded = false;
        RewardedAdFailedToLoad.Invoke(Code(code));
    }));
    add(sdk.RewardedDisplayFailed.Subscribe([this](const std::string&, int code) { OnRewardedDisplayFailed(code); }));
    add(sdk.RewardedRevenuePaid.Subscribe([this](const std::string&) { RewardedAdShown.Invoke(); }));
    add(sdk.RewardedClicked.Subscribe([this](const std::string&) { RewardedAdClicked.Invoke(); }));
    add(sdk.RewardedRewardReceived.Subscribe([this](const std::string&) { OnRewardReceived(); }));
    add(sdk.RewardedHidden.Subscribe([this](const std::string&) { OnRewardedHidden(); }));
    add(sdk.BannerLoaded.Subscribe([this](const std::string&) { BannerAdLoaded.Invoke(); }));
    add(sdk.BannerClicked.Subscribe([this](const std::string&) { BannerAdClicked.Invoke(); }));
}

void MediationAdProvider::OnSdkInitialized()
{
    // Opens the gate that requests and banner calls test; before this they return without doing
    // anything.
    sdkInitialized_ = true;
    auto& sdk = Sdk::Instance();
    // Sound is muted unless remote configuration says false, and a false value leaves the SDK's
    // own setting as it is.
    if (SDK::RemoteConfig().GetBoolWithExplicitDefaultValue(std::string("ads_") + ShortName + "_mute", true))
        sdk.SetMuted(true);
    if (auto* server = SDK::GameServer())
        sdk.SetUserId(server->ExternalId());
}

// Picks the unit in three steps: a non-empty override, then the express unit for early requests,
// then the regular unit. A missing override and an empty one both fall through to the next step.
std::string MediationAdProvider::GetInterstitialID()
{
    if (InterstitialAdUnitOverride)
        if (auto unit = InterstitialAdUnitOverride(); unit && !unit->empty())
            return *unit;
    const auto& m = adUnitsConfig_.mediation;
    const int requests = InterstitialRequestCount ? InterstitialRequestCount() : 0;
    // Counts of 0 and 1 try the express unit and a count of 2 goes straight to the regular one.
    // Without a counter function the count is 0. An empty express id also leads to the regular
    // unit.
    if (requests <= 1) {
        auto express = UnitId("express_interstitial", m.iosExpressInterstitialId, m.androidExpressInterstitialId);
        if (!express.empty())
            return express;
    }
    return UnitId("interstitial", m.iosInterstitialId, m.androidInterstitialId);
}

std::string MediationAdProvider::RewardedVideoAdUnit()
{
    const auto& m = adUnitsConfig_.mediation;
    return UnitId("rewarded_video", m.iosRewardedVideoId, m.androidRewardedVideoId);
}

void MediationAdProvider::RequestInterstitialAd()
{
    if (!sdkInitialized_ || GetInterstitialID().empty())
        return;
    InterstitialAdIsLoading = true;
    // The chosen id can differ from one call to the next, so the requested one is kept for the
    // show, the expiry check and the ad info.
    currentInterstitialAdUnit_ = GetInterstitialID();
    Sdk::Instance().LoadAd(Format::Interstitial, currentInterstitialAdUnit_);
}

void MediationAdProvider::RequestRewardedVideo()
{
    if (!sdkInitialized_ || RewardedVideoAdUnit().empty())
        return;
    RewardedVideoIsLoading = true;
    currentRewardedAdUnit_ = RewardedVideoAdUnit();
    Sdk::Instance().LoadAd(Format::Rewarded, currentRewardedAdUnit_);
}

// Compares the provider's flag with what the SDK says about the unit. Clearing the flag means that
// one lost ad raises the expired event once, however often this is called.
void MediationAdProvider::CheckIfInterstitialAdExpired()
{
    if (InterstitialAdIsLoaded && !Sdk::Instance().IsReady(Format::Interstitial, currentInterstitialAdUnit_)) {
        InterstitialAdIsLoaded = false;
        InterstitialAdExpired.Invoke();
    }
}

void MediationAdProvider::CheckIfRewardedVideoExpired()
{
    if (RewardedVideoIsLoaded && !Sdk::Instance().IsReady(Format::Rewarded, currentRewardedAdUnit_)) {
        RewardedVideoIsLoaded = false;
        RewardedAdExpired.Invoke();
    }
}

// The caller's callback normally runs when the ad closes or fails to display. With the immediate
// setting it runs as soon as ShowAd returns, while the stored callback still waits for the close
// to request the next ad.
void MediationAdProvider::ShowInterstitialAd(ShowCallback callback)
{
    const bool immediate
        = SDK::RemoteConfig().GetBoolWithExplicitDefaultValue("ads_interstitial_immediate_callback", false);
    // Shared by the stored callback and the immediate path below, so the caller is told once
    // whichever comes first. It lives on the heap because the stored callback outlasts this
    // function.
    auto ran = std::make_shared<bool>(false);
    interstitialCallback_ = [this, callback, ran] {
        if (RequestNextInterstitial)
            RequestNextInterstitial();
        if (callback && !*ran) {
            *ran = true;
            callback();
        }
    };
    // Cleared before ShowAd: should the SDK report back inside that call, the callback may already
    // start a new load whose flags must not be overwritten.
    InterstitialAdIsLoaded = false;
    Sdk::Instance().ShowAd(Format::Interstitial, currentInterstitialAdUnit_);
    if (immediate && callback && !*ran) {
        *ran = true;
        callback();
    }
}

// The two steps are guarded separately, so a listener that throws does not keep the caller's
// callback from running.
void MediationAdProvider::OnInterstitialHidden()
{
    RunGuarded("InterstitialAdHidden", [this] { InterstitialAdHidden.Invoke(); });
    // Cleared before it runs: a show started from inside it keeps its own callback.
    if (auto callback = std::exchange(interstitialCallback_, nullptr))
        RunGuarded("InterstitialCallback", callback);
}

void MediationAdProvider::ShowRewardedVideo(RewardCallback callback)
{
    // A running timer means the previous video has closed without a reward so far. It is settled
    // now, as not rewarded, because its callback and result would otherwise be overwritten below.
    if (rewardGraceTimer_ != 0)
        FinishRewarded();
    rewardedVideoResult_ = false;
    // The next video is requested before the caller hears the result, so loading can start while
    // the caller deals with it.
    rewardedVideoCallback_ = [this, callback](bool rewarded) {
        if (RequestNextRewardedVideo)
            RequestNextRewardedVideo();
        if (callback)
            callback(rewarded);
    };
    RewardedVideoIsLoaded = false;
    Sdk::Instance().ShowAd(Format::Rewarded, currentRewardedAdUnit_);
}

void MediationAdProvider::OnRewardedDisplayFailed(int code)
{
    RewardedAdFailedToDisplay.Invoke(Code(code));
    // Reset before finishing, so a video that could not be displayed reports false.
    rewardedVideoResult_ = false;
    FinishRewarded();
}

// Settles the video at once if the reward came before the close, and otherwise starts the grace
// timer. A reward 1.2 seconds after the close still gives true; with none after 2 seconds the
// caller gets false.
void MediationAdProvider::OnRewardedHidden()
{
    RunGuarded("RewardedAdHidden", [this] { RewardedAdHidden.Invoke(); });
    // With no stored callback the video has already been settled, so no timer is started.
    if (!rewardedVideoCallback_)
        return;
    if (rewardedVideoResult_) {
        FinishRewarded();
        return;
    }
    // Some networks report the reward after the close; wait a little for it.
    rewardGraceTimer_ = engine::FrameLoop::Current().After(
        RewardGraceSeconds,
        [this] {
            // This timer has already fired, so its id is cleared first and FinishRewarded does not
            // try to cancel it.
            rewardGraceTimer_ = 0;
            FinishRewarded();
        },
        engine::TimeKind::Real);
}

void MediationAdProvider::OnRewardReceived()
{
    // Without a stored callback nobody is waiting, and setting the result here would carry a stale
    // reward into later state.
    if (!rewardedVideoCallback_) {
        engine::Log::Warning(LogPrefix() + " Reward received after the video had reported back; ignored");
        return;
    }
    rewardedVideoResult_ = true;
    // A running timer means the video is already closed, so the result goes out now. Otherwise the
    // reward is only noted, and the close reports it.
    if (rewardGraceTimer_ != 0)
        FinishRewarded();
}

// The single place where a rewarded video reports back. Calling it again is harmless, because the
// first call empties the callback and later ones return early.
void MediationAdProvider::FinishRewarded()
{
    if (rewardGraceTimer_ != 0) {
        engine::FrameLoop::Current().CancelTimer(rewardGraceTimer_);
        rewardGraceTimer_ = 0;
    }
    // Callback and result are both taken out before the call, so a new video shown from inside the
    // callback starts with its own state.
    auto callback = std::exchange(rewardedVideoCallback_, nullptr);
    if (!callback)
        return;
    const bool rewarded = std::exchange(rewardedVideoResult_, false);
    RunGuarded("RewardedVideoCallback", [&] { callback(rewarded); });
}

// Keeps an exception from listener or caller code out of the SDK's event dispatch and the frame
// loop; it is reported and the sequence goes on.
void MediationAdProvider::RunGuarded(const char* reason, const std::function<void()>& call)
{
    try {
        call();
    } catch (...) {
        ReportException(reason, std::current_exception());
    }
}

// Rethrows the stored exception to learn its type. A std::runtime_error with the message "x" is
// logged as "threw std::runtime_error: x", while a thrown value not derived from std::exception is
// logged as "unknown" with no message.
void MediationAdProvider::ReportException(const char* reason, std::exception_ptr error)
{
    std::string type = "unknown";
    std::string message;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        type = TypeName(typeid(e));
        message = e.what();
    } catch (...) { }
    engine::Log::Error(std::string("[Mediation] ") + reason + " threw " + type + ": " + message);
    if (auto* analytics = SDK::Analytics())
        analytics->LogEvent("AdManager_Exception", std::nullopt, std::nullopt, analytics->GameType(), std::nullopt,
            std::map<std::string, std::optional<std::string>> {
                { "exception", type }, { "reason", reason }, { "stack", message } },
            std::nullopt);
}

AdInfo MediationAdProvider::GetAdInfoForAdUnit(const std::string& unit) const
{
    // The defaults stand when the SDK knows nothing about the unit. Missing text becomes the word
    // "null", not an empty string.
    AdInfo info { unit, "null", "null", 0 };
    if (auto sdkInfo = Sdk::Instance().GetAdInfo(unit)) {
        info.NetworkName = sdkInfo->NetworkName.value_or("null");
        info.CreativeId = sdkInfo->CreativeId.value_or("null");
        info.Revenue = sdkInfo->Revenue;
    }
    return info;
}

void MediationAdProvider::ShowBanner(BannerPosition position)
{
    const auto& m = adUnitsConfig_.mediation;
    const auto unit = UnitId("banner", m.iosBannerId, m.androidBannerId);
    if (!sdkInitialized_ || unit.empty())
        return;
    auto& sdk = Sdk::Instance();
    // Hiding keeps the banner, so the same unit at the same position is just shown again. Asking
    // for Bottom after Top, or getting another unit id, destroys the old banner and creates a new
    // one.
    if (bannerCreated_ && bannerCreatedForPosition_ == position && currentBannerAdUnit_ == unit) {
        sdk.ShowBanner(unit);
        return;
    }
    // Uses the remembered unit, which is still the old one here; it is replaced further down.
    if (bannerCreated_)
        sdk.DestroyBanner(currentBannerAdUnit_);
    sdk.CreateBanner(
        unit, position == BannerPosition::Top ? Sdk::BannerPosition::TopCenter : Sdk::BannerPosition::BottomCenter);
    bannerCreated_ = true;
    bannerCreatedForPosition_ = position;
    currentBannerAdUnit_ = unit;
    sdk.ShowBanner(unit);
}

void MediationAdProvider::HideBanner()
{
    // The unit is empty until a banner has been created, so an early hide does nothing.
    if (sdkInitialized_ && !currentBannerAdUnit_.empty())
        Sdk::Instance().HideBanner(currentBannerAdUnit_);
}

BannerType MediationAdProvider::GetBannerType() const
{
    return Sdk::Instance().IsTablet() ? BannerType::BigBanner : BannerType::Banner;
}

void MediationAdProvider::SetGDPRConsentStatus(bool status)
{
    Sdk::Instance().SetHasUserConsent(status);
}

void MediationAdProvider::ShowMediationDebugger()
{
    Sdk::Instance().ShowMediationDebugger();
}

} // namespace orvani
