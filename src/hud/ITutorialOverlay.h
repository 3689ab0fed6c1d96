#pragma once

#include "screenkit/INavigation.h"
#include "screenkit/UIScreenWithoutIntent.h"

#include <algorithm>

namespace lumvale {

// The overlay a running lesson shows on; the HUD's screens keep the back key from taking the
// player out of a lesson while one is anywhere in the stack.
class ITutorialOverlay {
public:
    virtual ~ITutorialOverlay() = default;
};

inline bool IsTutorialOverlayOpen(const INavigation& navigation)
{
    const auto& stack = navigation.Stack();
    return std::any_of(stack.begin(), stack.end(),
        [](const INavigation::ScreenHandle& screen) { return dynamic_cast<const ITutorialOverlay*>(screen.Get()); });
}

} // namespace lumvale
