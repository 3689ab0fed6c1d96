#pragma once

namespace lumvale {

// Screens of later subsystems that the top bar opens; the composition root implements it over
// the navigation.
class IHudScreens {
public:
    virtual ~IHudScreens() = default;
    virtual void OpenSettings() = 0;
};

} // namespace lumvale
