#pragma once

#include "hud/OrderPopup.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Transform;
} // namespace engine

namespace lumvale {

class PlayerModel;
class Reward;

// Pays and shows the reward of a story task just completed: the order popup with the claim, the
// task's completion animation, the tiles revealed one by one and the flight to the counters.
class OrderRewardScreen : public OrderPopup {
public:
    static constexpr const char* LastTaskTrigger = "LastTask";
    static constexpr const char* NotLastTaskFromGameScreenTrigger = "NotLastTaskFromGameScreen";
    static constexpr const char* NotLastTaskFromMetagameScreenTrigger = "NotLastTaskFromMetagameScreen";

    static std::shared_ptr<const ScreenTemplate> Template();

    void Initialize(PlayerModel& player);

    engine::Transform* rewardedItemsContainer = nullptr;
    engine::Animator* completionAnimator = nullptr;
    float rewardDelayBetweenItemSpawn = 0.1f;
    float delayBeforeFlyingItems = 1;
    float delayAfterFlyingItems = 0.75f;
    // Designer value: the screen stays open after the flight and the player closes it.
    bool buttonsEnabled = false;

    engine::Event<> Closed;

    // The trigger the completion animation was given, empty when none.
    const std::string& CompletionTrigger() const { return completionTrigger_; }
    const std::vector<OrderRewardItemPresenter*>& RewardedItems() const { return rewardedItems_; }

    void PlayTaskCompletionAnimation();
    // Called as the completion animation starts and ends.
    void ProgressStart();
    void ProgressClearedTask();

protected:
    void OnScreenLoading() override;
    void OnClose() override;
    bool LogsScreenShown() const override { return false; }

private:
    engine::Task<> RewardSequence();
    void FlyReward(const std::vector<engine::Vector3>& starts);

    PlayerModel* player_ = nullptr;
    std::shared_ptr<Reward> reward_;
    bool claimed_ = false;
    bool flown_ = false;
    bool itemsFlightComplete_ = false;
    std::string completionTrigger_;
    std::vector<OrderRewardItemPresenter*> rewardedItems_;
    engine::Subscription flightComplete_;
};

} // namespace lumvale
