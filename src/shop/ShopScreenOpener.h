#pragma once

#include "shop/ShopScreen.h"

namespace lumvale {

class INavigation;

// The one way into the shop: the design the remote switch "shop_view_revamp" asks for.
class ShopScreenOpener {
public:
    explicit ShopScreenOpener(INavigation& navigation)
        : navigation_(navigation)
    { }
    ShopScreen* OpenShopScreen(ShopScreen::Intent intent);

private:
    INavigation& navigation_;
};

} // namespace lumvale
