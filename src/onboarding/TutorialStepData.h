#pragma once

#include "onboarding/TutorialPointer.h"

#include <memory>
#include <optional>
#include <string>

namespace lumvale {

// What the overlay shows for one step; made fresh for each step.
struct TutorialStepData {
    // The UI target of the step, or none when the step points at the board.
    std::optional<std::string> TutorialObjectId;
    // Empty or none hides the text box.
    std::optional<std::string> Text;
    // The text box's height as a fraction of the overlay's, from the bottom; 0 is the default.
    float TextAnchor = 0;
    std::shared_ptr<const TutorialPointer> Pointer;
};

} // namespace lumvale
