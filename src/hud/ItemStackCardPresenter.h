/*
 * Declares a card that can hold an item icon, report taps on it and close itself. The pile calls
 * Create, then Populate when the card should show an item, and finally CloseAndDestroy.
 */
#pragma once

#include "board/ItemData.h"
#include "hud/UIItemPresenter.h"
#include "platform/core/Event.h"
#include "platform/core/TaskScope.h"
#include "platform/scene/Component.h"
#include "platform/scene/VectorMath.h"

#include <memory>
#include <string>

namespace engine {
class Animation;
class AnimationClip;
class Transform;
} // namespace engine

namespace lumvale {

// One card of the item stack's pile; only the top card shows an item.
class ItemStackCardPresenter : public engine::Component {
public:
    static constexpr float Width = 170, Height = 210;
    static constexpr const char* TooManyItems = "Something wrong. Shouldn't be more then one item per card";

    // Adds the card as a child of parent and returns it with its clips set but no item.
    static ItemStackCardPresenter& Create(engine::Transform& parent, const UIItemPresenter::Services& services);

    // Sends the card itself and the id of the tapped item.
    engine::Event<ItemStackCardPresenter&, const std::string&> Clicked;
    engine::Animation* animation = nullptr;
    std::shared_ptr<engine::AnimationClip> offAnimation;
    std::shared_ptr<engine::AnimationClip> showArrowAnimation;
    std::shared_ptr<engine::AnimationClip> idleAnimation;
    std::shared_ptr<engine::AnimationClip> closeAnimation;
    engine::Transform* itemContainer = nullptr;
    engine::Transform* flyingItemTarget = nullptr;

    engine::Vector3 FlyingItemTarget() const;
    // Shows the item in place of any icon the card held.
    void Populate(const ItemData& itemData);
    void ClearItemContainer();
    void CloseAndDestroy();
    void OnClick(const std::string& itemId);

    // Null until Populate, and again after ClearItemContainer.
    UIItemPresenter* ItemPresenter() const { return itemPresenter_; }

private:
    UIItemPresenter::Services services_;
    UIItemPresenter* itemPresenter_ = nullptr;
    engine::Subscription iconClicked_;
    // Runs the closing task; its token is what the frame-by-frame wait is tied to.
    engine::TaskScope tasks_;
};

} // namespace lumvale
