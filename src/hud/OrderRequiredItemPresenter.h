#pragma once

#include "platform/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Animation;
class AnimationClip;
class GameObject;
class Image;
class Label;
class Transform;
} // namespace engine

namespace lumvale {

class INavigation;
class ItemCollectionConfig;

// One required item of an order popup: the item, how many are needed and whether the board holds
// none, some or enough of them.
class OrderRequiredItemPresenter : public engine::Component {
public:
    enum class State { Off = 0, Normal = 1, Partial = 2, ReadyForCollection = 3 };

    // Builds a tile from the template.
    class Factory {
    public:
        explicit Factory(const ItemCollectionConfig& collection)
            : collection_(collection)
        { }
        OrderRequiredItemPresenter& Create(const std::string& itemId, std::int32_t quantity,
            std::int32_t requiredQuantity, bool showInfoButton, engine::Transform& parent,
            INavigation* navigation) const;

    private:
        const ItemCollectionConfig& collection_;
    };

    engine::Transform* itemContainer = nullptr;
    engine::GameObject* quantityContainer = nullptr;
    engine::GameObject* infoButtonContainer = nullptr;
    engine::Label* quantityLabel = nullptr;
    std::shared_ptr<engine::AnimationClip> normalAnimation;
    std::shared_ptr<engine::AnimationClip> normalToPartial;
    std::shared_ptr<engine::AnimationClip> normalToReadyAnimation;

    void Initialize(const std::string& itemId, std::int32_t quantity, std::int32_t requiredQuantity,
        bool showInfoButton, engine::Transform& parent, const ItemCollectionConfig& collection,
        INavigation* navigation);
    void SetState(State state);
    // The information button: the item's information popup.
    void OnClickInfo();

    State CurrentState() const { return currentState_; }
    const std::string& ItemId() const { return itemId_; }
    engine::Image* Icon() const { return icon_; }

private:
    engine::Animation* animation_ = nullptr;
    engine::Image* icon_ = nullptr;
    INavigation* navigation_ = nullptr;
    std::string itemId_;
    State currentState_ = State::Off;
};

} // namespace lumvale
