#pragma once

#include "hud/IHudScreens.h"

namespace lumvale {

class INavigation;

// The top bar's way to the screens above the HUD, over the scene's navigation.
class HudScreens final : public IHudScreens {
public:
    explicit HudScreens(INavigation& navigation)
        : navigation_(navigation)
    { }

    void OpenSettings() override;

private:
    INavigation& navigation_;
};

} // namespace lumvale
