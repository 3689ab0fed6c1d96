#pragma once

#include <memory>
#include <vector>

namespace lumvale {

class CarouselOrderRibbonPresenter;
class INavigation;
class MainScreen;
class Order;
class PostcardAlbum;
class ScreenHUD;

// Lookups the hint watchers share.
namespace HintSearches {

// The lowest game screen of the stack, on top or not.
ScreenHUD* FirstGameScreen(const INavigation& navigation);
MainScreen* FirstMainScreen(const INavigation& navigation);
// The ribbon of the first current order, in carousel order, whose current task is ready. The
// orders are listed in the caller's buffer, left empty with its room kept for the next search.
CarouselOrderRibbonPresenter* FindReadyOrderRibbon(
    const INavigation& navigation, const PostcardAlbum& album, std::vector<std::shared_ptr<Order>>& orders);

} // namespace HintSearches

} // namespace lumvale
