#pragma once

namespace lumvale {

// Carried by the game's root screen (MainScreen), so the navigation host can tell it from the
// screens above it without depending on it.
class IMainScreen {
public:
    virtual ~IMainScreen() = default;
};

} // namespace lumvale
