/*
 * Fills the tile of a bundle offer and keeps it current. Initialize stores the collaborators and
 * shows the loading state. UpdateBundleProduct then rebuilds the entries and the price for one
 * bundle and subscribes to its purchase, so that a purchase comes back through RefreshStockLabels
 * and turns the tile to sold out. Update runs the countdown from a cached refresh time. Widgets
 * may be unset, and the code skips those that are.
 */
#include "shop/ShopBundlePresenter.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "shop/Shop.h"
#include "shop/ShopCountdown.h"
#include "shop/ShopWidgets.h"

namespace lumvale {

namespace {

void Show(engine::GameObject* object, bool shown)
{
    if (object)
        object->SetActive(shown);
}

void Write(engine::Label* label, const std::string& text)
{
    // Update writes the countdown each frame, so a label is set only when its text differs.
    if (label && label->Text() != text)
        label->SetText(text);
}

} // namespace

// The kinds are tested in order and the first match decides the text: item, inventory slot,
// resource, then limited stock. A product that matches none leaves it empty.
void ShopBundleItemPresenter::Initialize(
    const ShopProduct& product, engine::Transform& parent, const ShopTileServices& services)
{
    GetTransform().SetParent(&parent, false);
    const bool newDesign = services.design == ShopScreenType::New;
    const auto& reward = product.Config.Reward;
    std::string text;
    if (product.IsItem()) {
        std::string name;
        if (const auto* config = services.itemCatalog->FindItemConfig(reward.InternalId.value_or("")))
            name = config->Name();
        // A quantity of 3 gives "x3" here. The other design gives "3 x " and the name, or the name
        // alone for a quantity of 1.
        if (newDesign)
            Write(newQuantityLabel, "x" + std::to_string(reward.Quantity));
        else
            text = reward.Quantity < 2 ? name : std::to_string(reward.Quantity) + " x " + name;
    } else if (product.IsInventorySlot()) {
        text = "Inventory\nSlot";
    } else if (reward.IsResource()) {
        if (resourceIconContainer)
            ShopWidgets::Icon(*resourceIconContainer, ShopWidgets::ResourceIconId(*reward.Type), 40);
        if (newDesign)
            Write(newQuantityLabel, std::to_string(reward.Quantity));
        else
            text = std::to_string(reward.Quantity);
    } else if (product.IsLimitedNumber) {
        text = std::to_string(product.PurchaseLeft);
    }
    // Both labels get the same text; the visibility set below decides which one is seen.
    Write(resourceLabel, text);
    Write(itemLabel, text);
    const auto shown = [](engine::Label* label, bool on) {
        if (label)
            label->GetGameObject().SetActive(on);
    };
    if (newDesign) {
        shown(newQuantityLabel, true);
        shown(previousQuantityLabel, false);
        shown(resourceLabel, false);
        shown(itemLabel, false);
    } else {
        shown(resourceLabel, reward.IsResource());
        shown(itemLabel, !reward.IsResource());
        shown(newQuantityLabel, false);
        shown(previousQuantityLabel, false);
    }
    // The product's own icon comes first; the general shop icon id is used only when ShopItemIcon
    // reports false.
    if (iconContainer)
        if (!ShopItemIcon(product, *iconContainer, services, 120, std::nullopt))
            ShopWidgets::Icon(*iconContainer, ShopIconId(product), 120);
}

void ShopBundlePlusIconPresenter::Initialize(engine::Transform& parent)
{
    GetTransform().SetParent(&parent, false);
}

void ShopBundlePresenter::Initialize(const std::string& collectionName, engine::Transform& parent,
    ShopBundleItemPresenter::Factory bundleItemFactory, ShopBundlePlusIconPresenter::Factory plusIconFactory,
    const ShopTileServices& services, const Shop& shop)
{
    bundleItemFactory_ = std::move(bundleItemFactory);
    plusIconFactory_ = std::move(plusIconFactory);
    services_ = services;
    shop_ = &shop;
    GetTransform().SetParent(&parent, false);
    Write(headerLabel, collectionName);
    Show(cooldownContainer, refreshTime_ > services_.clock->LocalNow());
    SetState(State::Loading);
}

void ShopBundlePresenter::UpdateBundleProduct(ShopBundleProduct* bundle)
{
    // Cleared before the null check, so the former bundle's entries go even when no new bundle
    // comes.
    if (productImageContainer)
        ShopWidgets::Clear(*productImageContainer);
    // Assigning an empty subscription drops the one on the former bundle before bundle_ changes.
    purchased_ = {};
    bundle_ = bundle;
    if (!bundle) {
        SetState(State::NoInternet);
        return;
    }
    const auto count = bundle->Products.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (productImageContainer) {
            bundleItemFactory_(bundle->Products[i], *productImageContainer);
            // A plus goes between neighbours only: 2 entries get one, 3 get two. A single entry or
            // a row of 4 or more gets none.
            if ((count == 2 || count == 3) && i + 1 < count)
                plusIconFactory_(*productImageContainer);
        }
    }
    purchased_ = bundle->PurchaseCompleted.Subscribe([this] { RefreshStockLabels(); });
    refreshTime_ = shop_->BundleNextRefreshTime();
    const auto& price = bundle->Price();
    if (price.IsFree()) {
        Write(priceLabel, "FREE");
        Show(priceIconContainer, false);
    } else if (price.IsResource()) {
        Show(priceIconContainer, true);
        if (priceIconContainer) {
            // This method can run many times on one tile, so the former currency icon is removed
            // before the new one is added.
            ShopWidgets::Clear(priceIconContainer->GetTransform());
            ShopWidgets::Icon(priceIconContainer->GetTransform(), ShopWidgets::ResourceIconId(price.Currency), 48);
        }
        Write(priceLabel, ShopWidgets::Thousands(static_cast<long long>(price.Value)));
    }
    // Normal is the starting point; the stock check that follows switches to SoldOut when the
    // bundle was bought earlier.
    SetState(State::Normal);
    RefreshStockLabels();
}

