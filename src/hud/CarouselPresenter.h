#pragma once

#include "hud/CarouselOrderPresenter.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/VectorMath.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class ScrollRect;
class Transform;
} // namespace engine

namespace lumvale {

class CarouselPorts;
class INavigation;
class ItemCollectionConfig;
class Order;
class OrderController;
class OrderTask;
class PlayerModel;
class PostcardAlbum;

// The game screen's strip of current orders, one group per character: the story group first, then
// an expert's group per random order. Pulling a ready ribbon completes its task; the strip keeps
// still and input waits while the completion plays.
class CarouselPresenter final : public engine::Component {
public:
    static constexpr const char* InputKey = "metagame_input";

    engine::Transform* orderContainer = nullptr;
    engine::ScrollRect* scrollView = nullptr;
    CarouselOrderPresenter::Settings settings;

    // With the player, the first expert's group gets the random-order lesson's target while that
    // lesson is not completed.
    void Initialize(PostcardAlbum& album, INavigation& navigation, OrderController& orders,
        const ItemCollectionConfig& collection, CarouselPorts& ports, PlayerModel* player = nullptr);

    CarouselOrderPresenter* StoryGroup() const { return storyOrderPresenter_; }
    const std::vector<CarouselOrderPresenter*>& RandomGroups() const { return randomOrderPresenters_; }
    CarouselOrderRibbonPresenter* FindRibbon(const Order& order) const;
    std::optional<engine::Vector3> RibbonSocketPosition(const Order& order, const std::string& itemId) const;
    bool IsPaused() const { return pauseUpdates_; }

    void UpdateOrders();
    void SetOrdersInteractable(bool interactable);

    void OnDestroy() override;

private:
    CarouselOrderPresenter& CreateGroup(OrderType type, const std::string& key);
    void OnPlayerPulledCompletedOrderRibbon(Order& order);
    void OnFlyingItemsComplete();
    void OnOrderTaskRewardCompleted(OrderTask& task);
    void OnOrderCompleted(Order& order);
    void OnPresenterClosed(CarouselOrderPresenter& group);
    void Resume();

    PostcardAlbum* album_ = nullptr;
    INavigation* navigation_ = nullptr;
    OrderController* orders_ = nullptr;
    const ItemCollectionConfig* collection_ = nullptr;
    CarouselPorts* ports_ = nullptr;
    PlayerModel* player_ = nullptr;
    CarouselOrderPresenter* storyOrderPresenter_ = nullptr;
    std::vector<CarouselOrderPresenter*> randomOrderPresenters_;
    struct GroupSubscriptions {
        CarouselOrderPresenter* group;
        engine::Subscription pulled;
        engine::Subscription closed;
    };
    std::vector<GroupSubscriptions> groupSubscriptions_;
    std::vector<engine::Subscription> subscriptions_;
    engine::Subscription flightComplete_;
    bool pauseUpdates_ = false;
    bool inputDisabled_ = false;
};

} // namespace lumvale
