/*
 * Maps the item, line, catalogue and bubble records to and from JSON, and looks up display names
 * for items and lines. Each record has a to_json and from_json pair, which the JSON library finds
 * by argument type, so nested records and lists convert through their own pair. The key strings
 * are the stored format, so a key changed in one function of a pair has to change in the other as
 * well.
 */
#include "board/ItemConfig.h"

#include "board/RecordJson.h"
#include "shell/LocalizationHelper.h"

#include <stdexcept>

namespace lumvale {

using recordjson::Read;
using recordjson::WriteIfSet;

// Keeps list order and repeated ids, and leaves out the probabilities.
std::vector<std::string> ProducerConfig::GetProduceItems() const
{
    std::vector<std::string> ids;
    ids.reserve(ProduceList.size());
    for (const auto& entry : ProduceList)
        ids.push_back(entry.Id);
    return ids;
}

void to_json(nlohmann::json& j, const ItemProduceProbability& r)
{
    // The assignment replaces the whole value of j, so optional members can only be added after
    // it. The same order holds in the other writers.
    j = nlohmann::json { { "id", r.Id }, { "probability", r.Probability } };
    WriteIfSet(j, "additional_ability", r.AdditionalAbility);
}

void from_json(const nlohmann::json& j, ItemProduceProbability& r)
{
    Read(j, "id", r.Id);
    Read(j, "probability", r.Probability);
    Read(j, "additional_ability", r.AdditionalAbility);
}

void to_json(nlohmann::json& j, const ProducerConfig& r)
{
    j = nlohmann::json { { "capacity", r.Capacity }, { "spawns_between_cooldown", r.SpawnsBetweenCooldown },
        { "charge_cooldown", r.ChargeCooldown }, { "spawn_limit", r.SpawnLimit }, { "produce_list", r.ProduceList },
        { "energy_cost", r.EnergyCost } };
    // The key is "transform_into" here but "transforms_into" for locks and bubbles, though the
    // member is called TransformsInto in all three.
    WriteIfSet(j, "transform_into", r.TransformsInto);
    WriteIfSet(j, "charge_skip_cost", r.ChargeSkipCost);
}

void from_json(const nlohmann::json& j, ProducerConfig& r)
{
    Read(j, "capacity", r.Capacity);
    Read(j, "spawns_between_cooldown", r.SpawnsBetweenCooldown);
    Read(j, "charge_cooldown", r.ChargeCooldown);
    Read(j, "spawn_limit", r.SpawnLimit);
    Read(j, "transform_into", r.TransformsInto);
    Read(j, "produce_list", r.ProduceList);
    Read(j, "energy_cost", r.EnergyCost);
    Read(j, "charge_skip_cost", r.ChargeSkipCost);
}

void to_json(nlohmann::json& j, const LockConfig& r)
{
    // The inner braces matter with a single member: they make an object with one key, where a flat
    // pair would become a two-element array.
    j = nlohmann::json { { "time_to_countdown", r.TimeToCountdown } };
    WriteIfSet(j, "transforms_into", r.TransformsInto);
    WriteIfSet(j, "skip_cost", r.SkipCost);
}

void from_json(const nlohmann::json& j, LockConfig& r)
{
    Read(j, "time_to_countdown", r.TimeToCountdown);
    Read(j, "transforms_into", r.TransformsInto);
    Read(j, "skip_cost", r.SkipCost);
}

void to_json(nlohmann::json& j, const GiftBagItemConfig& r)
{
    j = nlohmann::json { { "id", r.Id }, { "is_locked", r.IsLocked } };
}

void from_json(const nlohmann::json& j, GiftBagItemConfig& r)
{
    Read(j, "id", r.Id);
    Read(j, "is_locked", r.IsLocked);
}

void to_json(nlohmann::json& j, const ShopItemProductConfig& r)
{
    j = nlohmann::json { { "purchase_limit", r.PurchaseLimit } };
    WriteIfSet(j, "purchase_price", r.PurchasePrice);
}

void from_json(const nlohmann::json& j, ShopItemProductConfig& r)
{
    Read(j, "purchase_price", r.PurchasePrice);
    Read(j, "purchase_limit", r.PurchaseLimit);
}

// Looked up by id on each call and not stored, so the text is whatever the helper gives at that
// moment.
std::string ItemConfig::Name() const
{
    return LocalizationHelper::GetItemName(Id);
}

std::string ItemLineConfig::Name() const
{
    return LocalizationHelper::GetLineName(Id);
}

void to_json(nlohmann::json& j, const ItemConfig& r)
{
    // Only id and level are written unconditionally; everything that makes an item a producer, a
    // lock or a collectable is optional.
    j = nlohmann::json { { "id", r.Id }, { "level", r.Level } };
    WriteIfSet(j, "sell_price", r.SellPrice);
    WriteIfSet(j, "break_bubble_cost", r.BreakBubbleCost);
    WriteIfSet(j, "merge_into", r.MergeInto);
    WriteIfSet(j, "merge_spawn_probability", r.MergeSpawnProbabilityList);
    WriteIfSet(j, "collectable", r.Collectable);
    WriteIfSet(j, "active_producer", r.ActiveProducer);
    WriteIfSet(j, "passive_producer", r.PassiveProducer);
    WriteIfSet(j, "lock", r.Lock);
    WriteIfSet(j, "shop_item_product", r.ShopProduct);
}

void from_json(const nlohmann::json& j, ItemConfig& r)
{
    Read(j, "id", r.Id);
    Read(j, "level", r.Level);
    Read(j, "sell_price", r.SellPrice);
    Read(j, "break_bubble_cost", r.BreakBubbleCost);
    Read(j, "merge_into", r.MergeInto);
    Read(j, "merge_spawn_probability", r.MergeSpawnProbabilityList);
    Read(j, "collectable", r.Collectable);
    Read(j, "active_producer", r.ActiveProducer);
    Read(j, "passive_producer", r.PassiveProducer);
    Read(j, "lock", r.Lock);
    Read(j, "shop_item_product", r.ShopProduct);
}

namespace {
// The position in this table is the enum's numeric value, so "Tree" stands for 3. Reordering the
// names would change the meaning of files that store numbers.
constexpr const char* categoryNames[] = { "None", "ResourceChest", "OpenedChest", "Tree", "Toolbox", "Balloons",
    "KitchenCupboard", "Cake", "Decorations" };
// Must equal the length of categoryNames: a larger value would read past the table, a smaller one
// would hide the last names.
constexpr std::int32_t categoryCount = 9;
} // namespace

void to_json(nlohmann::json& j, ItemLineCategory category)
{
    auto value = static_cast<std::int32_t>(category);
    // A value outside the table is written as a plain number, so 12 is stored as 12 and the number
    // branch of from_json can read it back.
    if (value >= 0 && value < categoryCount)
        j = categoryNames[value];
    else
        j = value;
}

void from_json(const nlohmann::json& j, ItemLineCategory& category)
{
    if (j.is_string()) {
        const auto& name = j.get_ref<const std::string&>();
        for (std::int32_t i = 0; i < categoryCount; ++i) {
            // The match is exact, including upper and lower case.
            if (name == categoryNames[i]) {
                category = static_cast<ItemLineCategory>(i);
                return;
            }
        }
        // An unknown name throws instead of falling back to "None", so a misspelt category does
        // not pass unnoticed.
        throw std::invalid_argument("unknown item line category \"" + name + "\"");
    }
    // Numbers are cast as they are, including those that have no name in the table.
    category = static_cast<ItemLineCategory>(engine::GetInteger<std::int32_t>(j));
}

void to_json(nlohmann::json& j, const ItemLineConfig& r)
{
    j = nlohmann::json { { "id", r.Id }, { "item_id", r.ItemId }, { "category", r.Category } };
}

void from_json(const nlohmann::json& j, ItemLineConfig& r)
{
    Read(j, "id", r.Id);
    Read(j, "item_id", r.ItemId);
    Read(j, "category", r.Category);
}

void to_json(nlohmann::json& j, const ItemCatalogResponse& r)
{
    j = nlohmann::json { { "id", r.Id }, { "items", r.Items }, { "lines", r.Lines } };
}

// ItemCatalog::Load does not read JSON files through this function; it goes entry by entry to name
// each broken record.
void from_json(const nlohmann::json& j, ItemCatalogResponse& r)
{
    Read(j, "id", r.Id);
    Read(j, "items", r.Items);
    Read(j, "lines", r.Lines);
}

void to_json(nlohmann::json& j, const BubbleConfig& r)
{
    // "bubbling_timeout" holds BreakTimeout in seconds; ItemBubbleAbility multiplies it by 1000
    // for its millisecond deadline.
    j = nlohmann::json { { "id", r.Id }, { "bubbling_timeout", r.BreakTimeout },
        { "transforms_into", r.TransformsInto } };
}

void from_json(const nlohmann::json& j, BubbleConfig& r)
{
    Read(j, "id", r.Id);
    Read(j, "bubbling_timeout", r.BreakTimeout);
    Read(j, "transforms_into", r.TransformsInto);
}

} // namespace lumvale
