/*
 * Builds shop products from catalog entries, counts their stock down and carries them to and from
 * JSON. CreateProduct sets the stock from the entry's purchase limit, ProcessPurchase lowers it
 * and raises the event, and the JSON pair saves that state without listeners or analytics context.
 */
#include "shop/ShopProduct.h"

#include "board/RecordJson.h"

namespace lumvale {

ShopProduct ShopProduct::CreateProduct(ShopProductConfig config, std::optional<ShopPriceConfig> price)
{
    ShopProduct product;
    // Price and limit are read before config is moved away below. A limit of 3 gives a limited
    // product with 3 left; a limit of 0 gives an unlimited one.
    product.ProductPrice = price ? std::move(*price) : config.Price;
    product.PurchaseLeft = config.PurchaseLimit;
    product.IsLimitedNumber = config.PurchaseLimit > 0;
    product.Config = std::move(config);
    return product;
}

// Copies carry the state, not the listeners of the original's tile.
ShopProduct::ShopProduct(const ShopProduct& other)
    : BaseShopProduct(other)
    , Config(other.Config)
    , ProductPrice(other.ProductPrice)
    , IsLimitedNumber(other.IsLimitedNumber)
    , PurchaseLeft(other.PurchaseLeft)
{ }

ShopProduct& ShopProduct::operator=(const ShopProduct& other)
{
    BaseShopProduct::operator=(other);
    Config = other.Config;
    ProductPrice = other.ProductPrice;
    IsLimitedNumber = other.IsLimitedNumber;
    PurchaseLeft = other.PurchaseLeft;
    return *this;
}

void ShopProduct::ProcessPurchase()
{
    // Lowered before the event, so listeners see the new count.
    --PurchaseLeft;
    PurchaseCompleted.Invoke();
}

bool ShopProduct::IsItem() const
{
    const auto& type = Config.Reward.Type;
    return type
        && (*type == RewardConfig::TypeItem || *type == RewardConfig::TypeEnergyChest
            || *type == RewardConfig::TypePiggyBank);
}

void to_json(nlohmann::json& j, const ShopProduct& p)
{
    j = nlohmann::json { { "config", p.Config }, { "price", p.ProductPrice },
        { "is_limited_number", p.IsLimitedNumber }, { "purchase_left", p.PurchaseLeft } };
}

void from_json(const nlohmann::json& j, ShopProduct& p)
{
    // Assigning a fresh product clears old values, yet p keeps its listeners, because operator=
    // leaves PurchaseCompleted alone.
    p = {};
    recordjson::Read(j, "config", p.Config);
    recordjson::Read(j, "price", p.ProductPrice);
    recordjson::Read(j, "is_limited_number", p.IsLimitedNumber);
    recordjson::Read(j, "purchase_left", p.PurchaseLeft);
}

} // namespace lumvale
