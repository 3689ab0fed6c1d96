/*
 * Converts resource kinds and amounts between their enum, JSON and text forms. One kind has
 * different names depending on use: Coins is "Coins" in JSON, "SC" as a currency subtype and
 * "coins" as a reward type.
 */
#include "board/Collectable.h"

#include "board/RecordJson.h"

#include <stdexcept>

namespace lumvale {

namespace {
// Indexed by the enum's value, so the order must match ResourceType. A new kind also needs the
// bounds in IsKnown and from_json raised.
constexpr std::string_view resourceNames[] = { "Reputation", "Energy", "Coins", "Gems" };

bool IsKnown(ResourceType type)
{
    auto value = static_cast<std::int32_t>(type);
    return value >= 0 && value <= 3;
}
} // namespace

std::string_view ToString(ResourceType type)
{
    return IsKnown(type) ? resourceNames[static_cast<std::int32_t>(type)] : std::string_view("Unknown");
}

void to_json(nlohmann::json& j, ResourceType type)
{
    // A value outside the enum is written as its number, for example 7, but from_json throws on
    // reading that back.
    if (IsKnown(type))
        j = ToString(type);
    else
        j = static_cast<std::int32_t>(type);
}

void from_json(const nlohmann::json& j, ResourceType& type)
{
    if (j.is_string()) {
        const auto& name = j.get_ref<const std::string&>();
        for (std::int32_t i = 0; i < 4; ++i) {
            // The comparison is exact, so "Coins" is accepted while "coins" throws.
            if (name == resourceNames[i]) {
                type = static_cast<ResourceType>(i);
                return;
            }
        }
        throw std::invalid_argument("unknown resource type \"" + name + "\"");
    }
    auto value = engine::GetInteger<std::int32_t>(j);
    // Checked before the cast, so no value outside the enum gets through: 2 becomes Coins, 4
    // throws.
    if (value < 0 || value > 3)
        throw std::invalid_argument("unknown resource type " + std::to_string(value));
    type = static_cast<ResourceType>(value);
}

void to_json(nlohmann::json& j, const CollectableConfig& config)
{
    j = nlohmann::json { { "currency", config.Currency }, { "amount", config.Amount } };
}

void from_json(const nlohmann::json& j, CollectableConfig& config)
{
    recordjson::Read(j, "currency", config.Currency);
    recordjson::Read(j, "amount", config.Amount);
}

// This differs from a default-constructed Collectable, whose type is Reputation.
Collectable::Collectable(const std::optional<CollectableConfig>& config)
    : Type(config ? config->Currency : ResourceType::Coins)
    , Amount(config ? config->Amount : 0)
{ }

std::optional<std::string> Collectable::GetCurrencySubtype() const
{
    switch (Type) {
    case ResourceType::Energy:
        return "energy";
    case ResourceType::Coins:
        return "SC";
    case ResourceType::Gems:
        return "HC";
    // Covers Reputation and any value outside the enum.
    default:
        return std::nullopt;
    }
}

std::string ResourceTypeHelper::ToRewardType(ResourceType type)
{
    switch (type) {
    case ResourceType::Reputation:
        return "xp";
    case ResourceType::Energy:
        return "energy";
    case ResourceType::Coins:
        return "coins";
    case ResourceType::Gems:
        return "gems";
    }
    // Reached only by values outside the enum, since each named kind returns above.
    throw std::invalid_argument(
        "Unknown reward type for resource '" + std::to_string(static_cast<std::int32_t>(type)) + "'");
}

} // namespace lumvale
