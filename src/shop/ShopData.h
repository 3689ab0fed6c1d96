#pragma once

#include "progression/RewardConfig.h"
#include "shop/ShopBundleProduct.h"
#include "shop/ShopProduct.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lumvale {

// A purchase paid for in "shop" whose grant may not have reached "player_data" yet.
struct ShopPendingGrant {
    std::string PurchaseId;
    ShopPriceConfig Price;
    RewardConfig Reward;
    // Gems the player model counts as bought from the shop with this grant.
    std::int32_t GemsPurchased = 0;
};

void to_json(nlohmann::json& j, const ShopPendingGrant& grant);
void from_json(const nlohmann::json& j, ShopPendingGrant& grant);

// The saved shop record, cloud key "shop". Times are local, in the shop's invariant text form.
struct ShopData {
    std::optional<std::vector<ShopProduct>> ItemProducts;
    std::string ItemProductsRefreshedTime;
    std::optional<ShopProduct> EnergyProducts;
    std::string EnergyPurchaseTime; // empty while energy was never bought
    std::int32_t NumberOfEnergyPurchasesToday = 0;
    std::optional<ShopProduct> PiggyBankProducts;
    std::string PiggyBankRefreshedTime;
    std::optional<ShopProduct> EnergyChestProducts;
    std::string EnergyChestRefreshedTime;
    std::optional<ShopBundleProductData> BundleProductData;
    std::string BundleRefreshedTime;
    std::int32_t BundleIndex = 0;
    std::string PrevLiveopsConfigRef;
    std::optional<std::vector<std::int32_t>> PurchasedBundleIds;
    std::int32_t PurchasedBundleCount = 0;
    float PurchasedBundleTotalSpent = 0;
    float PurchasedGemsTotalSpent = 0;
    std::int32_t PurchasedGemsTotalCount = 0;
    float PurchasedGemsLastPrice = 0;
    float PurchasedCoinsGemsTotalSpent = 0;
    std::int32_t PurchasedCoinsGemsTotalCount = 0;
    std::int32_t PurchasedCoinsGemsLastPrice = 0;
    // Limited coins and gems packs bought, by product id; the pack lists are rebuilt from the
    // catalog, so the used part of a limit lives here.
    std::map<std::string, std::int32_t> PackPurchases;
    std::vector<ShopPendingGrant> PendingGrants;

    void PurchaseBundle(std::int32_t bundleId, float price);
    void PurchaseCoinsGems(std::int32_t amount, std::int32_t price);
    bool IsBundlePurchased(std::int32_t bundleId) const;
};

void to_json(nlohmann::json& j, const ShopData& data);
// The record with its members in their stored order (a plain json sorts them).
nlohmann::ordered_json ToOrderedJson(const ShopData& data);
// Throws for a document that is not an object or holds a member of the wrong kind.
void from_json(const nlohmann::json& j, ShopData& data);

} // namespace lumvale
