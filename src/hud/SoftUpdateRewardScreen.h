#pragma once

#include "hud/OrderRewardItemPresenter.h"
#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "progression/Reward.h"
#include "progression/RewardConfig.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace lumvale {

class ItemCollectionConfig;
class PlayerModel;

struct SoftUpdateRewardScreenIntent {
    std::vector<RewardConfig> Rewards;
    // The stored offer the rewards come from; the player record keeps it once they are paid.
    std::string OfferId;
};

// Pays the soft update's promised rewards, reveals them and flies them to the counters, then closes.
class SoftUpdateRewardScreen : public UIScreen<SoftUpdateRewardScreenIntent> {
public:
    using RewardIntent = SoftUpdateRewardScreenIntent;

    static std::shared_ptr<const ScreenTemplate> Template();

    void Initialize(const Reward::Factory& rewardFactory, PlayerModel& player, const ItemCollectionConfig& collection);

    engine::Transform* rewardsContainer = nullptr;
    float delayBetweenItemSpawn = 0.1f;
    float delayBeforeFlyingItems = 1;
    float delayAfterFlyingItems = 0.75f;

    // Completes when the screen has closed.
    engine::Task<bool> Execute() const { return CloseTask(); }

    const std::vector<OrderRewardItemPresenter*>& RewardItems() const { return rewardItems_; }

protected:
    void OnScreenLoading() override;
    void OnClose() override;

private:
    engine::Task<> RewardRoutine();
    void FlyReward();

    const Reward::Factory* rewardFactory_ = nullptr;
    PlayerModel* player_ = nullptr;
    std::optional<OrderRewardItemPresenter::Factory> rewardTiles_;
    std::shared_ptr<Reward> reward_;
    std::vector<OrderRewardItemPresenter*> rewardItems_;
    bool claimed_ = false;
    bool flown_ = false;
    bool itemsFlightComplete_ = false;
    engine::Subscription flightComplete_;
};

} // namespace lumvale
