#pragma once

#include "platform/core/Event.h"
#include "shell/AdditionalAnalyticsEventData.h"
#include "shop/ShopRecords.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace lumvale {

// What the screens buy: a single product or the bundle offer. The analytics context is attached by
// the screen before a purchase and never saved.
class BaseShopProduct {
public:
    virtual ~BaseShopProduct() = default;

    std::optional<AdditionalAnalyticsEventData> AnalyticsData;
    bool IsAnalyticsDataPresent() const { return AnalyticsData.has_value(); }

    virtual void ProcessPurchase() = 0;
    virtual std::int32_t ProductId() const = 0;
    virtual const ShopPriceConfig& Price() const = 0;
    virtual void SetPrice(ShopPriceConfig price) = 0;
};

// A sellable product, saved inside the shop record.
class ShopProduct final : public BaseShopProduct {
public:
    ShopProductConfig Config;
    ShopPriceConfig ProductPrice;
    bool IsLimitedNumber = false;
    std::int32_t PurchaseLeft = 0;

    // Raised by ProcessPurchase.
    engine::Event<> PurchaseCompleted;

    // With the config's price when none is given; limited when its purchase limit is above 0.
    static ShopProduct CreateProduct(ShopProductConfig config, std::optional<ShopPriceConfig> price = std::nullopt);

    ShopProduct() = default;
    ShopProduct(const ShopProduct& other);
    ShopProduct& operator=(const ShopProduct& other);

    void ProcessPurchase() override;
    std::int32_t ProductId() const override { return Config.ProductId; }
    const ShopPriceConfig& Price() const override { return ProductPrice; }
    void SetPrice(ShopPriceConfig price) override { ProductPrice = std::move(price); }

    bool IsItem() const;
    bool IsEnergy() const { return Config.Reward.IsEnergy(); }
    bool IsCoins() const { return Config.Reward.IsCoins(); }
    bool IsResource() const { return Config.Reward.IsResource(); }
    bool IsInventorySlot() const { return Config.Reward.IsInventorySlot(); }
};

void to_json(nlohmann::json& j, const ShopProduct& product);
void from_json(const nlohmann::json& j, ShopProduct& product);

} // namespace lumvale
