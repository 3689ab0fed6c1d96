/*
 * Puts the game's own conditions in front of the base ads manager and keeps the state needed to
 * answer for a request afterwards. An interstitial request is either stored in heldPlacements_ or
 * passed to the three-argument overload, which leaves that show's completion source in
 * interstitialShowTask_ for AwaitInterstitial. The scene flag ends such a wait early, and setting
 * it also clears the held placements and the counters. A new scene therefore has to lower the flag
 * and register its counters again. The parameter getters return nothing when ad data can't be
 * read, and the determiners then write no event.
 */
#include "shop/LumvaleAdManager.h"

#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "services/core/RemoteConfig.h"
#include "services/core/SDK.h"
#include "shell/LocalStoragePrefs.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace lumvale {

namespace {

// Drops the bool so that this wait fits in the same vector of Task<> as the scene wait. Shown or
// not makes no difference to the waiter.
engine::Task<> Ignore(engine::Task<bool> task)
{
    co_await task;
}

} // namespace

LumvaleAdManager::LumvaleAdManager()
{
    // Nothing asked yet: a wait for "the latest" interstitial ends at once.
    interstitialShowTask_.SetResult(false);
}

LumvaleAdManager* LumvaleAdManager::Instance()
{
    // Gives null when the facade's manager is of another class or absent, so callers have to test
    // the pointer.
    return dynamic_cast<LumvaleAdManager*>(orvani::SDK::Ads());
}

// The order matters because completing a rewarded show clears rewardedShowPending_. If an earlier
// handler completed the show first, the failure handler would find the flag down and the popup
// event would not be raised.
void LumvaleAdManager::OnInitialized()
{
    // Attached before the base's own handlers of the same events.
    failedToDisplay_ = Provider()->RewardedAdFailedToDisplay.Subscribe([this](const std::string& reason) {
        if (DebugLogsEnabled())
            engine::Log::Info("Rewarded video failed to display. Reason: " + reason);
        // Only a show the player is waiting on gets the popup.
        if (rewardedShowPending_)
            RewardedVideoFailedToDisplay.Invoke();
    });
    expired_ = Provider()->RewardedAdExpired.Subscribe([this] {
        orvani::SDK::Log("Rewarded video expired");
        RewardedVideoExpired.Invoke();
    });
    orvani::AdManager::OnInitialized();
}

bool LumvaleAdManager::HasActualPrecachedRewardedVideo()
{
    if (!Initialized() || !Provider() || !Provider()->RewardedVideoAdsAvailable())
        return false;
    try {
        // Comes before the read so that RewardedVideoIsLoaded is taken after the expiry check, not
        // before it. An exception from either counts as no video.
        Provider()->CheckIfRewardedVideoExpired();
        return Provider()->RewardedVideoIsLoaded;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Exception during checking precached video ") + e.what());
        return false;
    }
}

orvani::AdShowResult LumvaleAdManager::ShowRewardedVideo(
    const std::string& placement, std::function<void(bool)> completed, std::optional<Params> params)
{
    if (!RewardedVideoAdsAvailable()) {
        engine::Log::Error("Rewarded video is not enabled on GS");
        if (completed)
            completed(false);
        return orvani::AdShowResult::NotShown();
    }
    // Raised before the base call, because a completion that runs inside that call must find the
    // flag set and leave it cleared.
    rewardedShowPending_ = true;
    auto result = orvani::AdManager::ShowRewardedVideo(
        placement,
        [this, completed](bool rewarded) {
            rewardedShowPending_ = false;
            if (completed)
                completed(rewarded);
        },
        std::move(params));
    return result;
}

orvani::AdShowResult LumvaleAdManager::ShowInterstitial(
    const std::string& placement, std::function<void()> completed, std::optional<Params> params)
{
    if (!Config()) {
        if (completed)
            completed();
        auto result = orvani::AdShowResult::NotShown();
        // A refused request also replaces the stored source, so AwaitInterstitial follows this
        // request and not an older show.
        interstitialShowTask_ = result.Result;
        return result;
    }
    auto result = orvani::AdManager::ShowInterstitial(placement, std::move(completed), std::move(params));
    interstitialShowTask_ = result.Result;
    return result;
}

bool LumvaleAdManager::ShowInterstitial(const std::string& placement)
{
    if (holdInterstitials && holdInterstitials()) {
        // A placement waits at most once and keeps its first position: asking for level_up,
        // task_complete, level_up while held leaves level_up, task_complete.
        if (std::find(heldPlacements_.begin(), heldPlacements_.end(), placement) == heldPlacements_.end())
            heldPlacements_.push_back(placement);
        return false;
    }
    return ShowInterstitial(placement, {}, std::nullopt).WasShown;
}

