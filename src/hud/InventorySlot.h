#pragma once

#include "board/Cell.h"
#include "hud/UIItemPresenter.h"
#include "platform/core/Event.h"
#include "platform/core/TaskScope.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/VectorMath.h"

#include <functional>
#include <memory>

namespace engine {
class Animation;
class AnimationClip;
class GameObject;
class Transform;
} // namespace engine

namespace lumvale {

class BoardLogic;
class HideableElement;
class Item;
class OrvaniButton;

// One cell of the inventory grid. A tap puts its item back on the board: on its former cell when
// that is free, else on the first free one; with a full board a tilted message says so.
class InventorySlot : public engine::Component {
public:
    static constexpr float Size = 200;

    static InventorySlot& Create(
        engine::Transform& parent, const UIItemPresenter::Services& services, BoardLogic& boardLogic);

    engine::Transform* itemContainer = nullptr;
    engine::GameObject* infoButtonContent = nullptr;
    HideableElement* gridIsFullMessage = nullptr;
    float rotationVariation = 15;
    std::shared_ptr<engine::AnimationClip> offAnimation;
    std::shared_ptr<engine::AnimationClip> openAnimation;
    std::shared_ptr<engine::AnimationClip> clickAnimation;
    // A unit random value for the message's tilt.
    std::function<double()> nextRandom;

    void Show(const std::shared_ptr<Item>& item);
    void Clear();
    void ShowAnimation(double startDelay);
    void OnClick();
    void OnClickInfo();

    const std::shared_ptr<Item>& ShownItem() const { return item_; }
    UIItemPresenter* ItemPresenter() const { return itemPresenter_; }

private:
    engine::Animation* Player();
    void RemoveTutorialTarget();

    UIItemPresenter::Services services_;
    BoardLogic* boardLogic_ = nullptr;
    std::shared_ptr<Item> item_;
    UIItemPresenter* itemPresenter_ = nullptr;
    engine::Subscription iconClicked_;
    engine::Vector3 rotationOnStart_ {};
    engine::TaskScope tasks_;
    engine::Handle<OrvaniButton> tutorialButton_;
};

} // namespace lumvale
