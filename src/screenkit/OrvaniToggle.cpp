/*
 * Raises onSetInteractable with false on every transition to Disabled, but with true only on the
 * first enabled transition after that or at the start.
 */
#include "screenkit/OrvaniToggle.h"

namespace lumvale {

void OrvaniToggle::DoStateTransition(SelectionState state, bool instant)
{
    Toggle::DoStateTransition(state, instant);
    if (state == SelectionState::Disabled || !previouslyEnabled_) {
        previouslyEnabled_ = state != SelectionState::Disabled;
        onSetInteractable.Invoke(previouslyEnabled_);
    }
}

} // namespace lumvale
