/*
 * Shows one board item at a time: its icon, clips, sounds and the overlays around it. Initialize
 * must come first, since OnSpawned reads the config, board and factories it stores. OnSpawned then
 * binds an item and its pool, and Update carries the arrival to its end. From there charge or lock
 * events, drags, hints and taps change the clips, with IdleAnimation naming the resting look to
 * fall back to. RemoveFromBoard adds any farewell that fits the cause, then Dispose clears the
 * view and hands it back to the pool for another item.
 */
#include "hud/BoardItemPresenter.h"

#include "screenkit/SoundEffectPlayer.h"

#include "board/BoardLogic.h"
#include "board/ItemActiveProducerAbility.h"
#include "board/ItemLockAbility.h"
#include "board/ItemPassiveProducerAbility.h"
#include "hud/AnimationExtensions.h"
#include "hud/BoardPresenter.h"
#include "hud/BoardSlot.h"
#include "hud/HintData.h"
#include "hud/ItemCollectionConfig.h"
#include "platform/anim/Animation.h"
#include "platform/core/FrameLoop.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

#include <cmath>

namespace lumvale {

namespace {

constexpr float ArrivalSeconds = 0.5f;

// Fast at first and slow at the end: at t = 0.5 it gives 1 - 0.0625 = 0.9375, and at t = 1 exactly
// 1, so a flight ends on its target without a remainder.
float EaseOutQuart(float t)
{
    const float u = 1 - t;
    return 1 - u * u * u * u;
}

// Tests that a finish time exists, not that it lies ahead, so a countdown that has run out still
// counts as started.
bool ChestCountdownStarted(const Item& item)
{
    const auto* lock = dynamic_cast<const ItemLockAbility*>(item.Lock);
    return lock && lock->TypedData().FinishAt.has_value();
}

bool ChestCountdownComplete(const Item& item)
{
    auto* lock = dynamic_cast<ItemLockAbility*>(item.Lock);
    return lock && lock->TypedData().FinishAt.has_value() && lock->SecondLeft() <= 0;
}

// A producer that can give nothing now: every producer ability it has is empty.
bool ProducerCannotGive(const Item& item)
{
    // Without this guard an item with no producer ability would pass the test below, where a
    // missing ability counts as empty.
    if (!item.IsProducer())
        return false;
    return (!item.IsActiveProducer() || !item.ActiveProducerHasCharge())
        && (!item.IsPassiveProducer() || !item.PassiveProducerHasCharge());
}

} // namespace

void BoardItemPresenter::Initialize(const ItemCollectionConfig& itemCollection, BoardPresenter& boardPresenter,
    BoardLogic& boardLogic, BoardObjectPresenter::Factory boardObjectFactory,
    BoardItemProducerIconPresenter::Factory producerIconFactory)
{
    itemCollection_ = &itemCollection;
    boardPresenter_ = &boardPresenter;
    boardLogic_ = &boardLogic;
    boardObjectFactory_ = std::move(boardObjectFactory);
    producerIconFactory_ = std::move(producerIconFactory);
    animation_ = GetComponent<engine::Animation>();
    // Pooled presenters keep their clips: loaded here, a hint later allocates nothing.
    if (animation_)
        for (const auto* hint : { &mergeHintAnimation, &producerHintAnimation, &collectableHintAnimation })
            AnimationExtensions::LoadAnimationClip(*animation_, *hint);
}

// The cause picks the entry clip, the sound and the point the view flies in from; a null or
// unlisted cause gives the plain spawn clip in place. Fields from an earlier use of this pooled
// view are set again here, before the new item's overlays are made.
void BoardItemPresenter::OnSpawned(std::shared_ptr<Item> item, const Item::Event* cause, engine::Transform& parent,
    BoardSlot& slot, engine::Vector2 size, Pool& pool)
{
    pool_ = &pool;
    item_ = std::move(item);
    slot_ = &slot;
    dragging_ = false;
    GetTransform().SetParent(&parent, true);
    GetTransform().SetLocalScale({ 1, 1, 1 });
    if (effectsContainer)
        effectsContainer->SetLocalScale({ 1, 1, 1 });

    const auto* visual = itemCollection_->GetItemVisual(item_->Id());
    icon->sprite = visual ? visual->Sprite : nullptr;
    if (icon->sprite && (size.x != 0 || size.y != 0)) {
        // Keeps a sprite's size relative to the base sprite: with a base of 100, a sprite 150 wide
        // has factor 1.5, so a size of 80 becomes 120. The width sets the factor for both axes.
        const float factor = icon->sprite->rect.width / static_cast<float>(itemCollection_->BaseItemSpriteSize);
        icon->drawMode = engine::SpriteRenderer::DrawMode::Sliced;
        icon->size = { std::nearbyint(size.x * factor), std::nearbyint(size.y * factor) };
    } else {
        icon->drawMode = engine::SpriteRenderer::DrawMode::Simple;
    }

    std::shared_ptr<engine::AnimationClip> appearance = spawnAnimation;
    flyFrom_.reset();
    if (const auto* produced = dynamic_cast<const Item::SpawnedFromProducer*>(cause)) {
        appearance = spawnFromProducerAnimation;
        flyFrom_ = boardPresenter_->GetSlotPosition(produced->ProducerCoordinates);
        // A tap after merges starts the merge chime from its first note again.
        if (spawnFromMerge)
            spawnFromMerge->ResetIndex();
        if (spawnFromProducer)
            spawnFromProducer->Play();
    } else if (const auto* swapped = dynamic_cast<const Item::MovedBySwap*>(cause)) {
        // A swapped item keeps the default spawn clip; just its starting point differs.
        flyFrom_ = boardPresenter_->GetSlotPosition(swapped->PreviousCoordinates);
    } else if (dynamic_cast<const Item::SpawnedFromMerge*>(cause)) {
        appearance = spawnFromMergeAnimation;
        if (spawnFromMerge)
            spawnFromMerge->Play();
    } else if (const auto* dropped = dynamic_cast<const Item::SpawnedFromDroppedOntoBoard*>(cause)) {
        flyFrom_ = dropped->EndDragPosition;
    } else if (const auto* stacked = dynamic_cast<const Item::SpawnedFromItemStack*>(cause)) {
        flyFrom_ = stacked->StackPosition;
    } else if (dynamic_cast<const Item::SpawnedFromItemTransforming*>(cause)) {
        appearance = spawnFromTransform;
    }

    // The start is written as a world position and read back as a local one, relative to the slot.
    // Update then needs no target: shrinking that offset to zero brings the view to the slot's
    // origin.
    if (flyFrom_) {
        icon->sortingOrder = boardPresenter_->SortingBase() + BoardPresenter::ItemOrder;
        GetTransform().SetPosition({ flyFrom_->x, flyFrom_->y, 0 });
        flyFrom_ = GetTransform().LocalPosition();
        flyElapsed_ = 0;
    } else {
        GetTransform().SetLocalPosition({});
    }

    // Set before the calls below, because RestoreSorting and IdleAnimation both read isLocked_.
    isLocked_ = item_->IsImmovable();
    icon->color = isLocked_ ? lockedTint : engine::Color::White();
    RestoreSorting();

    // An immovable item gets no listener, bubble, ring or glow; it keeps its tint and the normal
    // idle clip.
    if (!isLocked_) {
        // One subscription is held, for the first ability found in this order. The flag the event
        // passes is ignored, as the handler reads the item's state afresh.
        if (auto* active = dynamic_cast<ItemActiveProducerAbility*>(item_->ActiveProducer))
            producerListener_ = active->Rechargeable().ChargingChanged.Subscribe(
                [this](bool) { OnProducerChargedOrChestUnlocked(); });
        else if (auto* passive = dynamic_cast<ItemPassiveProducerAbility*>(item_->PassiveProducer))
            producerListener_ = passive->Rechargeable().HasChargeChanged.Subscribe(
                [this](bool) { OnProducerChargedOrChestUnlocked(); });
        else if (auto* lock = dynamic_cast<ItemLockAbility*>(item_->Lock))
            producerListener_ = lock->Unlocked.Subscribe([this](bool) { OnProducerChargedOrChestUnlocked(); });

        if (item_->IsBubble()) {
            if (auto* bubble = MakeOverlay(BoardObjectPresenter::Type::Bubble)) {
                bubbleInstance_ = bubble;
                bubble->Show(*effectsContainer);
            }
            // The icon alone shrinks, not the bubble, which sits in effectsContainer. The scale
            // must be put back to 1 before the view shows another item.
            iconContainer->SetLocalScale({ scaleInBubble, scaleInBubble, scaleInBubble });
        }
        RefreshProducerEffects();
    }

    // Has to precede the ActiveInHierarchy test below, which would otherwise see an object still
    // switched off.
    GetGameObject().SetActive(true);
    appearanceClip_ = appearance.get();
    const auto idle = IdleAnimation();
    idleClip_ = idle.get();
    if (animation_) {
        animation_->Stop();
        // The idle clip is queued, not played, so that the entry clip runs to its end first.
        if (appearance)
            AnimationExtensions::PlayAnimationClip(*animation_, appearance);
        if (idle)
            AnimationExtensions::QueueAnimationClip(*animation_, idle);
    }
    // Makes Update watch for the end of the entry clip. Under an inactive parent the flag stays
    // false.
    waitingForAppearance_ = GetGameObject().ActiveInHierarchy();
}

void BoardItemPresenter::Update()
{
    if (flyFrom_) {
        flyElapsed_ += engine::FrameLoop::Current().GetClock().DeltaTime();
        const float t = std::min(1.0f, flyElapsed_ / ArrivalSeconds);
        const float eased = EaseOutQuart(t);
        // The offset left is the start times 1 - eased. After 0.25 s of the 0.5 s flight, t is 0.5
        // and a sixteenth of the way remains.
        GetTransform().SetLocalPosition(*flyFrom_ * (1 - eased));
        if (t >= 1)
            flyFrom_.reset();
    }
    // A missing animation or entry clip counts as finished, so the sorting is restored on the next
    // update instead of being waited for without end.
    if (waitingForAppearance_ && !(animation_ && appearanceClip_ && animation_->IsPlaying(appearanceClip_->name))) {
        waitingForAppearance_ = false;
        RestoreSorting();
    }
}

void BoardItemPresenter::RestoreSorting()
{
    // A dragged view must stay above the others, so an arrival that ends during a drag may not
    // lower it. StopDragging calls this again after clearing the flag.
    if (dragging_)
        return;
    icon->sortingOrder
        = boardPresenter_->SortingBase() + (isLocked_ ? sortingOrderIfLocked : BoardPresenter::ItemOrder);
}

// Works out the resting clip from the item's present state, so callers ask anew after each change.
// The first matching kind wins, with an active producer ahead of a passive one and a chest last.
// The result can be null when the template leaves a clip unset, which is why callers test it.
std::shared_ptr<engine::AnimationClip> BoardItemPresenter::IdleAnimation() const
{
    if (!item_ || isLocked_)
        return normalIdleAnimation;
    if (item_->IsActiveProducer())
        return item_->IsActiveProducerCharging() ? producerIdleChargingAnimation : producerIdleChargedAnimation;
    if (item_->IsPassiveProducer())
        return item_->PassiveProducerHasCharge() ? producerIdleChargedAnimation : producerIdleChargingAnimation;
    if (item_->IsChest())
        return ChestCountdownStarted(*item_) ? chestIdleOpeningCountdownAnimation : chestIdleUnopenedAnimation;
    return normalIdleAnimation;
}

// Brings the ring, glow and message in line with the item. It can be called repeatedly: an overlay
// already there is kept, one missing is made and one no longer due is destroyed. It dereferences
// item_, so an item must be bound.
void BoardItemPresenter::RefreshProducerEffects()
{
    const bool hasRing
        = !item_->IsBubble() && (item_->IsActiveProducer() || item_->IsPassiveProducer() || item_->IsChest());
    if (!hasRing) {
        if (auto* ring = producerIconInstance_.Get())
            engine::Destroy(ring->GetGameObject());
        producerIconInstance_.Reset();
    } else if (!producerIconInstance_ && producerIconFactory_) {
        // The type is fixed when the ring is made; later charge changes are read by the ring
        // itself.
        const auto type = item_->IsActiveProducer() ? BoardItemProducerIconPresenter::Type::ActiveProducerIcon
            : item_->IsPassiveProducer()            ? BoardItemProducerIconPresenter::Type::PassiveProducerIcon
                                                    : BoardItemProducerIconPresenter::Type::ChestIcon;
        producerIconInstance_ = producerIconFactory_(type, *item_, *effectsContainer);
    }

    // The glow means there is something to take now. For a chest that is a countdown that has run
    // out, so a chest whose countdown was never started does not glow.
    const bool ready = (item_->IsActiveProducer() && !item_->IsActiveProducerCharging())
        || (item_->IsPassiveProducer() && item_->PassiveProducerHasCharge()) || ChestCountdownComplete(*item_);
    if (ready && !producerGlowInstance_) {
        if (auto* glow = MakeOverlay(BoardObjectPresenter::Type::ProducerGlowEffect)) {
            producerGlowInstance_ = glow;
            glow->Show(*effectsContainer);
        }
    } else if (!ready && producerGlowInstance_) {
        engine::Destroy(producerGlowInstance_->GetGameObject());
        producerGlowInstance_.Reset();
    }
    // The message was chosen for the state before this change, for example a cooldown that has
    // just ended, so it is dropped.
    if (auto* message = messageInstance_.Get())
        engine::Destroy(message->GetGameObject());
    messageInstance_.Reset();
}

// Replaces whatever clip is playing, an unfinished entry clip included, with the idle look for the
// new state, then updates the overlays.
void BoardItemPresenter::OnProducerChargedOrChestUnlocked()
{
    const auto idle = IdleAnimation();
    idleClip_ = idle.get();
    if (animation_) {
        animation_->Stop();
        if (idle)
            AnimationExtensions::PlayAnimationClip(*animation_, idle);
    }
    RefreshProducerEffects();
}

// Null when no factory was given, so callers test the result before showing it.
BoardObjectPresenter* BoardItemPresenter::MakeOverlay(BoardObjectPresenter::Type type)
{
    return boardObjectFactory_ ? boardObjectFactory_(type) : nullptr;
}

// Frees the overlay from this view, which is about to return to the pool, so the fade can finish
// on its own. The world position is saved before the parent is removed and written back after,
// which keeps the overlay in place.
void BoardItemPresenter::DetachAndFade(BoardObjectPresenter& overlay)
{
    const auto position = overlay.GetTransform().Position();
    overlay.GetTransform().SetParent(nullptr, true);
    overlay.GetTransform().SetPosition(position);
    overlay.HideThenDestroy();
}

// A null cause fails each cast and leads straight to Dispose. Farewell effects must be detached
// before that call, as it clears the view.
void BoardItemPresenter::RemoveFromBoard(const Item::Event* cause)
{
    if (dynamic_cast<const Item::DestroyedByPlacedIntoInventory*>(cause)) {
        if (auto* effect = MakeOverlay(BoardObjectPresenter::Type::DroppedIntoInventoryEffect)) {
            effect->Show(*effectsContainer);
            DetachAndFade(*effect);
        }
    } else if (dynamic_cast<const Item::DestroyedByPoppingBubble*>(cause)) {
        iconContainer->SetLocalScale({ 1, 1, 1 });
        if (auto* bubble = bubbleInstance_.Get()) {
            DetachAndFade(*bubble);
            // The handle is emptied so that OnDespawned does not destroy the bubble while it
            // fades.
            bubbleInstance_.Reset();
        }
    } else if (dynamic_cast<const Item::SpawnedFromRemovedFromBubble*>(cause)) {
        iconContainer->SetLocalScale({ 1, 1, 1 });
    }
    Dispose();
}

void BoardItemPresenter::Dispose()
{
    // Copied first because OnDespawned clears pool_. The view is cleaned before the pool gets it,
    // and a second call finds no pool and does not return it twice.
    auto* pool = pool_;
    OnDespawned();
    if (pool)
        pool->Despawn(*this);
}

void BoardItemPresenter::OnDespawned()
{
    if (animation_)
        animation_->Stop();
    icon->sprite.reset();
    icon->color = engine::Color::White();
    iconContainer->SetLocalScale({ 1, 1, 1 });
    slot_ = nullptr;
    dragging_ = false;
    flyFrom_.reset();
    waitingForAppearance_ = false;
    if (auto* bubble = bubbleInstance_.Get())
        engine::Destroy(bubble->GetGameObject());
    bubbleInstance_.Reset();
    // The callback captures this view, which lives on in the pool. Left subscribed, a later event
    // of the old item would reach RefreshProducerEffects with item_ empty or already another item.
    producerListener_.Reset();
    // The ring holds a plain pointer to the item, so it is dealt with before item_ lets go of its
    // share.
    if (auto* ring = producerIconInstance_.Get())
        engine::Destroy(ring->GetGameObject());
    producerIconInstance_.Reset();
    if (auto* glow = producerGlowInstance_.Get())
        engine::Destroy(glow->GetGameObject());
    producerGlowInstance_.Reset();
    item_.reset();
    pool_ = nullptr;
}

// While dragging_ is set, RestoreSorting and both hint calls do nothing, so neither the drag order
// nor the drag clips are overridden by them.
void BoardItemPresenter::StartDragging()
{
    dragging_ = true;
    icon->sortingOrder = boardPresenter_->SortingBase() + BoardPresenter::DragOrder;
    if (animation_) {
        animation_->Stop();
        if (pickUpAnimation)
            AnimationExtensions::PlayAnimationClip(*animation_, pickUpAnimation);
        if (draggingAnimation)
            AnimationExtensions::QueueAnimationClip(*animation_, draggingAnimation);
    }
    if (auto* message = messageInstance_.Get())
        engine::Destroy(message->GetGameObject());
    messageInstance_.Reset();
}

void BoardItemPresenter::StopDragging()
{
    // Cleared before RestoreSorting, which returns early while the flag is set and would leave the
    // icon at the drag order.
    dragging_ = false;
    RestoreSorting();
    const auto idle = IdleAnimation();
    if (animation_) {
        animation_->Stop();
        if (idle)
            AnimationExtensions::PlayAnimationClip(*animation_, idle);
    }
}

// Ignored without an item, during a drag or while the object is inactive. If the template has no
// clip for this kind of hint, the current look plays on.
void BoardItemPresenter::Hint(const HintData& data)
{
    if (!item_ || dragging_ || !animation_ || !GetGameObject().ActiveInHierarchy())
        return;
    const auto& clip = dynamic_cast<const HintDataProducerItem*>(&data) ? producerHintAnimation
        : dynamic_cast<const HintDataCollectableItem*>(&data)           ? collectableHintAnimation
                                                                        : mergeHintAnimation;
    if (!clip)
        return;
    // The idle looks loop for ever, so the pulse takes over and the idle look follows it.
    AnimationExtensions::PlayAnimationClip(*animation_, clip);
    // Remembered so that StopHint can tell a running hint from other clips.
    hintClip_ = clip.get();
    if (const auto idle = IdleAnimation())
        AnimationExtensions::QueueAnimationClip(*animation_, idle);
}

void BoardItemPresenter::StopHint(const HintData&)
{
    // An empty name also covers a missing animation_, so the call below needs no test of its own.
    // When the pulse has already given way to another clip, that clip is left alone.
    if (dragging_ || PlayingHintClip().empty())
        return;
    animation_->Stop();
    if (const auto idle = IdleAnimation())
        AnimationExtensions::PlayAnimationClip(*animation_, idle);
}

std::string_view BoardItemPresenter::PlayingHintClip() const
{
    if (!animation_ || !hintClip_ || !animation_->IsPlaying(hintClip_->name))
        return {};
    // The view points into the clip's own name and is valid only as long as that clip.
    return hintClip_->name;
}

// Answers a tap with a clip, a sound and, where the item can't give anything, a message that says
// why. It changes nothing in the item itself.
void BoardItemPresenter::OnClick()
{
    if (!item_ || isLocked_)
        return;
    if (animation_ && tapAnimation) {
        AnimationExtensions::PlayAnimationClip(*animation_, tapAnimation);
        if (const auto idle = IdleAnimation())
            AnimationExtensions::QueueAnimationClip(*animation_, idle);
    }
    if (item_->IsCollectable() && clickedOnCollectable)
        clickedOnCollectable->Play();
    // One empty ability is enough for the sound, while the cooldown message needs all of them
    // empty. With the active store empty and the passive one charged, the sound plays but that
    // message does not appear.
    const bool recharging = (item_->IsActiveProducer() && !item_->ActiveProducerHasCharge())
        || (item_->IsPassiveProducer() && !item_->PassiveProducerHasCharge());
    if (recharging && clickedOnChargingProducer)
        clickedOnChargingProducer->Play();
    std::optional<BoardObjectPresenter::Type> kind;
    const bool openedChest = item_->IsChest() && dynamic_cast<const ItemLockAbility*>(item_->Lock)->IsOpened();
    // The first reason that holds wins: an empty producer reports its cooldown even when the board
    // is full too. An unopened chest with no countdown gets no message.
    if (ProducerCannotGive(*item_))
        kind = BoardObjectPresenter::Type::ProducerInCooldownMessage;
    else if (item_->IsChest() && !openedChest && ChestCountdownStarted(*item_))
        kind = BoardObjectPresenter::Type::ChestIsOpeningMessage;
    else if ((item_->IsGiftBag() || item_->IsProducer() || openedChest) && boardLogic_->GetFreeCells().empty())
        kind = BoardObjectPresenter::Type::GridIsFullMessage;
    if (!kind)
        return;
    // Repeated taps for the same reason reuse the message still on screen; a different reason
    // replaces it.
    if (!messageInstance_ || messageInstance_->ObjectType != *kind) {
        if (auto* old = messageInstance_.Get())
            engine::Destroy(old->GetGameObject());
        messageInstance_ = MakeOverlay(*kind);
    }
    if (auto* message = messageInstance_.Get())
        message->ShowThenHide(*effectsContainer);
}

} // namespace lumvale
