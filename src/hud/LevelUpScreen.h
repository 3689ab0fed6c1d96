#pragma once

#include "hud/BaseScreen.h"
#include "hud/OrderRewardItemPresenter.h"
#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "screenkit/EmptyIntent.h"
#include "screenkit/ScreenTemplate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class Label;
class Transform;
} // namespace engine

namespace lumvale {

class PlayerModel;
class PostcardAlbum;
class Reward;

// Completes the level in the player model, shows the new level and flies the level's rewards from
// two rows of tiles; a level-up that opens a postcard returns to the root when it closes.
class LevelUpScreen : public BaseScreen<EmptyIntent> {
public:
    static constexpr const char* LevelUpInputKey = "level_up_input";
    static constexpr const char* RewardsState = "Rewards";
    static constexpr const char* ContinueTrigger = "Continue";

    static std::shared_ptr<const ScreenTemplate> Template();
    // Raised as the screen shows the new level; the top bar's experience counter follows it.
    static engine::Event<>& LevelUpdated();

    void Initialize(PlayerModel& player, PostcardAlbum& album, const ItemCollectionConfig& collection);

    engine::Transform* topRewardContainer = nullptr;
    engine::Transform* bottomRewardContainer = nullptr;
    std::int32_t itemsPerContainer = 2;
    engine::Label* levelNumberLabel = nullptr;
    engine::Label* levelMessageLabel = nullptr;
    float delayBetweenItemSpawn = 0.1f;
    float delayBeforeFlyingItems = 1;
    // Its animation: the level shown, then the rewards, then Continue.
    engine::Animator* levelAnimator = nullptr;
    engine::GameObject* continueButton = nullptr;

    void OnAnimationUpdateLevelNumber();
    void Close() override;

    bool NextPostcardIsAvailable() const { return nextPostcardIsAvailable_; }
    const std::vector<OrderRewardItemPresenter*>& RewardItems() const { return rewardItems_; }

protected:
    void OnScreenLoading() override;
    void OnClose() override;

private:
    engine::Task<> LevelUp();
    void ReleaseInput();

    PlayerModel* player_ = nullptr;
    PostcardAlbum* album_ = nullptr;
    std::optional<OrderRewardItemPresenter::Factory> rewardTiles_;
    std::vector<OrderRewardItemPresenter*> rewardItems_;
    bool itemsFlightComplete_ = false;
    bool nextPostcardIsAvailable_ = false;
    bool inputHeld_ = false;
    engine::Subscription flightComplete_;
};

} // namespace lumvale
