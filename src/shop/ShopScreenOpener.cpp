/*
 * Checks the switch at each opening and pushes ShopScreen2 when it is on, otherwise ShopScreen,
 * moving the intent along.
 */
#include "shop/ShopScreenOpener.h"

#include "screenkit/INavigation.h"
#include "shell/MergeRemoteConfig.h"

namespace lumvale {

ShopScreen* ShopScreenOpener::OpenShopScreen(ShopScreen::Intent intent)
{
    if (MergeRemoteConfig::ShopDesign())
        return navigation_.Push<ShopScreen2>(std::move(intent), true);
    return navigation_.Push<ShopScreen>(std::move(intent), true);
}

} // namespace lumvale
