#pragma once

#include "shop/ShopBundlePresenter.h"
#include "shop/ShopItemPresenter.h"

#include <string>

namespace lumvale {

class INavigation;
class Shop;

// One design's tile templates and the factories made from them. Both designs' records are made
// once and handed to either shop screen.
struct ShopScreenHelper {
    ShopScreenType Type = ShopScreenType::New;
    ShopItemCollectionPresenter::Factory ShopItemCollectionPresenterFactory;
    ShopItemPresenter::Factory ShopItemPresenterFactory;
    ShopBundlePresenter::Factory ShopBundlePresenterFactory;
    ShopBundleItemPresenter::Factory ShopBundleItemPresenterFactory;
    ShopBundlePlusIconPresenter::Factory ShopBundlePlusIconFactory;

    static const char* DesignName(ShopScreenType type) { return type == ShopScreenType::Old ? "Old" : "New"; }
    // The factories over the templates of that design ("Old": a warm card, one column of wide
    // tiles; "New": light cards in a grid).
    // icons and itemRegistry give the tiles their item pictures and info buttons.
    static ShopScreenHelper Make(ShopScreenType type, const ItemCatalog& itemCatalog, const engine::Clock& clock,
        const Shop& shop, const UIItemPresenter::Services& icons = {}, ItemRegistry* itemRegistry = nullptr);
};

} // namespace lumvale
