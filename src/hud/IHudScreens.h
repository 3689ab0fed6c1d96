#pragma once

namespace lumvale {

// Screens of later subsystems that the top and bottom bars open; the composition root implements
// it over the navigation.
class IHudScreens {
public:
    virtual ~IHudScreens() = default;
    virtual void OpenSettings() = 0;
    virtual void OpenAlbum() = 0;
};

} // namespace lumvale
