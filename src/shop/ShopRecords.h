#pragma once

#include "progression/RewardConfig.h"
#include "shop/ShopPriceConfig.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumvale {

enum class ShopTab : std::int32_t { Offers = 0, Gems = 1, Coins = 2, Objects = 3 };
// Kinds of product collection the shop screen shows.
enum class ShopItemType : std::int32_t { Coins = 0, Gems = 1, Energy = 2, Items = 3, PiggyBank = 4, Offer = 5 };

// One targeting rule of a bundle entry.
struct ShopBundleRule {
    static constexpr const char* Inclusive = "inclusive";
    static constexpr const char* Exclusive = "exclusive";

    std::string Type;
    std::optional<std::string> From;
    std::optional<std::string> To;
    std::vector<std::int32_t> BundleIds;
    std::string Operation;

    // The bounds as invariant decimal numbers; minus infinity when missing or unreadable, so a
    // missing "from" sets no lower bound while a missing "to" lets nothing pass.
    float FromFloat() const;
    float ToFloat() const;
};

// One catalog entry; absent members read as 0, false or none.
struct ShopProductConfig {
    std::int32_t ProductId = 0;
    std::string Label;
    std::int32_t Position = 0;
    ShopPriceConfig Price;
    RewardConfig Reward;
    std::int32_t RefreshTime = 0; // hours
    std::int32_t PurchaseLimit = 0; // 0 or less: unlimited
    float CostMultiplier = 0;
    std::int32_t Priority = 0;
    bool Default = false;
    bool Repeatable = false;
    std::int32_t Duration = 0; // seconds
    std::optional<std::vector<ShopBundleRule>> Rules;

    // Why the shop may not offer this entry: a price other than coins, gems or free, a negative or
    // non-finite price, or a reward (or bundle entry) of quantity below 1. None when it is sound.
    std::optional<std::string> Problem() const;
};

// One catalog, as the catalog call answers it and as it is stored.
struct CatalogResponse {
    std::optional<std::vector<ShopProductConfig>> CoinsCatalog;
    std::optional<std::vector<ShopProductConfig>> GemsCatalog;
    std::optional<ShopProductConfig> PiggyBank;
    std::optional<ShopProductConfig> EnergyChest;
    std::optional<ShopProductConfig> Energy;
    std::optional<std::vector<ShopProductConfig>> BundleCatalog;
    std::int32_t ItemsRandomizationTimer = 0; // seconds
    std::int32_t BundleCatalogResetTimeAfterPurchase = 0; // seconds after local midnight
};

// The products file the live-ops items refer to by product id.
struct ShopFullCatalog {
    std::vector<ShopProductConfig> Products;
};

// The remote object "shop_config".
struct ShopConfig {
    std::int32_t ItemProductsNeedNowCount = 0;
    std::int32_t ItemProductsNeedLaterCount = 0;
    std::int32_t ItemProductsProducerCount = 0;
    ShopTab DefaultTab = ShopTab::Offers;
};

// Written as names; read as names or numbers.
void to_json(nlohmann::json& j, ShopTab tab);
void from_json(const nlohmann::json& j, ShopTab& tab);

void to_json(nlohmann::json& j, const ShopBundleRule& rule);
void from_json(const nlohmann::json& j, ShopBundleRule& rule);
void to_json(nlohmann::json& j, const ShopProductConfig& config);
void from_json(const nlohmann::json& j, ShopProductConfig& config);
void to_json(nlohmann::json& j, const CatalogResponse& catalog);
// Throws for a document that is not an object or a member of the wrong kind.
void from_json(const nlohmann::json& j, CatalogResponse& catalog);
void to_json(nlohmann::json& j, const ShopFullCatalog& catalog);
void from_json(const nlohmann::json& j, ShopFullCatalog& catalog);
void to_json(nlohmann::json& j, const ShopConfig& config);
void from_json(const nlohmann::json& j, ShopConfig& config);

} // namespace lumvale
