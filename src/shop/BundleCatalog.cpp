/*
 * Picks the bundle to offer next. Bundles that pass all their rules compete on priority, and the
 * default bundles are a fallback for when none passes. Rules compare the player state copied at
 * construction with bounds from the bundle, or look at purchases in the referenced ShopData. A
 * purchase made later therefore changes the next answer, while a changed balance needs a new
 * catalog.
 */
#include "shop/BundleCatalog.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace lumvale {

BundleCatalog::BundleCatalog(
    std::vector<ShopProductConfig> bundles, const ShopData& shop, BundlePlayerState player, RandomIndex randomIndex)
    : bundles_(std::move(bundles))
    , shop_(shop)
    , player_(std::move(player))
    , randomIndex_(std::move(randomIndex))
{ }

// Returns none, with an error logged, only when there is neither an available nor a default
// bundle.
std::optional<ShopProductConfig> BundleCatalog::GetNextBundle() const
{
    const auto available = GetAvailableBundles();
    if (!available.empty()) {
        // The list is not empty here, so max_element returns an element that can be read.
        const auto top = std::max_element(available.begin(), available.end(), [](const auto& a, const auto& b) {
            return a.Priority < b.Priority;
        })->Priority;
        // Gathers the ties: priorities 5, 9 and 9 leave two bundles, and randomIndex_(2) must
        // answer 0 or 1 because the result is used as an index unchecked.
        std::vector<ShopProductConfig> best;
        std::copy_if(available.begin(), available.end(), std::back_inserter(best),
            [&](const auto& bundle) { return bundle.Priority == top; });
        return best[randomIndex_(static_cast<int>(best.size()))];
    }
    const auto defaults = GetDefaultBundles();
    if (defaults.empty()) {
        engine::Log::Error("No Bundle Available!");
        return std::nullopt;
    }
    return defaults[randomIndex_(static_cast<int>(defaults.size()))];
}

std::vector<ShopProductConfig> BundleCatalog::GetAvailableBundles() const
{
    std::vector<ShopProductConfig> available;
    std::copy_if(bundles_.begin(), bundles_.end(), std::back_inserter(available),
        [this](const auto& bundle) { return CheckBundle(bundle); });
    return available;
}

// Rules are not consulted, so a default bundle whose rules fail can still be offered. One already
// bought stays out unless it is repeatable.
std::vector<ShopProductConfig> BundleCatalog::GetDefaultBundles() const
{
    std::vector<ShopProductConfig> defaults;
    std::copy_if(bundles_.begin(), bundles_.end(), std::back_inserter(defaults), [this](const auto& bundle) {
        return bundle.Default && (bundle.Repeatable || !shop_.IsBundlePurchased(bundle.ProductId));
    });
    return defaults;
}

bool BundleCatalog::CheckBundle(const ShopProductConfig& bundle) const
{
    if (shop_.IsBundlePurchased(bundle.ProductId) && !bundle.Repeatable)
        return false;
    // A bundle without rules never counts as available; it can be offered only as a default.
    if (!bundle.Rules || bundle.Rules->empty())
        return false;
    return std::all_of(
        bundle.Rules->begin(), bundle.Rules->end(), [this](const auto& rule) { return CheckRule(rule); });
}

// Maps a rule type to the number it compares. None means the type is not a numeric one, which
// CheckRule reports as unknown.
std::optional<float> BundleCatalog::NumberValue(const std::string& type) const
{
    // The count is cast so that the division keeps its fraction: 30 spent over 4 purchases gives
    // 7.5.
    const auto average = [](float total, std::int32_t count) { return total / static_cast<float>(count); };
    if (type == "cohort_day")
        return static_cast<float>(player_.CohortDay);
    if (type == "current_coins_balance")
        return static_cast<float>(player_.CoinsBalance);
    if (type == "current_gems_balance")
        return static_cast<float>(player_.GemsBalance);
    if (type == "total_inventory_slots_count")
        return static_cast<float>(player_.TotalInventorySlots);
    if (type == "empty_inventory_slots_count")
        return static_cast<float>(player_.EmptyInventorySlots);
    if (type == "gems_purchase_history_total_spend")
        return shop_.PurchasedGemsTotalSpent;
    if (type == "gems_purchase_history_last_price")
        return shop_.PurchasedGemsLastPrice;
    if (type == "gems_purchase_history_average_price")
        return average(shop_.PurchasedGemsTotalSpent, shop_.PurchasedGemsTotalCount);
    if (type == "gems_purchase_history_total_count")
        return static_cast<float>(shop_.PurchasedGemsTotalCount);
    if (type == "coins_gems_purchase_history_total_spend")
        return shop_.PurchasedCoinsGemsTotalSpent;
    if (type == "coins_gems_purchase_history_last_price")
        return static_cast<float>(shop_.PurchasedCoinsGemsLastPrice);
    if (type == "coins_gems_purchase_history_average_price")
        return average(shop_.PurchasedCoinsGemsTotalSpent, shop_.PurchasedCoinsGemsTotalCount);
    if (type == "coins_gems_purchase_history_total_count")
        return static_cast<float>(shop_.PurchasedCoinsGemsTotalCount);
    if (type == "bundles_purchases_total_spend")
        return shop_.PurchasedBundleTotalSpent;
    if (type == "bundles_purchases_total_count")
        return static_cast<float>(shop_.PurchasedBundleCount);
    return std::nullopt;
}

// Two types have checks of their own and must be handled before the numeric lookup, which doesn't
// know them. The rest pass when the value lies within the bounds, both ends included: from 10 to
// 20 accepts 10 and 20 but not 21. An unknown type fails, which keeps its bundle from being
// available.
bool BundleCatalog::CheckRule(const ShopBundleRule& rule) const
{
    if (rule.Type == "current_postcard")
        return CheckPostcardRule(rule);
    if (rule.Type == "bundles_purchases_specific_bundles")
        return CheckSpecificBundlesRule(rule);
    const auto value = NumberValue(rule.Type);
    if (!value) {
        engine::Log::Error("Unknown rule `" + rule.Type + "`");
        return false;
    }
    // A NaN average compares false both ways, so the rule fails.
    return rule.FromFloat() <= *value && *value <= rule.ToFloat();
}

// The bounds are preview ids, turned into positions before comparing. With positions 3 and 7, a
// current position of 7 still passes.
bool BundleCatalog::CheckPostcardRule(const ShopBundleRule& rule) const
{
    // PreviewPosition is tested as well because calling an empty std::function throws.
    if (!rule.From || !rule.To || !player_.PreviewPosition || !player_.CurrentPostcardPosition)
        return false;
    const auto from = player_.PreviewPosition(*rule.From);
    const auto to = player_.PreviewPosition(*rule.To);
    if (!from || !to)
        return false;
    const auto position = *player_.CurrentPostcardPosition;
    return *from <= position && position <= *to;
}

// Inclusive needs each listed bundle bought, Exclusive needs none of them bought. With 4 and 9
// listed and only 4 bought, both fail: Inclusive at 9, Exclusive at 4. An empty list passes.
bool BundleCatalog::CheckSpecificBundlesRule(const ShopBundleRule& rule) const
{
    for (const auto id : rule.BundleIds) {
        const bool bought = shop_.IsBundlePurchased(id);
        if (rule.Operation == ShopBundleRule::Inclusive && !bought)
            return false;
        if (rule.Operation == ShopBundleRule::Exclusive && bought)
            return false;
    }
    return true;
}

} // namespace lumvale