void LumvaleAdManager::ShowHeldInterstitials()
{
    if (heldPlacements_.empty() || (holdInterstitials && holdInterstitials()))
        return;
    // The list is emptied before anything is shown, so the placements behind the one that succeeds
    // are dropped with it. With level_up, items_merged and task_complete waiting, a refused
    // level_up and a shown items_merged mean task_complete is not asked for.
    const auto held = std::move(heldPlacements_);
    heldPlacements_.clear();
    for (const auto& placement : held)
        if (ShowInterstitial(placement, {}, std::nullopt).WasShown)
            return;
}

engine::Task<> LumvaleAdManager::WaitForSceneToBeginUnloading(engine::CancellationToken token)
{
    // Polls once a frame, and returns without waiting a frame if the flag is already up.
    while (!sceneUnloadedEventHappened_) {
        co_await engine::NextFrame(token);
    }
}

engine::Task<> LumvaleAdManager::AwaitInterstitial(std::function<void()> onAwaitedCorrectly)
{
    engine::CancellationTokenSource source;
    std::vector<engine::Task<>> waits;
    // The action follows the end of the request even if nothing was shown, since the result is
    // ignored.
    waits.push_back(Ignore(interstitialShowTask_.GetTask()));
    waits.push_back(WaitForSceneToBeginUnloading(source.Token()));
    co_await engine::WhenAny(std::move(waits));
    // Stops the per-frame poll when the interstitial finished first; otherwise it would go on
    // until the scene unloads.
    source.Cancel();
    // WhenAny's winner is not looked at. The flag decides, so unloading wins even when both waits
    // have ended.
    if (!sceneUnloadedEventHappened_ && onAwaitedCorrectly)
        onAwaitedCorrectly();
}

void LumvaleAdManager::SetSceneUnloadValue(bool value)
{
    sceneUnloadedEventHappened_ = value;
    if (value) {
        UnRegisterCounters();
        heldPlacements_.clear();
    }
}

void LumvaleAdManager::UnRegisterCounters()
{
    for (const char* name : AdCustomCounters::All)
        UnregisterCustomCounter(name);
    countersRegistered_ = false;
    counterPrefs_ = nullptr;
    lateConfig_.Reset();
}

void LumvaleAdManager::RegisterCounters(LocalStoragePrefs& localStoragePrefs)
{
    // Clears any earlier registration first, so counters never read two scenes' preferences. The
    // registered callbacks keep a plain pointer, so localStoragePrefs must live until
    // UnRegisterCounters runs.
    UnRegisterCounters();
    counterPrefs_ = &localStoragePrefs;
    // A configuration that arrives later still gets the counters, so its custom rules count.
    lateConfig_ = orvani::SDK::RemoteConfig().Updated.Subscribe([this] { RegisterCountersIfConfigured(); });
    RegisterCountersIfConfigured();
}

void LumvaleAdManager::RegisterCountersIfConfigured()
{
    // Runs once directly and again on each configuration update. countersRegistered_ turns the
    // later runs into no-ops, and a missing configuration just leaves the work to the next update.
    if (countersRegistered_ || !counterPrefs_ || !ConfigManager() || !Config())
        return;
    auto* prefs = counterPrefs_;
    for (const char* name : AdCustomCounters::All)
        RegisterCustomCounter(name, [prefs, key = std::string(name)] {
            return prefs->Data().AdData.InterstitialCounters.GetOrCreateCounterValue(key);
        });
    countersRegistered_ = true;
}

std::optional<LumvaleAdManager::Params> LumvaleAdManager::GetRewardedAdValuesForLimitCheck()
{
    if (!HasActualPrecachedRewardedVideo())
        return std::nullopt;
    try {
        return Params { { "count", std::to_string(RewardedRequestCount()) },
            { "network", Provider()->RewardedVideoAdInfo().NetworkName },
            { "funnel_id", std::to_string(RewardedFunnelId()) } };
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Failed getting RV ad info ") + e.what());
        return std::nullopt;
    }
}

std::optional<LumvaleAdManager::Params> LumvaleAdManager::GetRewardedAdValuesForReceiveRewarded()
{
    // Asks only for a provider, not for a loaded video as the limit check does.
    if (!Provider())
        return std::nullopt;
    try {
        const auto& current = RewardedCustomAnalyticsParams();
        const auto info = Provider()->RewardedVideoAdInfo();
        // The count and funnel id come from the stored analytics parameters, and a missing key
        // makes at throw, which ends in no values. Revenue is rounded to two decimals, so 0.0456
        // is written as 0.05.
        return Params { { "count", current.at("count") }, { "funnel_id", current.at("funnel_id") },
            { "network", info.NetworkName }, { "revenue", fmt::format("{:.2f}", info.Revenue) },
            { "creative_id", info.CreativeId }, { "adunit", info.AdUnit } };
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Failed getting AD values for receive rewarded ad info ") + e.what());
        return std::nullopt;
    }
}

} // namespace lumvale
