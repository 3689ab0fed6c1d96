#pragma once

namespace lumvale {

class CarouselOrderRibbonPresenter;
class INavigation;
class MainScreen;
class PostcardAlbum;
class ScreenHUD;

// Lookups the hint watchers share.
namespace HintSearches {

// The lowest game screen of the stack, on top or not.
ScreenHUD* FirstGameScreen(const INavigation& navigation);
MainScreen* FirstMainScreen(const INavigation& navigation);
// The ribbon of the first current order, in carousel order, whose current task is ready.
CarouselOrderRibbonPresenter* FindReadyOrderRibbon(const INavigation& navigation, const PostcardAlbum& album);

} // namespace HintSearches

} // namespace lumvale
