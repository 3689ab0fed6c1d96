#pragma once

#include "board/ItemCatalog.h"
#include "hud/UIItemPresenter.h"
#include "platform/core/Clock.h"
#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "shop/ShopProduct.h"
#include "shop/ShopRecords.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Label;
class Transform;
} // namespace engine

namespace lumvale {

class ItemRegistry;
class OrvaniButton;

enum class ShopScreenType { Old, New };

// What every tile reads besides its product. Without an item collection, items show as placeholder
// squares named by id.
struct ShopTileServices {
    const ItemCatalog* itemCatalog = nullptr;
    const engine::Clock* clock = nullptr;
    ShopScreenType design = ShopScreenType::New;
    UIItemPresenter::Services icons;
    // Raised to a silhouette when a tile's item information is asked for.
    ItemRegistry* itemRegistry = nullptr;
};

// One product with its picture, amount, price, stock and countdown. It reads the product and
// never changes it; a tap is reported through Clicked.
class ShopItemPresenter : public engine::Component {
public:
    using Factory = std::function<ShopItemPresenter&(ShopItemType, ShopProduct&, engine::Transform&, engine::DateTime)>;

    engine::Label* headerLabel = nullptr;
    engine::Transform* headerIconContainer = nullptr;
    engine::Transform* productImageContainer = nullptr;
    engine::GameObject* priceButtonContainer = nullptr;
    OrvaniButton* priceButton = nullptr;
    engine::GameObject* soldOutContainer = nullptr;
    engine::Label* priceLabel = nullptr;
    engine::GameObject* priceIconContainer = nullptr;
    engine::GameObject* offerTagContainer = nullptr;
    engine::Label* offerTagLabel = nullptr;
    engine::GameObject* cooldownContainer = nullptr;
    engine::Label* cooldownLabel = nullptr;
    engine::GameObject* limitedStockContainer = nullptr;
    engine::Label* limitedStockLabel = nullptr;
    // The new design shows its countdown only where the designer asks for it.
    bool showCountdown = false;

    engine::Event<ShopProduct&> Clicked;

    void Initialize(ShopProduct& product, engine::Transform& parent, ShopItemType type,
        const ShopTileServices& services, engine::DateTime refreshTime);
    void RefreshStockLabels();
    void ShowOfferTag(const std::string& label);
    void HideOfferTag();
    void OnClicked();
    // The item's information, the item counted as seen at least as a silhouette.
    void OnInfoButtonClicked();

    const ShopProduct* Product() const { return product_; }
    // The item picture of an item product; none for other products.
    UIItemPresenter* ItemIcon() const { return itemIcon_; }

    void Update() override;

protected:
    void OnDestroy() override;

private:
    void SetText(engine::Label* label, const std::string& text);

    ShopProduct* product_ = nullptr;
    UIItemPresenter* itemIcon_ = nullptr;
    ShopTileServices services_;
    ShopItemType type_ = ShopItemType::Coins;
    engine::DateTime refreshTime_;
    engine::Subscription purchased_;
};

// A titled group of product tiles of one kind.
class ShopItemCollectionPresenter : public engine::Component {
public:
    using Factory = std::function<ShopItemCollectionPresenter&(ShopItemType, const std::string& title,
        engine::DateTime refreshTime, const std::vector<ShopProduct*>& products, engine::Transform& parent)>;

    engine::Label* headerLabel = nullptr;
    engine::Transform* itemContainer = nullptr;

    engine::Event<ShopProduct&> ProductClicked;

    void Initialize(ShopItemType type, const std::string& collectionName, engine::DateTime refreshTime,
        const std::vector<ShopProduct*>& products, engine::Transform& parent,
        const ShopItemPresenter::Factory& producePresenter);

    const std::vector<ShopItemPresenter*>& Tiles() const { return tiles_; }

private:
    std::vector<ShopItemPresenter*> tiles_;
    std::vector<engine::Subscription> clicks_;
};

// The picture of a product: an item's own id, or the shop icon of a resource or other reward.
std::string ShopIconId(const ShopProduct& product);
// An item product's picture in container: its custom shop icon or the item's own, without the
// discovery look; the info button shows when infoButton names the analytics button. None for
// other products or without an item collection.
UIItemPresenter* ShopItemIcon(const ShopProduct& product, engine::Transform& container,
    const ShopTileServices& services, float size, const std::optional<std::string>& infoButton);

} // namespace lumvale
