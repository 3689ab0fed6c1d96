#pragma once

#include "platform/core/Cancellation.h"
#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "progression/OrderCompletionServices.h"
#include "services/ads/AdManager.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumvale {

class LocalStoragePrefs;

// The game's ads manager: refuses rewarded videos while they are off and interstitials without an
// ads configuration, turns a failed rewarded show into a game event, lets a caller wait for the
// interstitial it asked for unless the scene unloads first, and registers the between-ads counters
// the interstitial rules count against.
class LumvaleAdManager : public orvani::AdManager, public IInterstitialAds {
public:
    struct AdPlacements {
        static constexpr const char* ItemsMerged = "items_merged";
        static constexpr const char* LevelUp = "level_up";
        static constexpr const char* TaskComplete = "task_complete";
        static constexpr const char* StoryOrderComplete = "story_order_complete";
        static constexpr const char* RandomOrderComplete = "random_order_complete";
        static constexpr const char* ReturnToMainScreenManual = "return_to_mainscreen_manual";
        static constexpr const char* ReturnToMainScreenPlayButton = "return_to_mainscreen_play_button";
    };
    struct AdCustomCounters {
        static constexpr const char* LevelUps = "level_ups_between_ads";
        static constexpr const char* Merges = "merges_between_ads";
        static constexpr const char* Tasks = "tasks_between_ads";
        static constexpr const char* StoryOrders = "story_orders_between_ads";
        static constexpr const char* RandomOrders = "random_orders_between_ads";
        static constexpr const char* AllTasksAndOrders = "all_tasks_and_orders_between_ads";
        static constexpr std::array<const char*, 6> All { LevelUps, Merges, Tasks, StoryOrders, RandomOrders,
            AllTasksAndOrders };
    };

    // A rewarded video the player started could not be displayed (the failed-video popup answers it).
    engine::Event<> RewardedVideoFailedToDisplay;
    // The loaded rewarded video expired; a new one is already requested.
    engine::Event<> RewardedVideoExpired;

    LumvaleAdManager();
    // The facade's manager, when it is this class.
    static LumvaleAdManager* Instance();

    bool RewardedVideosEnabled() const { return RewardedVideoAdsAvailable(); }
    bool HasActualPrecachedRewardedVideo();

    using orvani::AdManager::ShowInterstitial;
    orvani::AdShowResult ShowRewardedVideo(const std::string& placement, std::function<void(bool)> completed = {},
        std::optional<Params> params = {}) override;
    orvani::AdShowResult ShowInterstitial(
        const std::string& placement, std::function<void()> completed, std::optional<Params> params) override;
    // Progression's placements: true when an interstitial is shown. While holdInterstitials holds
    // the request waits (and this is false): the game keeps adverts off its reward screens,
    // tutorials and cutscenes.
    bool ShowInterstitial(const std::string& placement) override;
    std::function<bool()> holdInterstitials;
    // Once nothing holds them, asks for the waiting placements in order until one is shown and
    // drops the rest, as the asks would have gone had nothing held them.
    void ShowHeldInterstitials();
    const std::vector<std::string>& HeldInterstitials() const { return heldPlacements_; }

    // Runs the action once the latest interstitial is over, unless the scene began unloading first.
    engine::Task<> AwaitInterstitial(std::function<void()> onAwaitedCorrectly);
    engine::Task<> WaitForSceneToBeginUnloading(engine::CancellationToken token);
    // The composition root marks its scene: false once built, true when it begins to go. An
    // unloading scene also drops its counters, which read the scene's preferences.
    void SetSceneUnloadValue(bool value);

    void RegisterCounters(LocalStoragePrefs& localStoragePrefs);
    void UnRegisterCounters();

    std::optional<Params> GetRewardedAdValuesForLimitCheck();
    std::optional<Params> GetRewardedAdValuesForReceiveRewarded();

protected:
    void OnInitialized() override;

private:
    void RegisterCountersIfConfigured();

    engine::TaskCompletionSource<bool> interstitialShowTask_;
    bool sceneUnloadedEventHappened_ = false;
    std::vector<std::string> heldPlacements_;
    // A rewarded show the player started that has not reported back.
    bool rewardedShowPending_ = false;
    LocalStoragePrefs* counterPrefs_ = nullptr;
    bool countersRegistered_ = false;
    engine::Subscription failedToDisplay_;
    engine::Subscription expired_;
    engine::Subscription lateConfig_;
};

} // namespace lumvale
