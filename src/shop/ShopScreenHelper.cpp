/*
 * Builds the object trees of the shop's tiles and packs that work into factories, one set for each
 * design. Make picks a Look for the design and stores lambdas that do two steps in order: a Build
 * function creates the objects and attaches a presenter, then the presenter's Initialize is called
 * with the data. The collection and bundle factories carry copies of the smaller factories and
 * hand them to Initialize. No object is created until a factory is called.
 */
#include "shop/ShopScreenHelper.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/Theme.h"
#include "shop/Shop.h"
#include "shop/ShopWidgets.h"

namespace lumvale {

namespace {

using ShopWidgets::Container;
using ShopWidgets::Panel;
using ShopWidgets::Text;

// The colours and sizes that the builders vary by design; nearly all other measurements below are
// fixed numbers shared by both.
struct Look {
    engine::Color card;
    engine::Color tag;
    engine::Vector2 tile;
    // Applies to piggy bank and offer collections only; the others measure 1000 by 900 in both
    // designs.
    engine::Vector2 offerCollection;
};

Look LookOf(ShopScreenType type)
{
    // Every type other than Old falls through to the New look, the same rule as in DesignName.
    if (type == ShopScreenType::Old)
        return { Theme::Palette::Special(), Theme::Palette::Badge(), { 300, 420 }, { 480, 560 } };
    return { Theme::Palette::Card(), Theme::Palette::Offer(), { 300, 400 }, { 460, 520 } };
}

// Returns a tile whose fields point at its parts but which has no product yet, so Initialize must
// follow before it is of use.
ShopItemPresenter& BuildProductTile(
    const Look& look, ShopItemType type, ShopScreenType design, engine::Transform& parent)
{
    auto& root = Panel(parent, "ShopItem", look.tile, look.card);
    auto& tile = root.AddComponent<ShopItemPresenter>();
    auto& t = root.GetTransform();
    // Offsets count from the tile's centre, so h is the top edge and -h the bottom. At the New
    // height of 400, h is 200: the header sits at 160, the price button at -140 and the cooldown
    // at -80. The Old height of 420 gives 170, -150 and -90, which keeps the same distances from
    // the edges.
    const float h = look.tile.y / 2;
    tile.headerLabel = &Text(t, "Header", { 280, 50 }, { 20, h - 40 }, Theme::Type::Amount);
    tile.headerIconContainer = &Container(t, "HeaderIcon", { 56, 56 }, { -110, h - 40 }).GetTransform();
    tile.productImageContainer = &Container(t, "ProductImage", { 180, 180 }, { 0, 40 }).GetTransform();
    const auto price = ShopWidgets::PriceButton(t, { 240, 80 }, Theme::Type::Compact);
    ShopWidgets::Place(price.button->GetGameObject(), { 0, -h + 60 });
    tile.priceButton = price.button;
    tile.priceButtonContainer = &price.button->GetGameObject();
    tile.priceLabel = price.label;
    tile.priceIconContainer = price.iconContainer;
    // The capture binds to the presenter itself, not to the local name, so it stays valid after
    // this function returns. It needs the presenter to live as long as the button, which sits in
    // the presenter's own tree.
    price.button->onClick.AddListener([&tile] { tile.OnClicked(); });
    // Has the size and place of the price button, so that one can stand in for the other. Change
    // both together, or the tile will jump when they swap.
    tile.soldOutContainer = &Panel(t, "SoldOut", { 240, 80 }, Theme::Palette::Idle());
    ShopWidgets::Place(*tile.soldOutContainer, { 0, -h + 60 });
    Text(tile.soldOutContainer->GetTransform(), "Label", { 240, 80 }, {}, Theme::Type::Amount, "Sold out");
    tile.offerTagContainer = &Panel(t, "OfferTag", { 150, 44 }, look.tag);
    ShopWidgets::Place(*tile.offerTagContainer, { -70, h - 90 });
    tile.offerTagLabel = &Text(tile.offerTagContainer->GetTransform(), "Label", { 150, 44 }, {}, Theme::Type::Caption);
    tile.offerTagLabel->color = Theme::Palette::OnAction();
    tile.cooldownContainer = &Container(t, "Cooldown", { 280, 40 }, { 0, -h + 120 });
    tile.cooldownLabel = &Text(tile.cooldownContainer->GetTransform(), "Label", { 280, 40 }, {}, Theme::Type::Caption);
    tile.limitedStockContainer = &Panel(t, "Stock", { 110, 44 }, Theme::Palette::Stock());
    // A sticker over the picture's lower corner, clear of the item's info button at the upper one;
    // it takes no presses.
    ShopWidgets::Place(*tile.limitedStockContainer, { -65, -28 });
    tile.limitedStockContainer->GetComponent<engine::Image>()->raycastTarget = false;
    tile.limitedStockLabel
        = &Text(tile.limitedStockContainer->GetTransform(), "Label", { 110, 44 }, {}, Theme::Type::Caption);
    tile.limitedStockLabel->color = Theme::Palette::OnAction();
    // The new design counts down only on its timed offers.
    tile.showCountdown
        = design == ShopScreenType::Old || type == ShopItemType::PiggyBank || type == ShopItemType::Offer;
    return tile;
}

// Makes the frame, its header and an empty grid; the tiles are added later through the factory
// that Initialize receives.
ShopItemCollectionPresenter& BuildCollection(const Look& look, bool offer, engine::Transform& parent)
{
    const engine::Vector2 size = offer ? look.offerCollection : engine::Vector2 { 1000, 900 };
    auto& root = Container(parent, offer ? "OfferCollection" : "Collection", size);
    auto& collection = root.AddComponent<ShopItemCollectionPresenter>();
    // The header's top meets the frame's top edge. The items area is 70 shorter than the frame and
    // shifted down by 35, which puts its bottom on the frame's lower edge. At a height of 520 the
    // header spans 200 to 260 and the items -260 to 190, leaving a gap of 10.
    collection.headerLabel
        = &Text(root.GetTransform(), "Header", { size.x, 60 }, { 0, size.y / 2 - 30 }, Theme::Type::Counter);
    auto& items = Container(root.GetTransform(), "Items", { size.x, size.y - 70 }, { 0, -35 });
    // Three tiles of 300 with two gaps of 20 take 940 of the 1000 width. An offer frame, 460 or
    // 480 wide, has room for one column, since two would need 620.
    ShopWidgets::Grid(items, look.tile, { 20, 20 });
    collection.itemContainer = &items.GetTransform();
    return collection;
}

// Takes only the card colour from the look; the size is the same in both designs. The parts for
// every state of a bundle are created together, and this builder hides none of them.
ShopBundlePresenter& BuildBundle(const Look& look, engine::Transform& parent)
{
    auto& root = Panel(parent, "Bundle", { 960, 440 }, look.card);
    auto& bundle = root.AddComponent<ShopBundlePresenter>();
    auto& t = root.GetTransform();
    bundle.headerLabel = &Text(t, "Header", { 600, 60 }, { 0, 180 }, Theme::Type::Body);
    auto& images = Container(t, "Products", { 900, 180 }, { 0, 40 });
    // Three bundle items of 180, two plus signs of 50 between them and four gaps of 16 take 704 of
    // the 900 width.
    ShopWidgets::Row(images, 16);
    bundle.productImageContainer = &images.GetTransform();
    // Loading, price and sold out are all centred at -150, so they are alternatives for one spot
    // and would overlap if shown together.
    bundle.loadingContainer = &Container(t, "Loading", { 600, 80 }, { 0, -150 });
    Text(bundle.loadingContainer->GetTransform(), "Label", { 600, 80 }, {}, Theme::Type::Compact, "Loading...");
    const auto price = ShopWidgets::PriceButton(t, { 260, 90 }, Theme::Type::Label);
    ShopWidgets::Place(price.button->GetGameObject(), { 0, -150 });
    bundle.priceButton = price.button;
    bundle.priceButtonContainer = &price.button->GetGameObject();
    bundle.priceLabel = price.label;
    bundle.priceIconContainer = price.iconContainer;
    price.button->onClick.AddListener([&bundle] { bundle.OnClick(); });
    bundle.soldOutContainer = &Panel(t, "SoldOut", { 260, 90 }, Theme::Palette::Idle());
    ShopWidgets::Place(*bundle.soldOutContainer, { 0, -150 });
    Text(bundle.soldOutContainer->GetTransform(), "Label", { 260, 90 }, {}, Theme::Type::Compact, "Sold out");
    bundle.noConnectionContainer = &Container(t, "NoConnection", { 900, 300 });
    Text(bundle.noConnectionContainer->GetTransform(), "Label", { 900, 120 }, {}, Theme::Type::Label,
        "No internet connection");
    auto& retry
        = ControlTemplates::Button(bundle.noConnectionContainer->GetTransform(), "RetryButton", "Retry", { 260, 90 });
    ShopWidgets::Place(retry.GetGameObject(), { 0, -110 });
    // Retry only raises the presenter's event; the reloading is up to its listeners. The button is
    // a child of noConnectionContainer and so appears and disappears with it.
    retry.onClick.AddListener([&bundle] { bundle.RetryClicked.Invoke(); });
    bundle.cooldownContainer = &Container(t, "Cooldown", { 400, 50 }, { 300, 180 });
    bundle.cooldownHeader
        = &Text(bundle.cooldownContainer->GetTransform(), "Header", { 180, 50 }, { -90, 0 }, Theme::Type::Small);
    bundle.cooldownLabel
        = &Text(bundle.cooldownContainer->GetTransform(), "Label", { 180, 50 }, { 90, 0 }, Theme::Type::Small);
    return bundle;
}

// The four labels share one box at the lower edge, so they are alternatives too. Nothing is
// switched off here.
ShopBundleItemPresenter& BuildBundleItem(engine::Transform& parent)
{
    auto& root = Container(parent, "BundleItem", { 180, 180 });
    auto& entry = root.AddComponent<ShopBundleItemPresenter>();
    auto& t = root.GetTransform();
    entry.iconContainer = &Container(t, "Icon", { 120, 120 }, { 0, 25 }).GetTransform();
    entry.resourceIconContainer = &Container(t, "ResourceIcon", { 40, 40 }, { -60, -65 }).GetTransform();
    entry.resourceLabel = &Text(t, "ResourceLabel", { 180, 50 }, { 0, -65 }, Theme::Type::Small);
    entry.itemLabel = &Text(t, "ItemLabel", { 180, 50 }, { 0, -65 }, Theme::Type::Caption);
    entry.previousQuantityLabel = &Text(t, "PreviousQuantity", { 180, 50 }, { 0, -65 }, Theme::Type::Caption);
    entry.newQuantityLabel = &Text(t, "NewQuantity", { 180, 50 }, { 0, -65 }, Theme::Type::Amount);
    return entry;
}

ShopBundlePlusIconPresenter& BuildPlus(engine::Transform& parent)
{
    auto& root = Container(parent, "Plus", { 50, 50 });
    Text(root.GetTransform(), "Label", { 50, 50 }, {}, Theme::Type::Lead, "+");
    return root.AddComponent<ShopBundlePlusIconPresenter>();
}

} // namespace

// The factories keep the addresses of the catalog, clock, shop and registry, so these must outlive
// the returned record and every copy of it. The registry may be null, which is its default.
ShopScreenHelper ShopScreenHelper::Make(ShopScreenType type, const ItemCatalog& itemCatalog, const engine::Clock& clock,
    const Shop& shop, const UIItemPresenter::Services& icons, ItemRegistry* itemRegistry)
{
    const auto look = LookOf(type);
    const ShopTileServices services { &itemCatalog, &clock, type, icons, itemRegistry };
    ShopScreenHelper helper;
    helper.Type = type;
    // look and services are captured by value because they are locals of Make, gone by the time a
    // factory runs. No lambda refers to helper, so the record can be copied or moved.
    helper.ShopItemPresenterFactory = [look, services](ShopItemType kind, ShopProduct& product,
                                          engine::Transform& parent, engine::DateTime refresh) -> ShopItemPresenter& {
        auto& tile = BuildProductTile(look, kind, services.design, parent);
        tile.Initialize(product, parent, kind, services, refresh);
        return tile;
    };
    // produce copies the tile factory as it stands now, so that one must be assigned first;
    // otherwise the copy would be empty. Replacing the record's tile factory later does not change
    // the one used here.
    helper.ShopItemCollectionPresenterFactory
        = [look, produce = helper.ShopItemPresenterFactory](ShopItemType kind, const std::string& title,
              engine::DateTime refresh, const std::vector<ShopProduct*>& products,
              engine::Transform& parent) -> ShopItemCollectionPresenter& {
        auto& collection
            = BuildCollection(look, kind == ShopItemType::PiggyBank || kind == ShopItemType::Offer, parent);
        collection.Initialize(kind, title, refresh, products, parent, produce);
        return collection;
    };
    helper.ShopBundleItemPresenterFactory
        = [services](const ShopProduct& product, engine::Transform& parent) -> ShopBundleItemPresenter& {
        auto& entry = BuildBundleItem(parent);
        entry.Initialize(product, parent, services);
        return entry;
    };
    helper.ShopBundlePlusIconFactory = [](engine::Transform& parent) -> ShopBundlePlusIconPresenter& {
        auto& plus = BuildPlus(parent);
        plus.Initialize(parent);
        return plus;
    };
    // The same order holds here: the item and plus factories must be assigned before they are
    // copied into this capture.
    helper.ShopBundlePresenterFactory = [look, services, &shop, items = helper.ShopBundleItemPresenterFactory,
                                            plus = helper.ShopBundlePlusIconFactory](const std::string& title,
                                            engine::Transform& parent) -> ShopBundlePresenter& {
        auto& bundle = BuildBundle(look, parent);
        bundle.Initialize(title, parent, items, plus, services, shop);
        return bundle;
    };
    return helper;
}

} // namespace lumvale
