/*
 * Fills a product tile from its ShopProduct and keeps it current. Initialize binds the product and
 * draws the parts; after that a completed purchase refreshes the stock labels, and Update rewrites
 * the countdown. Taps leave through Clicked, which the collection presenter passes on as
 * ProductClicked. The product is held by pointer and not owned, so it has to outlive the tile's
 * use of it.
 */
#include "shop/ShopItemPresenter.h"

#include "board/ItemRegistry.h"
#include "hud/ItemCollectionConfig.h"
#include "hud/ItemInfoPopup.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "screenkit/INavigation.h"
#include "screenkit/OrvaniButton.h"
#include "shell/LocalizationHelper.h"
#include "shop/ShopCountdown.h"
#include "shop/ShopWidgets.h"

namespace lumvale {

namespace {

// The terms of the catalogue's offer tags ("most_popular").
constexpr const char* OfferTagTerms = "Shop/";

// Null is accepted, so a tile can be laid out without some of its containers.
void Show(engine::GameObject* object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

} // namespace

std::string ShopIconId(const ShopProduct& product)
{
    const auto& reward = product.Config.Reward;
    if (product.IsItem())
        return reward.InternalId.value_or("");
    return ShopWidgets::ResourceIconId(reward.Type.value_or(""));
}

UIItemPresenter* ShopItemIcon(const ShopProduct& product, engine::Transform& container,
    const ShopTileServices& services, float size, const std::optional<std::string>& infoButton)
{
    const auto* collection = services.icons.itemCollection;
    // Null tells the caller that no item picture was made; Initialize then draws a plain icon in
    // its place.
    if (!product.IsItem() || !collection)
        return nullptr;
    const auto& itemId = product.Config.Reward.InternalId;
    std::string iconId;
    // A custom shop icon puts its own id into iconId; without one the item's id names the picture.
    if (!collection->ShopItemHasCustomIcon(itemId, iconId))
        iconId = itemId.value_or("");
    // The info button needs both an analytics name from the caller and a catalog entry for the
    // icon's id.
    const bool info = infoButton && services.itemCatalog && services.itemCatalog->FindItemConfig(iconId);
    auto& icon = UIItemPresenter::Create(
        UIItemPresenter::Data(iconId, true, info, "Shop", infoButton.value_or("")), container, services.icons, size);
    return &icon;
}

void ShopItemPresenter::Initialize(ShopProduct& product, engine::Transform& parent, ShopItemType type,
    const ShopTileServices& services, engine::DateTime refreshTime)
{
    product_ = &product;
    services_ = services;
    type_ = type;
    refreshTime_ = refreshTime;
    // The callback captures this, so the subscription is kept in a member and let go in OnDestroy.
    purchased_ = product.PurchaseCompleted.Subscribe([this] { RefreshStockLabels(); });
    GetTransform().SetParent(&parent, false);

    const auto now = services_.clock->LocalNow();
    const auto& reward = product.Config.Reward;
    Show(cooldownContainer, refreshTime_ > now && !product.IsItem());
    if (headerIconContainer)
        headerIconContainer->GetGameObject().SetActive(!product.IsItem());

    // An item is titled by its catalog name, a resource by its amount and another reward with an
    // id by the product's label. An item the catalog does not know leaves the header empty.
    std::string header;
    if (product.IsItem()) {
        if (const auto* config = services_.itemCatalog->FindItemConfig(reward.InternalId.value_or("")))
            header = config->Name();
    } else if (reward.IsResource()) {
        if (headerIconContainer)
            ShopWidgets::Icon(*headerIconContainer, ShopWidgets::ResourceIconId(*reward.Type), 56);
        header = ShopWidgets::Thousands(reward.Quantity);
    } else if (reward.InternalId) {
        header = product.Config.Label;
    }
    SetText(headerLabel, header);

    const auto& price = product.ProductPrice;
    Show(priceIconContainer, !price.IsFree());
    if (price.IsFree()) {
        SetText(priceLabel, "FREE!");
    } else if (price.IsResource()) {
        if (priceIconContainer)
            ShopWidgets::Icon(priceIconContainer->GetTransform(), ShopWidgets::ResourceIconId(price.Currency), 48);
        // The value is stored as a float; the cast drops a fraction before the digits are grouped.
        SetText(priceLabel, ShopWidgets::Thousands(static_cast<long long>(price.Value)));
    }

    if (productImageContainer) {
        // Piggy bank and offer tiles name their info button "offers" for analytics, the other
        // kinds "items".
        const bool offers = type == ShopItemType::PiggyBank || type == ShopItemType::Offer;
        itemIcon_
            = ShopItemIcon(product, *productImageContainer, services_, 180, std::string(offers ? "offers" : "items"));
        if (!itemIcon_)
            ShopWidgets::Icon(*productImageContainer, ShopIconId(product), 180);
        else if (auto* info = itemIcon_->infoButton ? itemIcon_->infoButton->GetComponent<OrvaniButton>() : nullptr) {
            // The tile answers its icon's info button.
            info->onClick.RemoveAllListeners();
            info->onClick.AddListener([this] { OnInfoButtonClicked(); });
        }
    }
    RefreshStockLabels();
    // An empty label and the word "none" both mean that the product has no tag.
    if (product.Config.Label.empty() || product.Config.Label == "none")
        HideOfferTag();
    else
        ShowOfferTag(product.Config.Label);
}

// Runs at the end of the first drawing and again after each completed purchase, so both follow the
// same rules. Without a bound product it does nothing.
void ShopItemPresenter::RefreshStockLabels()
{
    if (!product_)
        return;
    const auto& product = *product_;
    // Only a limited product can sell out; an unlimited one keeps its price button even when
    // PurchaseLeft is 0. A limited product with 3 left shows "3 left" and its price, and at 0 the
    // sold-out mark replaces both.
    const bool soldOut = product.IsLimitedNumber && product.PurchaseLeft == 0;
    Show(limitedStockContainer, product.IsLimitedNumber && !soldOut);
    if (product.IsLimitedNumber && !soldOut)
        SetText(limitedStockLabel, std::to_string(product.PurchaseLeft) + " left");
    Show(priceButtonContainer, !soldOut);
    Show(soldOutContainer, soldOut);
    if (product.IsEnergy())
        Show(cooldownContainer, product.PurchaseLeft == product.Config.PurchaseLimit);
    else
        Show(cooldownContainer, soldOut);
}

// A label such as "most_popular" is looked up as "Shop/most_popular".
void ShopItemPresenter::ShowOfferTag(const std::string& label)
{
    // The catalogue names the tag by a term; a tag without its text is not shown as a bare key.
    const auto text = LocalizationHelper::FindTerm(std::string(OfferTagTerms) + label);
    Show(offerTagContainer, text.has_value());
    SetText(offerTagLabel, text.value_or(""));
}

void ShopItemPresenter::HideOfferTag()
{
    SetText(offerTagLabel, "");
    Show(offerTagContainer, false);
}

void ShopItemPresenter::OnClicked()
{
    if (product_)
        Clicked.Invoke(*product_);
}

void ShopItemPresenter::OnInfoButtonClicked()
{
    // Checked before the discovery below, so an item is not marked as seen when no popup can open.
    if (!product_ || !product_->IsItem() || !services_.icons.navigation)
        return;
    const auto itemId = product_->Config.Reward.InternalId.value_or("");
    // The registry is optional. The discovery is made before the push, so the item is already
    // raised when the popup opens.
    if (services_.itemRegistry)
        services_.itemRegistry->DiscoverItems(ItemRegistry::DiscoveryLevel::Silhouette, { itemId });
    services_.icons.navigation->Push<ItemInfoPopup>(ItemInfoPopupIntent(itemId, nullptr, "Shop", ""), true);
}

void ShopItemPresenter::Update()
{
    // A tile without a product, or one already waiting to be destroyed, leaves its labels alone.
    if (!product_ || !services_.clock || GetGameObject().IsDestroyRequested())
        return;
    const auto left = refreshTime_ - services_.clock->LocalNow();
    const bool running = left.TotalSeconds() > 0;
    // With 1 hour 30 minutes left the old design shows hours and minutes, 1 and 30, and the new
    // one just "1 h", which becomes "0 h" in the last hour. The new design also needs
    // showCountdown; in the remaining cases, a passed refresh time among them, the text is cleared
    // and the container hidden.
    if (services_.design == ShopScreenType::Old && running) {
        SetText(cooldownLabel, ShopCountdown::ProductResetText(left));
    } else if (services_.design == ShopScreenType::New && showCountdown && running) {
        SetText(cooldownLabel, ShopCountdown::ProductHoursText(left));
    } else {
        SetText(cooldownLabel, "");
        Show(cooldownContainer, false);
    }
}

void ShopItemPresenter::OnDestroy()
{
    // Letting the subscription go keeps a later purchase from calling into a destroyed tile. With
    // the product cleared, taps and updates that still arrive do nothing.
    purchased_ = {};
    product_ = nullptr;
}

// Rewrites only a changed text, so a running countdown does not lay the label out every frame.
void ShopItemPresenter::SetText(engine::Label* label, const std::string& text)
{
    if (label && label->Text() != text)
        label->SetText(text);
}

void ShopItemCollectionPresenter::Initialize(ShopItemType type, const std::string& collectionName,
    engine::DateTime refreshTime, const std::vector<ShopProduct*>& products, engine::Transform& parent,
    const ShopItemPresenter::Factory& producePresenter)
{
    GetTransform().SetParent(&parent, false);
    if (headerLabel)
        headerLabel->SetText(collectionName);
    // Each pointer is dereferenced, so the list must hold no null. Tiles go straight under this
    // object when there is no item container.
    for (auto* product : products) {
        auto& tile = producePresenter(type, *product, itemContainer ? *itemContainer : GetTransform(), refreshTime);
        // The subscription is stored because the forwarding lambda captures this; it must not
        // outlast the presenter.
        clicks_.push_back(tile.Clicked.Subscribe([this](ShopProduct& clicked) { ProductClicked.Invoke(clicked); }));
        tiles_.push_back(&tile);
    }
}

} // namespace lumvale
