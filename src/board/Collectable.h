#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumvale {

enum class ResourceType : std::int32_t { Reputation = 0, Energy = 1, Coins = 2, Gems = 3 };

std::string_view ToString(ResourceType type);

// Written as the name; read as the name or as the number 0 to 3.
void to_json(nlohmann::json& j, ResourceType type);
void from_json(const nlohmann::json& j, ResourceType& type);

// A resource and amount as configuration files carry it ("currency", "amount").
struct CollectableConfig {
    ResourceType Currency = ResourceType::Reputation;
    std::int32_t Amount = 0;

    friend bool operator==(const CollectableConfig&, const CollectableConfig&) = default;
};

void to_json(nlohmann::json& j, const CollectableConfig& config);
void from_json(const nlohmann::json& j, CollectableConfig& config);

// An amount of one of the player's resources: a price, a cost or a reward.
struct Collectable {
    ResourceType Type = ResourceType::Reputation;
    std::int32_t Amount = 0;

    Collectable() = default;
    Collectable(ResourceType type, std::int32_t amount)
        : Type(type)
        , Amount(amount)
    { }
    // A missing record is 0 coins.
    explicit Collectable(const std::optional<CollectableConfig>& config);

    // "energy", "SC" or "HC"; nothing for experience.
    std::optional<std::string> GetCurrencySubtype() const;

    friend bool operator==(const Collectable&, const Collectable&) = default;
};

namespace ResourceTypeHelper {
// The reward-record name of a resource kind; throws std::invalid_argument for any other value.
std::string ToRewardType(ResourceType type);
} // namespace ResourceTypeHelper

} // namespace lumvale
