/*
 * Declares a scene component that a drag reports to through the hover and drop calls, and that
 * takes part in hints through IHintable. Its scene parts and the navigation are raw pointers that
 * start null, while the animation clips are shared, so a clip lives at least as long as the button
 * holds it.
 */
#pragma once

#include "hud/IHintable.h"
#include "platform/scene/Component.h"

#include <memory>

namespace engine {
class Animation;
class AnimationClip;
class Transform;
} // namespace engine

namespace lumvale {

class BoardItemPresenter;
class HideableElement;
class INavigation;
class OrvaniButton;

// The game screen's inventory button: the drop target while an item is dragged, with its
// feedback, and the way to the inventory screen.
class InventoryButton : public engine::Component, public IHintable {
public:
    static InventoryButton& Build(engine::Transform& parent);

    OrvaniButton* button = nullptr;
    std::shared_ptr<engine::AnimationClip> normalAnimation;
    std::shared_ptr<engine::AnimationClip> itemOverAnimation;
    std::shared_ptr<engine::AnimationClip> itemDroppedAnimation;
    engine::Animation* hintAnimation = nullptr;
    std::shared_ptr<engine::AnimationClip> hintOnAnimation;
    std::shared_ptr<engine::AnimationClip> hintOffAnimation;
    HideableElement* isFullMessage = nullptr;
    HideableElement* giftBagDeniedMessage = nullptr;

    void Initialize(INavigation& navigation);
    void ItemIsOverInventory(bool value);
    // Whether the inventory is full comes from the caller with each drop; no member here keeps
    // that state.
    void ItemDroppedOntoInventory(const BoardItemPresenter& itemPresenter, bool inventoryIsFull);
    void OnClick();

    void Hint(const HintData& data) override;
    void StopHint(const HintData& data) override;

    // False on a new button, since the flag behind it starts that way.
    bool IsItemOver() const { return itemIsOverInventory_; }

private:
    void Play(const std::shared_ptr<engine::AnimationClip>& clip);

    INavigation* navigation_ = nullptr;
    engine::Animation* animation_ = nullptr;
    bool itemIsOverInventory_ = false;
};

} // namespace lumvale
