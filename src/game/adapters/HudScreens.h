#pragma once

#include "hud/IHudScreens.h"
#include "postcards/IAlbumOpener.h"

namespace lumvale {

class INavigation;

// The bars' and the lobby's way to the screens above the HUD, over the scene's navigation.
class HudScreens final : public IHudScreens, public IAlbumOpener {
public:
    explicit HudScreens(INavigation& navigation)
        : navigation_(navigation)
    { }

    void OpenSettings() override;
    void OpenAlbum() override;

private:
    INavigation& navigation_;
};

} // namespace lumvale
