#pragma once

namespace lumvale {

// The order matcher as the board sees it: asked to match the orders again after a change.
class IOrderMatcher {
public:
    virtual ~IOrderMatcher() = default;

    virtual void Validate() = 0;
};

} // namespace lumvale
