#pragma once

#include "hud/OrderRewardItemPresenter.h"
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

struct AppUpdateRewardPopupIntent {
    // Promised by the soft-update offer of the previous version.
    std::vector<RewardConfig> Rewards;
    // The stored offer they come from (its app version).
    std::string OfferId;
};

// Thanks the player for updating and shows the promised rewards; Collect replaces it by the
// screen that pays them. Closed another way, it pays nothing.
class AppUpdateRewardPopup : public UIScreen<AppUpdateRewardPopupIntent> {
public:
    using RewardIntent = AppUpdateRewardPopupIntent;

    static std::shared_ptr<const ScreenTemplate> Template();

    void Initialize(const Reward::Factory& rewardFactory, const ItemCollectionConfig& collection);

    engine::Transform* rewardsContainer = nullptr;

    void OnCollectClick();
    // Completes once the popup closed without Collect, or once the reward screen that replaced it
    // has closed.
    engine::Task<> Execute() const;

    const std::vector<OrderRewardItemPresenter*>& RewardItems() const { return rewardItems_; }

protected:
    void OnScreenLoading() override;

private:
    // Outlives the popup, which the reward screen replaces while Execute still waits.
    struct State {
        bool collectClicked = false;
        bool replaceFailed = false;
        // The close of the reward screen, taken as it opens.
        std::optional<engine::Task<bool>> rewardScreenClosed;
    };
    static engine::Task<> Wait(engine::Task<bool> closed, std::shared_ptr<State> state);
    void CreateRewardsVisual();

    const Reward::Factory* rewardFactory_ = nullptr;
    std::optional<OrderRewardItemPresenter::Factory> rewardTiles_;
    std::shared_ptr<Reward> currentReward_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::vector<OrderRewardItemPresenter*> rewardItems_;
};

} // namespace lumvale
