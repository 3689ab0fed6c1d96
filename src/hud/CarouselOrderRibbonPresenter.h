#pragma once

#include "hud/CarouselOrderRibbonSocketPresenter.h"
#include "hud/IHintable.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/PointerEvents.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Animation;
class AnimationClip;
class GameObject;
class Label;
class RectTransform;
class ScrollRect;
class Transform;
} // namespace engine

namespace lumvale {

class ItemCollectionConfig;
class Order;
class OrderTask;
class OrvaniButton;

// The strip of one order's current task in a carousel group: a socket per required item, the task
// counter, and the ready state in which the player pulls the ribbon down (or presses Complete) to
// hand the items over. Vertical pull distances are canvas units, negative downwards.
class CarouselOrderRibbonPresenter final : public engine::Component,
                                           public engine::IBeginDragHandler,
                                           public engine::IDragHandler,
                                           public engine::IEndDragHandler,
                                           public IHintable {
public:
    enum class State : std::int32_t { Normal = 0, ReadyForCollection = 1 };

    struct Settings {
        float dragTargetDistance = -250;
        float maximumDragDistance = -250;
        float bounceBackDuration = 0.75f;
        float animationDelay = 0.1f;
        float closeDuration = 0.25f;

        // A target beyond the clamp could never be reached: that is a content error.
        void Validate() const;
    };

    static CarouselOrderRibbonPresenter& Create(std::shared_ptr<Order> order, engine::Transform& parent,
        std::int32_t index, engine::ScrollRect* scrollView, const ItemCollectionConfig& collection,
        const Settings& settings);

    const std::shared_ptr<lumvale::Order>& Order() const { return order_; }
    lumvale::OrderTask& OrderTask() const { return *task_; }
    State CurrentState() const { return currentState_; }
    bool IsInteractable() const { return isInteractable_; }
    bool CloseAnimationComplete() const { return closeAnimationComplete_; }
    bool IsClosing() const { return closing_; }
    float DragElapsedDistance() const { return dragElapsedDistance_; }
    float BottomOffset() const;
    const std::vector<CarouselOrderRibbonSocketPresenter*>& Sockets() const { return sockets_; }
    const CarouselOrderRibbonSocketPresenter* FindSocket(const std::string& itemId) const;
    OrvaniButton& CompleteButton() const { return *completeButton_; }
    // How many times the release-incomplete look played.
    std::int32_t ReleaseIncompleteCount() const { return releaseIncompleteCount_; }

    engine::Event<lumvale::Order&> PlayerPulledCompletedOrderRibbon;

    void SetInteractable(bool interactable) { isInteractable_ = interactable; }
    void OnClickComplete();
    // Closes once the sockets are done, then destroys the ribbon; awaitBoardItems when the task
    // was pulled, so that the task's board items are flying here.
    void CloseThenDestroy(bool awaitBoardItems);

    // Wobbles the Complete button while the current task is ready.
    void Hint(const HintData& data) override;
    void StopHint(const HintData&) override { }

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    void Update() override;

private:
    void OnOrderStateChanged();
    void SetState(State state);
    void SetBottomOffset(float offset);

    std::shared_ptr<lumvale::Order> order_;
    lumvale::OrderTask* task_ = nullptr;
    Settings settings_;
    engine::Handle<engine::ScrollRect> scrollView_;
    engine::RectTransform* stretchyContainer_ = nullptr;
    engine::GameObject* completeButtonContainer_ = nullptr;
    OrvaniButton* completeButton_ = nullptr;
    engine::Animation* hintAnimation_ = nullptr;
    std::shared_ptr<engine::AnimationClip> hintClip_;
    std::vector<CarouselOrderRibbonSocketPresenter*> sockets_;
    State currentState_ = State::Normal;
    bool isInteractable_ = true;
    bool opened_ = false;
    float openAt_ = 0;
    float elapsed_ = 0;
    float dragElapsedDistance_ = 0;
    float originalBottomPadding_ = 0;
    // The elastic bounce-back: its start and time, negative while none runs.
    float bounceFrom_ = 0;
    float bounceElapsed_ = -1;
    bool closing_ = false;
    bool closeAnimationComplete_ = false;
    float closeElapsed_ = 0;
    std::int32_t releaseIncompleteCount_ = 0;
    engine::Subscription stateChanged_;
};

} // namespace lumvale
