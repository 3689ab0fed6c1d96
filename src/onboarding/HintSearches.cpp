/*
 * Finds screens by their type in the navigation stack, and builds on that to find the ribbon of an
 * order that is ready.
 */
#include "onboarding/HintSearches.h"

#include "hud/MainScreen.h"
#include "hud/ScreenHUD.h"
#include "progression/Order.h"
#include "progression/PostcardAlbum.h"
#include "screenkit/INavigation.h"

namespace lumvale::HintSearches {

namespace {

// Walks from the front of the stack, so with two matches the lower one is returned; null when none
// matches.
template <class T> T* FirstInStack(const INavigation& navigation)
{
    for (const auto& screen : navigation.Stack())
        if (auto* found = dynamic_cast<T*>(screen.Get()))
            return found;
    return nullptr;
}

} // namespace

ScreenHUD* FirstGameScreen(const INavigation& navigation)
{
    return FirstInStack<ScreenHUD>(navigation);
}

MainScreen* FirstMainScreen(const INavigation& navigation)
{
    return FirstInStack<MainScreen>(navigation);
}

CarouselOrderRibbonPresenter* FindReadyOrderRibbon(
    const INavigation& navigation, const PostcardAlbum& album, std::vector<std::shared_ptr<Order>>& orders)
{
    auto* screen = FirstGameScreen(navigation);
    if (!screen)
        return nullptr;
    album.GetCurrentOrderedOrders(orders);
    CarouselOrderRibbonPresenter* found = nullptr;
    for (const auto& order : orders) {
        if (!order || order->AllTasksCompleted() || !order->CurrentTask().IsReady())
            continue;
        // A ready order for which the screen gives no ribbon is passed over, and the search goes
        // on.
        if ((found = screen->GetOrderReadyHintable(*order)))
            break;
    }
    // Also releases the shared orders, so the caller's buffer does not keep them alive.
    orders.clear();
    return found;
}

} // namespace lumvale::HintSearches
