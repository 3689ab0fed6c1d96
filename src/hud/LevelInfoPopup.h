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
class GameObject;
class Label;
class Transform;
} // namespace engine

namespace lumvale {

class ItemCollectionConfig;
class LevelTable;
class PlayerModel;
class PostcardAlbum;
class ProgressBar;
class Reward;

// The player's level, the experience gathered in it and what the next level-up brings; when the
// experience is complete its button leads to the level-up screen. It changes nothing itself.
class LevelInfoPopup : public BaseScreen<EmptyIntent> {
public:
    static constexpr const char* MaxLevelText = "You are at max level";
    static constexpr const char* ReadyText = "Ready to level up!";
    static constexpr const char* NotReadyText = "Earn more XP by fulfilling orders.";

    static std::shared_ptr<const ScreenTemplate> Template();

    void Initialize(
        PlayerModel& player, const LevelTable& levels, PostcardAlbum& album, const ItemCollectionConfig& collection);

    engine::Label* messageLabel = nullptr;
    engine::Label* levelValue = nullptr;
    engine::Label* reputationValue = nullptr;
    ProgressBar* reputationBar = nullptr;
    engine::GameObject* rewardLayoutContainer = nullptr;
    engine::Transform* rewardItemsContainer = nullptr;
    float delayBetweenItemSpawn = 0.1f;
    engine::GameObject* completeButton = nullptr;
    engine::GameObject* okayButton = nullptr;

    engine::Event<> LevelUpClicked;

    void OpenAtMaxLevel();
    void OnClickLevelUp();
    const std::vector<OrderRewardItemPresenter*>& RewardItems() const { return rewardItems_; }

    // Whether the level-up after `level` opens a postcard, by the album's current and next postcards.
    static bool LevelUpOpensPostcard(const PostcardAlbum& album, std::int32_t level);

protected:
    void OnScreenLoading() override;
    void OnAndroidBackPressed() override;

private:
    engine::Task<> RevealRewardTiles();

    PlayerModel* player_ = nullptr;
    const LevelTable* levels_ = nullptr;
    PostcardAlbum* album_ = nullptr;
    std::optional<OrderRewardItemPresenter::Factory> rewardTiles_;
    std::vector<OrderRewardItemPresenter*> rewardItems_;
};

} // namespace lumvale
