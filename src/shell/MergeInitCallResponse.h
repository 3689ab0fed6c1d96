#pragma once

#include "services/server/GameServerRecords.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace lumvale {

// The server's offer of rewards for installing a newer app version. The reward records belong to
// the progression layer, which reads them with its own type.
struct SoftUpdateConfig {
    bool Enabled = false;
    std::vector<nlohmann::json> Rewards;

    template <class TReward> std::vector<TReward> RewardsAs() const
    {
        std::vector<TReward> rewards;
        for (const auto& reward : Rewards)
            rewards.push_back(reward.get<TReward>());
        return rewards;
    }

    std::string ToString() const;
};
void to_json(nlohmann::json& j, const SoftUpdateConfig& config);
void from_json(const nlohmann::json& j, SoftUpdateConfig& config);

// The game's init-call answer: the platform's members and the soft-update offer.
struct MergeInitCallResponse : orvani::gameserver::InitCallResponse {
    std::optional<lumvale::SoftUpdateConfig> SoftUpdateConfig;

    // The game's reading of an answer the session handed on (its whole body travels with it).
    static MergeInitCallResponse From(const orvani::gameserver::InitCallResponse& response);

    std::string ToString() const;
};
void from_json(const nlohmann::json& j, MergeInitCallResponse& response);

} // namespace lumvale
