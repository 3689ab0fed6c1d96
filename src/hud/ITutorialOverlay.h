#pragma once

namespace lumvale {

// The tutorial overlay screen, so that screens below the tutorials can tell it is on the stack.
class ITutorialOverlay {
public:
    virtual ~ITutorialOverlay() = default;
};

} // namespace lumvale