// The four containers each belong to one state, so showing one hides the rest. The countdown isn't
// handled here: Update derives its visibility from state_ on the next frame.
void ShopBundlePresenter::SetState(State state)
{
    state_ = state;
    Show(loadingContainer, state == State::Loading);
    Show(priceButtonContainer, state == State::Normal);
    Show(noConnectionContainer, state == State::NoInternet);
    Show(soldOutContainer, state == State::SoldOut);
    if (headerLabel)
        headerLabel->GetGameObject().SetActive(state != State::NoInternet);
}

void ShopBundlePresenter::RefreshStockLabels()
{
    if (!bundle_)
        return;
    // Update counts down to this cached copy and doesn't ask the shop, so it is read again
    // whenever the stock changes.
    refreshTime_ = shop_->BundleNextRefreshTime();
    if (bundle_->Data.SoldOut) {
        Write(cooldownHeader, "Refresh in");
        SetState(State::SoldOut);
    } else {
        Write(cooldownHeader, "Expires in");
        SetState(State::Normal);
    }
}

void ShopBundlePresenter::OnClick()
{
    // A click while loading, sold out or without a connection is ignored, so listeners get only a
    // bundle that was shown for sale.
    if (state_ == State::Normal && bundle_)
        BundleClicked.Invoke(*bundle_);
}

void ShopBundlePresenter::Update()
{
    // The clock pointer is null until Initialize has copied the services.
    if (!services_.clock)
        return;
    const auto left = refreshTime_ - services_.clock->LocalNow();
    if (left.TotalSeconds() > 0) {
        Write(cooldownLabel, ShopCountdown::BundleText(left));
        Show(cooldownContainer, state_ == State::Normal || state_ == State::SoldOut);
    } else {
        Write(cooldownLabel, "");
        Show(cooldownContainer, false);
    }
}

void ShopBundlePresenter::OnDestroy()
{
    // The subscription's callback captures this, so it must end with the component.
    purchased_ = {};
    bundle_ = nullptr;
}

} // namespace lumvale
