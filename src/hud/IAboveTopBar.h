#pragma once

namespace lumvale {

// A screen that tells whether it is drawn above the top bar.
class IAboveTopBar {
public:
    virtual ~IAboveTopBar() = default;
    virtual bool AboveTopBar() const = 0;
};

} // namespace lumvale
