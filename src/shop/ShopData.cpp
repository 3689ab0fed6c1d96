/*
 * Keeps the purchase counters of the shop record and converts the record to and from JSON. Writing
 * goes through one ordered builder, and the plain json form is made from its result, so both carry
 * the same members. Reading resets the target and then takes the members one by one under the same
 * keys, so a new saved field needs a line in both directions.
 */
#include "shop/ShopData.h"

#include "board/RecordJson.h"

#include <algorithm>
#include <stdexcept>

namespace lumvale {

using recordjson::Read;

void to_json(nlohmann::json& j, const ShopPendingGrant& g)
{
    j = nlohmann::json { { "purchase_id", g.PurchaseId }, { "price", g.Price }, { "reward", g.Reward },
        { "gems_purchased", g.GemsPurchased } };
}

void from_json(const nlohmann::json& j, ShopPendingGrant& g)
{
    // The reset drops whatever a reused target held before the members are read into it.
    g = {};
    Read(j, "purchase_id", g.PurchaseId);
    Read(j, "price", g.Price);
    Read(j, "reward", g.Reward);
    Read(j, "gems_purchased", g.GemsPurchased);
}

void ShopData::PurchaseBundle(std::int32_t bundleId, float price)
{
    // The list has no value until the first bundle purchase, so it has to be created before
    // anything is appended.
    if (!PurchasedBundleIds)
        PurchasedBundleIds.emplace();
    // The id is listed once, but the count and the total below grow with every call: bundle 7
    // bought twice at 4.5 leaves the ids [7], a count of 2 and a total of 9.
    if (!IsBundlePurchased(bundleId))
        PurchasedBundleIds->push_back(bundleId);
    ++PurchasedBundleCount;
    PurchasedBundleTotalSpent += price;
}

void ShopData::PurchaseCoinsGems(std::int32_t amount, std::int32_t price)
{
    // The last price is replaced while the other two add up, and the count sums amounts, not
    // purchases: 100 for 20 and then 50 for 10 leave a last price of 10, a count of 150 and a
    // total of 30.
    PurchasedCoinsGemsLastPrice = price;
    PurchasedCoinsGemsTotalCount += amount;
    PurchasedCoinsGemsTotalSpent += static_cast<float>(price);
}

bool ShopData::IsBundlePurchased(std::int32_t bundleId) const
{
    // The first operand keeps an empty optional from being dereferenced; without a list no bundle
    // counts as bought.
    return PurchasedBundleIds
        && std::find(PurchasedBundleIds->begin(), PurchasedBundleIds->end(), bundleId) != PurchasedBundleIds->end();
}

namespace {

template <class T> nlohmann::ordered_json OrNull(const std::optional<T>& value)
{
    // An empty optional is written as null, so its key stays in the record. A value passes through
    // plain json first, which means members inside it are sorted by name; only the top level keeps
    // the order of insertion.
    return value ? nlohmann::ordered_json(nlohmann::json(*value)) : nlohmann::ordered_json(nullptr);
}

} // namespace

void to_json(nlohmann::json& j, const ShopData& d)
{
    j = nlohmann::json(ToOrderedJson(d));
}

nlohmann::ordered_json ToOrderedJson(const ShopData& d)
{
    auto j = nlohmann::ordered_json::object();
    j["item_products"] = OrNull(d.ItemProducts);
    j["item_products_refreshed_time"] = d.ItemProductsRefreshedTime;
    j["energy_products"] = OrNull(d.EnergyProducts);
    j["energy_purchase_time"] = d.EnergyPurchaseTime;
    j["number_of_energy_purchases_today"] = d.NumberOfEnergyPurchasesToday;
    j["piggy_bank_products"] = OrNull(d.PiggyBankProducts);
    j["piggy_bank_refreshed_time"] = d.PiggyBankRefreshedTime;
    j["energy_chest_products"] = OrNull(d.EnergyChestProducts);
    j["energy_chest_refreshed_time"] = d.EnergyChestRefreshedTime;
    j["bundle_product_data"] = OrNull(d.BundleProductData);
    j["bundle_refreshed_time"] = d.BundleRefreshedTime;
    j["bundle_index"] = d.BundleIndex;
    j["prev_liveops_config_ref"] = d.PrevLiveopsConfigRef;
    j["purchased_bundle_ids"] = OrNull(d.PurchasedBundleIds);
    j["purchased_bundle_count"] = d.PurchasedBundleCount;
    j["purchased_bundle_total_spent"] = d.PurchasedBundleTotalSpent;
    j["purchased_gems_total_spent"] = d.PurchasedGemsTotalSpent;
    j["purchased_gems_total_count"] = d.PurchasedGemsTotalCount;
    j["purchased_gems_last_price"] = d.PurchasedGemsLastPrice;
    j["purchased_coins_gems_total_spent"] = d.PurchasedCoinsGemsTotalSpent;
    j["purchased_coins_gems_total_count"] = d.PurchasedCoinsGemsTotalCount;
    j["purchased_coins_gems_last_price"] = d.PurchasedCoinsGemsLastPrice;
    // These two are not optional: with nothing stored they are written as {} and [], not as null.
    j["pack_purchases"] = nlohmann::json(d.PackPurchases);
    j["pending_grants"] = nlohmann::json(d.PendingGrants);
    return j;
}

void from_json(const nlohmann::json& j, ShopData& d)
{
    // Checked before the reset, so a refused document leaves the target record as it was.
    if (!j.is_object())
        throw std::invalid_argument("the shop record is not an object");
    d = {};
    Read(j, "item_products", d.ItemProducts);
    Read(j, "item_products_refreshed_time", d.ItemProductsRefreshedTime);
    Read(j, "energy_products", d.EnergyProducts);
    Read(j, "energy_purchase_time", d.EnergyPurchaseTime);
    Read(j, "number_of_energy_purchases_today", d.NumberOfEnergyPurchasesToday);
    Read(j, "piggy_bank_products", d.PiggyBankProducts);
    Read(j, "piggy_bank_refreshed_time", d.PiggyBankRefreshedTime);
    Read(j, "energy_chest_products", d.EnergyChestProducts);
    Read(j, "energy_chest_refreshed_time", d.EnergyChestRefreshedTime);
    Read(j, "bundle_product_data", d.BundleProductData);
    Read(j, "bundle_refreshed_time", d.BundleRefreshedTime);
    Read(j, "bundle_index", d.BundleIndex);
    Read(j, "prev_liveops_config_ref", d.PrevLiveopsConfigRef);
    Read(j, "purchased_bundle_ids", d.PurchasedBundleIds);
    Read(j, "purchased_bundle_count", d.PurchasedBundleCount);
    Read(j, "purchased_bundle_total_spent", d.PurchasedBundleTotalSpent);
    Read(j, "purchased_gems_total_spent", d.PurchasedGemsTotalSpent);
    Read(j, "purchased_gems_total_count", d.PurchasedGemsTotalCount);
    Read(j, "purchased_gems_last_price", d.PurchasedGemsLastPrice);
    Read(j, "purchased_coins_gems_total_spent", d.PurchasedCoinsGemsTotalSpent);
    Read(j, "purchased_coins_gems_total_count", d.PurchasedCoinsGemsTotalCount);
    Read(j, "purchased_coins_gems_last_price", d.PurchasedCoinsGemsLastPrice);
    Read(j, "pack_purchases", d.PackPurchases);
    Read(j, "pending_grants", d.PendingGrants);
}

} // namespace lumvale
