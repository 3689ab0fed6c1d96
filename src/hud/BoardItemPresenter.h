#pragma once

#include "board/Item.h"
#include "hud/BoardItemProducerIconPresenter.h"
#include "hud/BoardObjectPresenter.h"
#include "hud/IHintable.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Event.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/ObjectPool.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Animation;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace lumvale {

class BoardLogic;
class BoardPresenter;
class BoardSlot;
class ItemCollectionConfig;
class SoundEffectPlayer;

// The view of one item on one cell, taken from a pool when the item arrives and returned when it
// leaves. Overlays are held by handle: a quick re-merge or a popped bubble never reaches a dead one.
class BoardItemPresenter final : public engine::Component, public IHintable {
public:
    using Pool = engine::ObjectPool<BoardItemPresenter>;

    std::int32_t sortingOrderIfLocked = -10;
    engine::SpriteRenderer* icon = nullptr;
    engine::Transform* iconContainer = nullptr;
    engine::Transform* effectsContainer = nullptr;
    engine::Color lockedTint = engine::Color::White();
    float scaleInBubble = 0.7f;
    std::shared_ptr<engine::AnimationClip> spawnAnimation;
    std::shared_ptr<engine::AnimationClip> spawnFromProducerAnimation;
    std::shared_ptr<engine::AnimationClip> spawnFromMergeAnimation;
    std::shared_ptr<engine::AnimationClip> spawnFromTransform;
    std::shared_ptr<engine::AnimationClip> normalIdleAnimation;
    std::shared_ptr<engine::AnimationClip> producerIdleChargedAnimation;
    std::shared_ptr<engine::AnimationClip> producerIdleChargingAnimation;
    std::shared_ptr<engine::AnimationClip> chestIdleUnopenedAnimation;
    std::shared_ptr<engine::AnimationClip> chestIdleOpeningCountdownAnimation;
    std::shared_ptr<engine::AnimationClip> pickUpAnimation;
    std::shared_ptr<engine::AnimationClip> draggingAnimation;
    std::shared_ptr<engine::AnimationClip> tapAnimation;
    std::shared_ptr<engine::AnimationClip> mergeHintAnimation;
    std::shared_ptr<engine::AnimationClip> producerHintAnimation;
    std::shared_ptr<engine::AnimationClip> collectableHintAnimation;
    SoundEffectPlayer* spawnFromMerge = nullptr;
    SoundEffectPlayer* spawnFromProducer = nullptr;
    SoundEffectPlayer* clickedOnChargingProducer = nullptr;
    SoundEffectPlayer* clickedOnCollectable = nullptr;

    void Initialize(const ItemCollectionConfig& itemCollection, BoardPresenter& boardPresenter, BoardLogic& boardLogic,
        BoardObjectPresenter::Factory boardObjectFactory, BoardItemProducerIconPresenter::Factory producerIconFactory);

    void OnSpawned(std::shared_ptr<Item> item, const Item::Event* cause, engine::Transform& parent, BoardSlot& slot,
        engine::Vector2 size, Pool& pool);
    void RemoveFromBoard(const Item::Event* cause);
    void Dispose();

    void StartDragging();
    void StopDragging();
    void OnClick();

    // A producer marker pulses the producer look, a collectable marker the collectable look, any
    // other the merge look; a dragged view keeps its drag look.
    void Hint(const HintData& data) override;
    void StopHint(const HintData& data) override;

    const std::shared_ptr<Item>& PresentedItem() const { return item_; }
    BoardSlot* Slot() const { return slot_; }
    bool IsDragging() const { return dragging_; }
    // The clip the view was last told to play or queue, for the views that follow it.
    std::string_view AppearanceClip() const { return appearanceClip_ ? appearanceClip_->name : std::string_view(); }
    std::string_view IdleClip() const { return idleClip_ ? idleClip_->name : std::string_view(); }
    // The hint clip that is playing now, if any.
    std::string_view PlayingHintClip() const;
    BoardObjectPresenter* Bubble() const { return bubbleInstance_.Get(); }
    BoardObjectPresenter* Glow() const { return producerGlowInstance_.Get(); }
    BoardObjectPresenter* Message() const { return messageInstance_.Get(); }
    BoardItemProducerIconPresenter* Ring() const { return producerIconInstance_.Get(); }

protected:
    void Update() override;

private:
    std::shared_ptr<engine::AnimationClip> IdleAnimation() const;
    void RefreshProducerEffects();
    void OnProducerChargedOrChestUnlocked();
    void RestoreSorting();
    void OnDespawned();
    BoardObjectPresenter* MakeOverlay(BoardObjectPresenter::Type type);
    static void DetachAndFade(BoardObjectPresenter& overlay);

    const ItemCollectionConfig* itemCollection_ = nullptr;
    BoardPresenter* boardPresenter_ = nullptr;
    BoardLogic* boardLogic_ = nullptr;
    BoardObjectPresenter::Factory boardObjectFactory_;
    BoardItemProducerIconPresenter::Factory producerIconFactory_;

    engine::Animation* animation_ = nullptr;
    Pool* pool_ = nullptr;
    std::shared_ptr<Item> item_;
    BoardSlot* slot_ = nullptr;
    bool isLocked_ = false;
    bool dragging_ = false;
    // Clips of the template's own fields, so naming them costs nothing.
    const engine::AnimationClip* appearanceClip_ = nullptr;
    const engine::AnimationClip* idleClip_ = nullptr;
    const engine::AnimationClip* hintClip_ = nullptr;
    std::optional<engine::Vector3> flyFrom_;
    float flyElapsed_ = 0;
    bool waitingForAppearance_ = false;

    engine::Handle<BoardItemProducerIconPresenter> producerIconInstance_;
    engine::Handle<BoardObjectPresenter> producerGlowInstance_;
    engine::Handle<BoardObjectPresenter> bubbleInstance_;
    engine::Handle<BoardObjectPresenter> messageInstance_;
    engine::Subscription producerListener_;
};

} // namespace lumvale
