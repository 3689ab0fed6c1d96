/*
 * Classifies payout records by their type string and converts them from and to JSON, from the
 * server's reward struct and into the board's collectables. A record without a type answers no to
 * every kind check, and ToResource then throws. Bundles nest: a record's content is a list of
 * further records, which the server conversion rebuilds level by level.
 */
#include "progression/RewardConfig.h"

#include "board/RecordJson.h"
#include "progression/RecordChecks.h"
#include "services/server/RewardRecords.h"

#include <algorithm>
#include <limits>

#include <stdexcept>

namespace lumvale {

using recordjson::Read;
using recordjson::RequireObject;
using recordjson::WriteIfSet;

bool RewardConfig::IsItem() const
{
    return Is(TypePiggyBank) || Is(TypeEnergyChest) || Is(TypeItem);
}

bool RewardConfig::IsResource() const
{
    return Is(TypeEnergy) || Is(TypeCoins) || Is(TypeGems) || Is(TypeXp);
}

// Covers the same four types as IsResource, so a caller that checks that first does not meet the
// exception. The quantity passes through unchecked, and xp changes its name on the way: type "xp"
// with quantity 30 becomes 30 Reputation.
Collectable RewardConfig::ToResource() const
{
    if (Is(TypeCoins))
        return { ResourceType::Coins, Quantity };
    if (Is(TypeGems))
        return { ResourceType::Gems, Quantity };
    if (Is(TypeEnergy))
        return { ResourceType::Energy, Quantity };
    if (Is(TypeXp))
        return { ResourceType::Reputation, Quantity };
    throw std::invalid_argument("Not a resource type '" + Type.value_or("") + "'");
}

std::string RewardConfig::ToString() const
{
    const auto content = Content ? nlohmann::json(*Content).dump() : std::string("null");
    const auto attributes = Attributes ? nlohmann::json(*Attributes).dump() : std::string("null");
    return "reward_type: " + Type.value_or("") + "\n" + "internal_id: " + InternalId.value_or("") + "\n" + "content: "
        + content + "\n" + "quantity: " + std::to_string(Quantity) + "\n" + "attributes: " + attributes + "\n";
}

RewardConfig RewardConfig::FromIAPReward(const orvani::rewards::Reward& reward)
{
    RewardConfig config;
    config.Type = reward.RewardType;
    config.InternalId = reward.InternalId;
    // The clamp runs in 64 bits before the narrowing cast, so 3000000000 becomes 2147483647
    // instead of wrapping to a negative amount.
    config.Quantity = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        reward.Quantity, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    // A reward without parts leaves Content unset rather than set to an empty list, and ToString
    // then prints it as null.
    if (!reward.Rewards.empty()) {
        config.Content.emplace();
        for (const auto& part : reward.Rewards)
            config.Content->push_back(FromIAPReward(part));
    }
    config.Attributes = reward.Attributes;
    return config;
}

void to_json(nlohmann::json& j, const RewardConfig& c)
{
    j = nlohmann::json { { "quantity", c.Quantity } };
    WriteIfSet(j, "reward_type", c.Type);
    WriteIfSet(j, "internal_id", c.InternalId);
    WriteIfSet(j, "content", c.Content);
    WriteIfSet(j, "attributes", c.Attributes);
}

void from_json(const nlohmann::json& j, RewardConfig& c)
{
    RequireObject(j, "reward record");
    Read(j, "reward_type", c.Type);
    Read(j, "internal_id", c.InternalId);
    Read(j, "quantity", c.Quantity);
    Read(j, "content", c.Content);
    Read(j, "attributes", c.Attributes);
}

} // namespace lumvale
