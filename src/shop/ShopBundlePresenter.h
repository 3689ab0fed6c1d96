/*
 * Presents a bundle offer as a tile made of three components: the tile itself, one entry for each
 * product it holds, and a plus sign between entries. The tile gets factories for the other two and
 * calls them each time a bundle is set. Initialize must come before UpdateBundleProduct, which
 * needs the factories and the shop. Clicks leave through an event, so the tile itself buys
 * nothing.
 */
#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "shop/ShopBundleProduct.h"
#include "shop/ShopItemPresenter.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class GameObject;
class Label;
class Transform;
} // namespace engine

namespace lumvale {

class OrvaniButton;
class Shop;

// One entry of a bundle's content: its icon and amount.
class ShopBundleItemPresenter : public engine::Component {
public:
    using Factory = std::function<ShopBundleItemPresenter&(const ShopProduct&, engine::Transform&)>;

    engine::Transform* iconContainer = nullptr;
    engine::Label* resourceLabel = nullptr;
    engine::Transform* resourceIconContainer = nullptr;
    engine::Label* itemLabel = nullptr;
    // Hidden by Initialize in both designs.
    engine::Label* previousQuantityLabel = nullptr;
    // Shown only in the new design, in place of the resource and item labels.
    engine::Label* newQuantityLabel = nullptr;

    void Initialize(const ShopProduct& product, engine::Transform& parent, const ShopTileServices& services);
};

// The "+" between two entries of a bundle.
class ShopBundlePlusIconPresenter : public engine::Component {
public:
    using Factory = std::function<ShopBundlePlusIconPresenter&(engine::Transform&)>;
    void Initialize(engine::Transform& parent);
};

// The bundle offer with its contents, price and countdown.
class ShopBundlePresenter : public engine::Component {
public:
    // Loading lasts from Initialize until the first UpdateBundleProduct, which leads to one of the
    // other three.
    enum class State : std::int32_t { Loading = 0, Normal = 1, SoldOut = 2, NoInternet = 3 };
    using Factory = std::function<ShopBundlePresenter&(const std::string& title, engine::Transform& parent)>;

    engine::Label* headerLabel = nullptr;
    engine::Transform* productImageContainer = nullptr;
    engine::GameObject* loadingContainer = nullptr;
    engine::GameObject* priceButtonContainer = nullptr;
    OrvaniButton* priceButton = nullptr;
    engine::GameObject* soldOutContainer = nullptr;
    engine::GameObject* noConnectionContainer = nullptr;
    engine::Label* priceLabel = nullptr;
    engine::GameObject* priceIconContainer = nullptr;
    engine::GameObject* cooldownContainer = nullptr;
    // Reads "Refresh in" once sold out and "Expires in" before that; both count to the same time.
    engine::Label* cooldownHeader = nullptr;
    engine::Label* cooldownLabel = nullptr;

    engine::Event<ShopBundleProduct&> BundleClicked;
    // The no-connection state's Retry.
    engine::Event<> RetryClicked;

    void Initialize(const std::string& collectionName, engine::Transform& parent,
        ShopBundleItemPresenter::Factory bundleItemFactory, ShopBundlePlusIconPresenter::Factory plusIconFactory,
        const ShopTileServices& services, const Shop& shop);
    // None: the no-connection state.
    void UpdateBundleProduct(ShopBundleProduct* bundle);
    void SetState(State state);
    // Also the handler of the bundle's PurchaseCompleted; does nothing without a bundle.
    void RefreshStockLabels();
    void OnClick();

    State CurrentState() const { return state_; }
    void Update() override;

protected:
    void OnDestroy() override;

private:
    ShopBundleItemPresenter::Factory bundleItemFactory_;
    ShopBundlePlusIconPresenter::Factory plusIconFactory_;
    ShopTileServices services_;
    // Not owned; must outlive the tile's use of it, as each stock refresh reads the refresh time
    // from it.
    const Shop* shop_ = nullptr;
    // Not owned, and null without an offer. Whoever replaces the bundle must call
    // UpdateBundleProduct before the former one is destroyed.
    ShopBundleProduct* bundle_ = nullptr;
    // Local time, compared with the clock's LocalNow.
    engine::DateTime refreshTime_;
    State state_ = State::Loading;
    engine::Subscription purchased_;
};

} // namespace lumvale
