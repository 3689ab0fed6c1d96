#pragma once

#include "platform/core/Event.h"
#include "shop/ShopProduct.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <vector>

namespace lumvale {

// The saved state of the bundle on offer.
struct ShopBundleProductData {
    std::int32_t BundleId = 0;
    bool SoldOut = false;
    std::int64_t PurchaseTime = 0; // unix seconds, UTC; 0 until bought

    friend bool operator==(const ShopBundleProductData&, const ShopBundleProductData&) = default;
};

void to_json(nlohmann::json& j, const ShopBundleProductData& data);
void from_json(const nlohmann::json& j, ShopBundleProductData& data);

// The bundle offer at run time, rebuilt from its saved state and the current catalog entry.
class ShopBundleProduct final : public BaseShopProduct {
public:
    ShopBundleProduct(ShopBundleProductData data, ShopProductConfig config);

    ShopBundleProductData Data;
    const ShopProductConfig Config;
    // One free product per content entry, only to show what the bundle holds.
    std::vector<ShopProduct> Products;

    engine::Event<> PurchaseCompleted;

    // Sold out, stamped with the loop's time.
    void ProcessPurchase() override;
    std::int32_t ProductId() const override { return Config.ProductId; }
    const ShopPriceConfig& Price() const override { return Config.Price; }
    // The bundle's price is its entry's.
    void SetPrice(ShopPriceConfig) override { }
};

} // namespace lumvale
