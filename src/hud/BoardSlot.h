#pragma once

#include "board/BoardLogic.h"
#include "board/Cell.h"
#include "hud/BoardItemPresenter.h"
#include "hud/BoardObjectPresenter.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Event.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "progression/IBoardPresenter.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Animation;
class BoxCollider2D;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace lumvale {

class BoardPresenter;

// The view of one cell: follows the cell's item and lock through the board's per-cell listeners,
// swaps the item view, shows the lock look, the order highlight and the merge effect, and carries
// the box that board input probes.
class BoardSlot final : public engine::Component, public IBoardSlot {
public:
    // A view from the pool for (item, cause, parent, slot, cell size).
    using ItemViewFactory = std::function<BoardItemPresenter*(
        std::shared_ptr<Item>, const Item::Event*, engine::Transform&, BoardSlot&, engine::Vector2)>;

    engine::Transform* itemContainer = nullptr;
    engine::Transform* effectsContainer = nullptr;
    engine::SpriteRenderer* backgroundSprite = nullptr;
    engine::SpriteRenderer* inOrderSprite = nullptr;
    engine::SpriteRenderer* readyToCollectSprite = nullptr;
    engine::SpriteRenderer* lockSprite = nullptr;
    std::vector<engine::Color> unlockedColours;
    std::vector<engine::Color> lockedColours;
    std::shared_ptr<engine::AnimationClip> defaultStateAnimation;
    std::shared_ptr<engine::AnimationClip> inOrderStateAnimation;
    std::shared_ptr<engine::AnimationClip> inCompleteOrderStateAnimation;
    std::shared_ptr<engine::AnimationClip> debugLockWithItemVisibleAnimation;
    engine::Animation* lockAnimationComponent = nullptr;
    std::shared_ptr<engine::AnimationClip> lockAnimation;
    std::shared_ptr<engine::AnimationClip> unlockAnimation;
    engine::BoxCollider2D* box = nullptr;

    void Initialize(Cell cell, engine::Vector2 size, ItemViewFactory itemPresenterFactory, BoardLogic& boardLogic,
        BoardPresenter& boardPresenter, BoardObjectPresenter::Factory boardObjectFactory);

    void OnItemUpdated(const std::shared_ptr<Item>& item, const Item::Event* cause);
    void OnLockUpdated(bool locked);
    void RefreshLockState() { OnLockUpdated(IsLocked()); }

    bool IsLocked() const override;
    const Item* SlotItem() const override;
    void SetHighlight(SlotHighlightMode mode) override;

    std::int32_t X() const { return cell_.x; }
    std::int32_t Y() const { return cell_.y; }
    Cell Position() const { return cell_; }
    SlotHighlightMode SlotHighlightState() const { return highlight_; }
    BoardItemPresenter* ItemPresenter() const { return itemPresenter_.Get(); }
    engine::Transform& EffectsContainer() const { return *effectsContainer; }
    BoardObjectPresenter* LockOverlay() const { return lockInstance_.Get(); }
    BoardObjectPresenter* MergeEffect() const { return mergeEffectInstance_.Get(); }
    engine::Vector2 Size() const { return size_; }

private:
    Cell cell_;
    engine::Vector2 size_;
    ItemViewFactory itemPresenterFactory_;
    BoardLogic* boardLogic_ = nullptr;
    BoardPresenter* boardPresenter_ = nullptr;
    BoardObjectPresenter::Factory boardObjectFactory_;
    engine::Animation* animation_ = nullptr;
    SlotHighlightMode highlight_ = SlotHighlightMode::None;
    engine::Handle<BoardItemPresenter> itemPresenter_;
    engine::Handle<BoardObjectPresenter> mergeEffectInstance_;
    engine::Handle<BoardObjectPresenter> lockInstance_;
    engine::Subscription itemListener_;
    engine::Subscription lockListener_;
};

} // namespace lumvale
