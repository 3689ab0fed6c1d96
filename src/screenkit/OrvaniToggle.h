#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace lumvale {

// The kit's toggle: the engine's toggle that tells its look's animation when it shows as enabled
// or disabled.
class OrvaniToggle : public engine::Toggle {
public:
    engine::UIEvent<bool> onSetInteractable;

protected:
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    bool previouslyEnabled_ = false;
};

} // namespace lumvale
