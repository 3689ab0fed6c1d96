#pragma once

#include "platform/core/Json.h"
#include "services/server/GameServerRecords.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvani {

namespace detail {
// The value under key through the checked reader; none when missing or not convertible, an integer
// out of range included.
template <class T> std::optional<T> ValueOf(const std::map<std::string, nlohmann::json>& values, const std::string& key)
{
    const auto found = values.find(key);
    if (found == values.end())
        return std::nullopt;
    try {
        T value {};
        engine::GetValue(found->second, value);
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
} // namespace detail

namespace rewards {

// How the parts of a composite reward are given; passed on to the game unread.
struct RewardOperation {
    static constexpr const char* TypeRandom = "random_subset";
    static constexpr const char* TypeFixed = "each";

    struct AttributesData {
        int results_number = 0;
    };

    std::string type;
    std::optional<AttributesData> attributes;
};

// The content of a reward; a composite reward holds its parts in Rewards.
struct Reward {
    int Name = 0;
    std::string RewardType;
    std::string InternalId;
    std::int64_t Quantity = 0;
    std::int64_t PrediscountAmount = 0;
    std::vector<Reward> Rewards;
    std::map<std::string, nlohmann::json> Attributes;
    std::optional<RewardOperation> Operation;

    template <class T> std::optional<T> GetAttribute(const std::string& key) const
    {
        return detail::ValueOf<T>(Attributes, key);
    }
};

void from_json(const nlohmann::json& j, RewardOperation& o);
void to_json(nlohmann::json& j, const RewardOperation& o);
void from_json(const nlohmann::json& j, Reward& r);
void to_json(nlohmann::json& j, const Reward& r);

} // namespace rewards

// One reward the server holds for the player.
struct UserReward {
    std::int64_t Id = 0;
    std::int64_t Status = 0;
    rewards::Reward Reward;
    std::map<std::string, nlohmann::json> Metadata;

    template <class T> std::optional<T> GetFromMetadata(const std::string& key) const
    {
        return detail::ValueOf<T>(Metadata, key);
    }
};
void from_json(const nlohmann::json& j, UserReward& r);
void to_json(nlohmann::json& j, const UserReward& r);

// "/rewards/unconsumed" carries only the token.
struct UnconsumedRequest { };
void to_json(nlohmann::json& j, const UnconsumedRequest& r);

struct UnconsumedResponse {
    std::vector<UserReward> items;
};
void from_json(const nlohmann::json& j, UnconsumedResponse& r);

struct ConsumeCallRequest2 {
    std::vector<std::int64_t> user_reward_ids;
};
void to_json(nlohmann::json& j, const ConsumeCallRequest2& r);

} // namespace orvani
