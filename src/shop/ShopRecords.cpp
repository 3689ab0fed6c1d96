/*
 * Converts the shop's catalog, rule and settings records to and from JSON, and judges whether a
 * catalog entry can be sold. Each reader resets its target before filling it, so members absent
 * from the document end up at their defaults instead of keeping old values. The checks in Problem
 * are separate from parsing: an entry with a bad price or quantity still loads, and the caller has
 * to ask.
 */
#include "shop/ShopRecords.h"

#include "board/RecordJson.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace lumvale {

namespace {

using recordjson::Read;
using recordjson::WriteIfSet;

// from_chars reads with the invariant decimal point whatever the process locale says.
float InvariantFloat(const std::optional<std::string>& text)
{
    // Stands for both missing and unreadable text. It is below every finite number, so it passes
    // as a lower bound and fails as an upper one.
    constexpr float none = -std::numeric_limits<float>::infinity();
    if (!text)
        return none;
    const char* first = text->data();
    const char* last = first + text->size();
    while (first != last && *first == ' ')
        ++first;
    // from_chars takes a leading minus but not a plus, and skips no spaces, so both are stepped
    // over by hand. " +12.5" is read from the 1.
    if (first != last && *first == '+')
        ++first;
    float value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // Also covers numbers too large for a float, such as "1e50", which from_chars reports as an
    // error.
    if (error != std::errc() || end == first)
        return none;
    // Only spaces may follow the number: "12.5 " gives 12.5, while "12.5x" counts as unreadable
    // instead of being cut to 12.5.
    for (const char* rest = end; rest != last; ++rest)
        if (*rest != ' ')
            return none;
    return value;
}

// Returns the first problem found, searching nested bundles too. A bundle is judged by its entries
// and not by its own Quantity: one with quantity 0 holding 5 coins is accepted, one holding 0
// coins is not.
std::optional<std::string> RewardProblem(const RewardConfig& reward)
{
    if (reward.Type && *reward.Type == RewardConfig::TypeBundle) {
        if (!reward.Content || reward.Content->empty())
            return "a bundle without content";
        for (const auto& entry : *reward.Content)
            if (auto problem = RewardProblem(entry))
                return problem;
        return std::nullopt;
    }
    if (reward.Quantity < 1)
        return "a reward quantity below 1";
    return std::nullopt;
}

} // namespace

float ShopBundleRule::FromFloat() const
{
    return InvariantFloat(From);
}
float ShopBundleRule::ToFloat() const
{
    return InvariantFloat(To);
}

// Stops at the first problem, in the order currency, amount, reward, so an entry with several
// faults reports just one.
std::optional<std::string> ShopProductConfig::Problem() const
{
    if (!Price.IsFree() && !Price.IsResource())
        return "a price in \"" + Price.Currency + "\"";
    // The isfinite test is needed beside the comparison, because NaN < 0 is false and would slip
    // through.
    if (!std::isfinite(Price.Value) || Price.Value < 0)
        return "a negative or non-finite price";
    return RewardProblem(Reward);
}

void to_json(nlohmann::json& j, ShopTab tab)
{
    // Indexed by the enum's value, so the order must follow ShopTab: Coins is 2 and gives "Coins".
    // A value outside 0 to 3 is written as a plain number, which from_json rejects when it is read
    // back.
    static constexpr const char* names[] = { "Offers", "Gems", "Coins", "Objects" };
    const auto index = static_cast<std::int32_t>(tab);
    j = index >= 0 && index < 4 ? nlohmann::json(names[index]) : nlohmann::json(index);
}

void from_json(const nlohmann::json& j, ShopTab& tab)
{
    if (j.is_number_integer()) {
        const auto value = engine::GetInteger<std::int32_t>(j);
        if (value < 0 || value > 3)
            throw std::invalid_argument("Unknown shop tab " + std::to_string(value));
        tab = static_cast<ShopTab>(value);
        return;
    }
    // Anything but an integer has to be a string here; get throws for other kinds, such as null or
    // 1.5. Names must match exactly, so "offers" is unknown.
    const auto name = j.get<std::string>();
    static constexpr std::pair<const char*, ShopTab> names[] = { { "Offers", ShopTab::Offers },
        { "Gems", ShopTab::Gems }, { "Coins", ShopTab::Coins }, { "Objects", ShopTab::Objects } };
    for (const auto& [text, value] : names)
        if (name == text) {
            tab = value;
            return;
        }
    throw std::invalid_argument("Unknown shop tab \"" + name + "\"");
}

void to_json(nlohmann::json& j, const ShopBundleRule& rule)
{
    nlohmann::json out { { "type", rule.Type } };
    // An unset bound is left out rather than written as null or as a number, so the difference
    // between no bound and a given one survives saving.
    if (rule.From)
        out["from"] = *rule.From;
    if (rule.To)
        out["to"] = *rule.To;
    out["bundle_ids"] = rule.BundleIds;
    out["operation"] = rule.Operation;
    j = out;
}

