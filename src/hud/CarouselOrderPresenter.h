#pragma once

#include "hud/CarouselOrderCharacterPresenter.h"
#include "hud/CarouselOrderRibbonPresenter.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "progression/OrderRecords.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class ScrollRect;
class Transform;
} // namespace engine

namespace lumvale {

class ItemCollectionConfig;
class Order;

// One group of the carousel: a character's card and a ribbon per order of that character.
class CarouselOrderPresenter final : public engine::Component {
public:
    struct Settings {
        float animationDelay = 0.1f;
        float closeDuration = 0.3f;
        CarouselOrderRibbonPresenter::Settings ribbon;
    };

    // Makes the scene's order groups, announcing each just before it is made.
    class Factory {
    public:
        engine::Event<OrderType> OrderPresenterCreated;

        // The scene's characters come after the factory, so the composition hands them in.
        void SetPortraits(const CarouselOrderCharacterPresenter::Portraits& portraits) { portraits_ = portraits; }

        CarouselOrderPresenter& Create(OrderType type, const std::string& characterId, engine::Transform& parent,
            engine::ScrollRect* scrollView, const ItemCollectionConfig& collection, const Settings& settings);

    private:
        CarouselOrderCharacterPresenter::Portraits portraits_;
    };

    // An expert's group carries the random-order lesson's target, made on request.
    static CarouselOrderPresenter& Create(OrderType type, const std::string& characterId, engine::Transform& parent,
        engine::ScrollRect* scrollView, const ItemCollectionConfig& collection, const Settings& settings,
        const CarouselOrderCharacterPresenter::Portraits& portraits);

    const std::string& CharacterId() const { return characterId_; }
    OrderType Type() const { return type_; }
    bool IsClosing() const { return closing_; }
    CarouselOrderCharacterPresenter& Character() const { return *character_; }
    const std::vector<CarouselOrderRibbonPresenter*>& Ribbons() const { return ribbons_; }
    CarouselOrderRibbonPresenter* FindRibbon(const Order& order) const;

    engine::Event<Order&> PlayerPulledCompletedOrderRibbon;
    engine::Event<CarouselOrderPresenter&> PresenterClosed;

    void RefreshOrders(const std::vector<std::shared_ptr<Order>>& orders);
    void SetInteractable(bool interactable);
    // The order whose task was pulled: its ribbon waits for the task's board items as it closes.
    void SetPulledTask(const OrderTask* task) { pulledTask_ = task; }
    void Close();

    void Update() override;

private:
    void Remove(CarouselOrderRibbonPresenter& ribbon);
    void UpdateWidth();

    OrderType type_ = OrderType::Random;
    std::string characterId_;
    const ItemCollectionConfig* collection_ = nullptr;
    Settings settings_;
    engine::ScrollRect* scrollView_ = nullptr;
    engine::Transform* ribbonContainer_ = nullptr;
    CarouselOrderCharacterPresenter* character_ = nullptr;
    std::vector<CarouselOrderRibbonPresenter*> ribbons_;
    std::vector<engine::Subscription> ribbonSubscriptions_;
    const OrderTask* pulledTask_ = nullptr;
    bool interactable_ = true;
    bool closing_ = false;
    bool closed_ = false;
    float closeElapsed_ = 0;
};

} // namespace lumvale
