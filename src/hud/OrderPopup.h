#pragma once

#include "hud/OrderPopupTaskPresenter.h"
#include "hud/OrderRequiredItemPresenter.h"
#include "hud/OrderRewardItemPresenter.h"
#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "screenkit/ScreenTemplate.h"
#include "screenkit/UIScreen.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Label;
class Transform;
} // namespace engine

namespace lumvale {

class BoardLogic;
class ItemCollectionConfig;
class Order;
class OrderTask;
class PostcardAlbum;

struct OrderPopupIntent {
    OrderPopupIntent() = default;
    // The task just completed, when the screen shows its reward; the order keeps it alive.
    OrderPopupIntent(std::string orderId, std::shared_ptr<lumvale::Order> completedTaskOrder,
        std::optional<std::int32_t> completedTaskIndex, bool fullPopup)
        : OrderId(std::move(orderId))
        , CompletedTaskOrder(std::move(completedTaskOrder))
        , CompletedTaskIndex(completedTaskIndex)
        , FullPopup(fullPopup)
    { }

    std::string OrderId;
    std::shared_ptr<lumvale::Order> CompletedTaskOrder;
    std::optional<std::int32_t> CompletedTaskIndex;
    bool FullPopup = false;

    lumvale::OrderTask* CompletedTask() const;
};

// One story order of the current postcard: its name, its task strip, what the current task needs
// with how many the board holds, the task's reward and Complete or Play. It does not close itself.
class OrderPopup : public UIScreen<OrderPopupIntent> {
public:
    static std::shared_ptr<const ScreenTemplate> Template();
    // The popup's panel under a screen's root; the reward screen adds its own block.
    static engine::GameObject& BuildPanel(engine::GameObject& root, OrderPopup& popup);

    void Initialize(BoardLogic& board, PostcardAlbum& album, const ItemCollectionConfig& collection);

    engine::Label* nameLabel = nullptr;
    engine::Transform* requiredItemsContainer = nullptr;
    engine::GameObject* rewardLayoutContainer = nullptr;
    engine::Transform* rewardItemsContainer = nullptr;
    float delayBetweenItemSpawn = 0.1f;
    OrderPopupTaskPresenter* orderPopupTaskPresenter = nullptr;
    engine::GameObject* completeButton = nullptr;
    engine::GameObject* playButton = nullptr;

    engine::Event<OrderPopup&> ClickedPlay;
    engine::Event<OrderPopup&, const std::string&> ClickedComplete;

    void OnClickComplete();
    void OnClickPlay();

    // The first story order of the current postcard with the intent's id, or null.
    std::shared_ptr<Order> CurrentOrder() const;
    const std::vector<OrderRequiredItemPresenter*>& RequiredItems() const { return requiredItems_; }
    const std::vector<OrderRewardItemPresenter*>& RewardItems() const { return rewardItems_; }

protected:
    void OnScreenLoading() override;
    // The reward screen logs no screen event of its own.
    virtual bool LogsScreenShown() const { return true; }

    const OrderRewardItemPresenter::Factory& RewardTiles() const { return *rewardTiles_; }
    const ItemCollectionConfig* Collection() const { return collection_; }

private:
    engine::Task<> RevealRewardTiles();

    BoardLogic* board_ = nullptr;
    PostcardAlbum* album_ = nullptr;
    const ItemCollectionConfig* collection_ = nullptr;
    std::optional<OrderRewardItemPresenter::Factory> rewardTiles_;
    std::optional<OrderRequiredItemPresenter::Factory> requiredTiles_;
    OrderPopupTaskItemPresenter::Factory taskItems_;
    std::vector<OrderRequiredItemPresenter*> requiredItems_;
    std::vector<OrderRewardItemPresenter*> rewardItems_;
};

} // namespace lumvale
