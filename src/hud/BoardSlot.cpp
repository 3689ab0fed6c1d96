#include "hud/BoardSlot.h"

#include "board/MergeRandom.h"
#include "hud/AnimationExtensions.h"
#include "hud/BoardPresenter.h"
#include "platform/anim/Animation.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace lumvale {

void BoardSlot::Initialize(Cell cell, engine::Vector2 size, ItemViewFactory itemPresenterFactory,
    BoardLogic& boardLogic, BoardPresenter& boardPresenter, BoardObjectPresenter::Factory boardObjectFactory)
{
    itemPresenterFactory_ = std::move(itemPresenterFactory);
    boardLogic_ = &boardLogic;
    boardPresenter_ = &boardPresenter;
    boardObjectFactory_ = std::move(boardObjectFactory);
    animation_ = GetComponent<engine::Animation>();

    cell_ = cell;
    GetGameObject().SetName(
        GetGameObject().Name() + " [" + std::to_string(cell.x) + "," + std::to_string(cell.y) + "]");

    size_ = size;
    for (auto* sprite : { backgroundSprite, inOrderSprite, readyToCollectSprite, lockSprite }) {
        if (sprite) {
            sprite->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
            sprite->size = size;
        }
    }
    if (box)
        box->size = size;

    if (!lockedColours.empty() && lockedColours.size() == unlockedColours.size()) {
        const auto i = static_cast<std::size_t>(cell.x + cell.y) % lockedColours.size();
        if (backgroundSprite)
            backgroundSprite->color = unlockedColours[i];
        if (lockSprite)
            lockSprite->color = lockedColours[i];
    }

    itemListener_ = boardLogic.OnUpdate(cell).Subscribe(
        [this](const std::shared_ptr<Item>& item, const Item::Event* cause) { OnItemUpdated(item, cause); });
    lockListener_ = boardLogic.OnLockUpdate(cell).Subscribe([this](bool locked) { OnLockUpdated(locked); });

    const Item::SpawnedFromScreenLoaded loaded;
    OnItemUpdated(boardLogic.Item(cell), &loaded);
    OnLockUpdated(IsLocked());
}

bool BoardSlot::IsLocked() const
{
    return boardLogic_ && boardLogic_->GetBoard().IsLocked(cell_);
}

const Item* BoardSlot::SlotItem() const
{
    auto* view = itemPresenter_.Get();
    return view ? view->PresentedItem().get() : nullptr;
}

void BoardSlot::OnItemUpdated(const std::shared_ptr<Item>& item, const Item::Event* cause)
{
    if (auto* view = itemPresenter_.Get())
        view->RemoveFromBoard(cause);
    itemPresenter_.Reset();

    if (item) {
        itemPresenter_ = itemPresenterFactory_(item, cause, *itemContainer, *this, size_);
        if (item->IsImmovable()) {
            if (!lockInstance_ && boardObjectFactory_) {
                if (auto* lock = boardObjectFactory_(BoardObjectPresenter::Type::Lock)) {
                    const bool odd = MergeRandom::Current().Next() % 2 != 0;
                    lock->GetTransform().SetLocalScale({ odd ? 1.0f : -1.0f, 1, 1 });
                    lockInstance_ = lock;
                }
            }
            if (auto* lock = lockInstance_.Get())
                lock->Show(*effectsContainer);
        } else if (auto* lock = lockInstance_.Get()) {
            lock->Hide();
        }
        if (dynamic_cast<const Item::SpawnedFromMerge*>(cause)) {
            if (!mergeEffectInstance_ && boardObjectFactory_)
                mergeEffectInstance_ = boardObjectFactory_(BoardObjectPresenter::Type::MergeEffect);
            if (auto* effect = mergeEffectInstance_.Get())
                effect->Show(*effectsContainer);
            return;
        }
        if (dynamic_cast<const Item::SpawnedFromChest*>(cause)
            || dynamic_cast<const Item::DestroyedByIsChestAndGotOpened*>(cause)) {
            if (auto* lock = lockInstance_.Get())
                lock->Hide();
        }
        return;
    }
    if (dynamic_cast<const Item::DestroyedByDebugFunction*>(cause)) {
        if (auto* lock = lockInstance_.Get())
            lock->HideThenDestroy();
        lockInstance_.Reset();
    }
}

void BoardSlot::OnLockUpdated(bool locked)
{
    if (!lockAnimationComponent)
        return;
    const auto& clip = !locked                                              ? unlockAnimation
        : boardPresenter_ && boardPresenter_->DebugShowItemsInLockedTiles() ? debugLockWithItemVisibleAnimation
                                                                            : lockAnimation;
    if (clip)
        AnimationExtensions::PlayAnimationClip(*lockAnimationComponent, clip);
}

void BoardSlot::SetHighlight(SlotHighlightMode mode)
{
    if (mode == highlight_)
        return;
    highlight_ = mode;
    const auto& clip = mode == SlotHighlightMode::InReadyOrder ? inCompleteOrderStateAnimation
        : mode == SlotHighlightMode::InOrder                   ? inOrderStateAnimation
                                                               : defaultStateAnimation;
    if (!animation_ || !clip)
        return;
    if (animation_->IsPlaying())
        AnimationExtensions::QueueAnimationClip(*animation_, clip);
    else
        AnimationExtensions::PlayAnimationClip(*animation_, clip);
}

} // namespace lumvale
