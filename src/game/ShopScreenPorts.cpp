/*
 * Routes the shop calls to the navigation, each guarded so that a null pointer makes it do
 * nothing.
 */
#include "game/ShopScreenPorts.h"

#include "screenkit/INavigation.h"
#include "shop/ScreenPopupBuyEnergy.h"
#include "shop/ShopRewardScreen.h"

namespace lumvale {

ShopScreenPorts::ShopScreenPorts(IItemScreens& others, INavigation* navigation)
    : others_(others)
    , navigation_(navigation)
{
    // The opener needs a navigation object, so it is built only when there is one; otherwise
    // opener_ stays empty and OpenShopScreen returns without opening anything.
    if (navigation_)
        opener_.emplace(*navigation_);
}

void ShopScreenPorts::OpenShopScreen(const ShopIntent& intent)
{
    if (opener_)
        opener_->OpenShopScreen(
            ShopScreen::Intent(intent.Resource, intent.ArgumentValue, intent.SourceScreen, intent.Button));
}

void ShopScreenPorts::ShowBuyEnergyPopup()
{
    if (navigation_)
        navigation_->Push<ScreenPopupBuyEnergy>(true);
}

void ShopScreenPorts::PushShopRewardScreen(const RewardConfig& reward)
{
    if (navigation_)
        navigation_->Push<ShopRewardScreen>(ShopRewardScreen::Intent { reward }, true);
}

} // namespace lumvale