void from_json(const nlohmann::json& j, ShopBundleRule& rule)
{
    rule = {};
    Read(j, "type", rule.Type);
    Read(j, "from", rule.From);
    Read(j, "to", rule.To);
    Read(j, "bundle_ids", rule.BundleIds);
    Read(j, "operation", rule.Operation);
}

void to_json(nlohmann::json& j, const ShopProductConfig& c)
{
    nlohmann::json out { { "product_id", c.ProductId }, { "label", c.Label }, { "position", c.Position },
        { "price", c.Price }, { "reward", c.Reward }, { "refresh_time", c.RefreshTime },
        { "purchase_limit", c.PurchaseLimit }, { "cost_multiplier", c.CostMultiplier }, { "priority", c.Priority },
        { "default", c.Default }, { "repeatable", c.Repeatable }, { "duration", c.Duration } };
    // An entry without rules gets no "rules" member, while an empty list is written as such.
    if (c.Rules)
        out["rules"] = *c.Rules;
    j = out;
}

void from_json(const nlohmann::json& j, ShopProductConfig& c)
{
    // Thrown before c is reset, so a document of the wrong kind leaves the target untouched. A
    // member that fails later leaves it partly filled.
    if (!j.is_object())
        throw std::invalid_argument("a shop product is not an object");
    c = {};
    Read(j, "product_id", c.ProductId);
    Read(j, "label", c.Label);
    Read(j, "position", c.Position);
    Read(j, "price", c.Price);
    Read(j, "reward", c.Reward);
    Read(j, "refresh_time", c.RefreshTime);
    Read(j, "purchase_limit", c.PurchaseLimit);
    Read(j, "cost_multiplier", c.CostMultiplier);
    Read(j, "priority", c.Priority);
    Read(j, "default", c.Default);
    Read(j, "repeatable", c.Repeatable);
    Read(j, "duration", c.Duration);
    Read(j, "rules", c.Rules);
}

void to_json(nlohmann::json& j, const CatalogResponse& c)
{
    nlohmann::json out = nlohmann::json::object();
    // The optional catalogs are written only when present; the two timers below are written at any
    // value, 0 included.
    WriteIfSet(out, "coins_catalog", c.CoinsCatalog);
    WriteIfSet(out, "gems_catalog", c.GemsCatalog);
    WriteIfSet(out, "piggy_bank", c.PiggyBank);
    WriteIfSet(out, "energy_chest", c.EnergyChest);
    WriteIfSet(out, "energy", c.Energy);
    WriteIfSet(out, "bundle_catalog", c.BundleCatalog);
    out["items_randomization_timer"] = c.ItemsRandomizationTimer;
    out["bundle_catalog_reset_time_after_purchase"] = c.BundleCatalogResetTimeAfterPurchase;
    j = out;
}

void from_json(const nlohmann::json& j, CatalogResponse& c)
{
    if (!j.is_object())
        throw std::invalid_argument("a shop catalog is not an object");
    c = {};
    Read(j, "coins_catalog", c.CoinsCatalog);
    Read(j, "gems_catalog", c.GemsCatalog);
    Read(j, "piggy_bank", c.PiggyBank);
    Read(j, "energy_chest", c.EnergyChest);
    Read(j, "energy", c.Energy);
    Read(j, "bundle_catalog", c.BundleCatalog);
    Read(j, "items_randomization_timer", c.ItemsRandomizationTimer);
    Read(j, "bundle_catalog_reset_time_after_purchase", c.BundleCatalogResetTimeAfterPurchase);
}

void to_json(nlohmann::json& j, const ShopFullCatalog& c)
{
    // The nested braces make nlohmann::json build an object, as it does for a list made up of
    // pairs headed by a string.
    j = { { "products", c.Products } };
}

void from_json(const nlohmann::json& j, ShopFullCatalog& c)
{
    if (!j.is_object())
        throw std::invalid_argument("a products file is not an object");
    c = {};
    Read(j, "products", c.Products);
}

void to_json(nlohmann::json& j, const ShopConfig& c)
{
    // default_tab goes through the ShopTab overload above and is therefore stored as a name.
    j = nlohmann::json { { "item_products_neednow_count", c.ItemProductsNeedNowCount },
        { "item_products_needlater_count", c.ItemProductsNeedLaterCount },
        { "item_products_producer_count", c.ItemProductsProducerCount }, { "default_tab", c.DefaultTab } };
}

void from_json(const nlohmann::json& j, ShopConfig& c)
{
    c = {};
    Read(j, "item_products_neednow_count", c.ItemProductsNeedNowCount);
    Read(j, "item_products_needlater_count", c.ItemProductsNeedLaterCount);
    Read(j, "item_products_producer_count", c.ItemProductsProducerCount);
    Read(j, "default_tab", c.DefaultTab);
}

} // namespace lumvale
