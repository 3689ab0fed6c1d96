#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/VectorMath.h"

#include <cstdint>
#include <string>

namespace engine {
class Image;
class Label;
class Transform;
} // namespace engine

namespace lumvale {

class ItemCollectionConfig;
class OrderTask;
struct RequiredItemConfig;

// One required item of a ribbon: its icon and quantity, its match state, and the point the task's
// board items fly to.
class CarouselOrderRibbonSocketPresenter final : public engine::Component {
public:
    enum class State : std::int32_t { Normal = 0, ReadyForCollection = 1, PartialCompletion = 2 };

    static CarouselOrderRibbonSocketPresenter& Create(const RequiredItemConfig& item, engine::Transform& parent,
        std::int32_t ribbonIndex, std::int32_t socketIndex, OrderTask& task, const ItemCollectionConfig& collection);

    // The opening stagger in seconds.
    float ribbonDelay = 0.1f;
    float socketDelay = 0.05f;

    const std::string& ItemId() const { return itemId_; }
    State CurrentState() const { return currentState_; }
    bool IsOpening() const { return isOpening_; }
    // The state transition last shown, as (from, to); equal when none was shown.
    std::pair<State, State> LastShownChange() const { return lastShown_; }
    bool CloseAnimationComplete() const { return closeAnimationComplete_; }
    engine::Vector3 FlyingItemTarget() const;

    void SetState(State state);
    // Waits for the task's board items when they were sent to this ribbon; otherwise closes at once.
    void Close(bool awaitBoardItems);

    void Update() override;

private:
    void ShowChange();

    OrderTask* task_ = nullptr;
    std::string itemId_;
    engine::Image* icon_ = nullptr;
    State currentState_ = State::Normal;
    State previousState_ = State::Normal;
    std::pair<State, State> lastShown_ { State::Normal, State::Normal };
    bool isOpening_ = true;
    float openAt_ = 0;
    float elapsed_ = 0;
    bool closing_ = false;
    bool closeAnimationComplete_ = false;
    engine::Subscription flightComplete_;
};

} // namespace lumvale
