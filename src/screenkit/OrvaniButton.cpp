/*
 * Turns the base button's transitions and pointer calls into events, using pressed_ to tell a
 * finger sliding off a held button from an ordinary highlight.
 */
#include "screenkit/OrvaniButton.h"

namespace lumvale {

void OrvaniButton::DoStateTransition(SelectionState state, bool instant)
{
    Button::DoStateTransition(state, instant);
    if (state == SelectionState::Disabled) {
        previouslyEnabled_ = false;
        // Raised on every transition to Disabled, while true is raised only if the last transition
        // was to Disabled or there was none.
        onSetInteractable.Invoke(false);
    } else {
        if (!previouslyEnabled_) {
            previouslyEnabled_ = true;
            onSetInteractable.Invoke(true);
        }
        // The moved-out flag keeps a repeated highlight during one press from raising the event
        // again.
        if (state == SelectionState::Highlighted && pressed_ && !fingerMovedOutWhilePressed_) {
            onFingerMoveOutWhilePressed.Invoke(true);
            fingerMovedOutWhilePressed_ = true;
        }
    }
    if (state == SelectionState::Pressed && pressed_) {
        onFingerMoveOutWhilePressed.Invoke(false);
        fingerMovedOutWhilePressed_ = false;
    }
}

void OrvaniButton::OnPointerDown(engine::PointerEventData& data)
{
    Button::OnPointerDown(data);
    onPointerDown.Invoke();
    // Set after the base call, so a transition made inside that call still sees the earlier value.
    pressed_ = true;
}

void OrvaniButton::OnPointerUp(engine::PointerEventData& data)
{
    Button::OnPointerUp(data);
    onPointerUp.Invoke();
    pressed_ = false;
    fingerMovedOutWhilePressed_ = false;
}

void OrvaniButton::InstantClearState()
{
    Button::InstantClearState();
    onClearState.Invoke();
}

} // namespace lumvale
