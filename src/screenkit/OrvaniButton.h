#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace lumvale {

// The kit's button: the engine's button that also tells its look's animation about presses, the
// finger sliding off and back, interactable changes and state clearing.
class OrvaniButton : public engine::Button {
public:
    engine::UIEvent<bool> onSetInteractable;
    engine::UIEvent<bool> onFingerMoveOutWhilePressed;
    engine::UIEvent<> onPointerUp;
    engine::UIEvent<> onPointerDown;
    engine::UIEvent<> onClearState;

    bool FingerMovedOutWhilePressed() const { return fingerMovedOutWhilePressed_; }

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;

protected:
    void DoStateTransition(SelectionState state, bool instant) override;
    void InstantClearState() override;

private:
    bool previouslyEnabled_ = false;
    bool pressed_ = false;
    bool fingerMovedOutWhilePressed_ = false;
};

} // namespace lumvale
