#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumvale {

// The settings of one rewarded-video placement ("energy", "bubbled_item", "producer_cooldown").
struct RewardedVideoPlacement {
    float Probability = 0;
    std::int32_t VideoLimit = 0;
    std::int32_t ThresholdGems = 0;
    std::int32_t ThresholdCoins = 0;
    std::int32_t VideoLimitResetHours = 0;
    std::string Type;
    std::int32_t RewardedUnits = 0;
};

// The game's share of the remote object "ad_remote_config".
struct AdRemoteConfigSettings {
    std::int32_t RewardedVideoLimit = 0;
    std::int32_t RewardedVideoLimitResetHours = 0;
    std::optional<std::vector<RewardedVideoPlacement>> RewardedVideoPlacements;
    std::int32_t AvailableQuantity = 0;
    std::int32_t RewardedUnits = 0;

    // The first placement of that type; none without one.
    std::optional<RewardedVideoPlacement> GetRewardedVideoPlacement(const std::string& type) const;
};

void to_json(nlohmann::json& j, const RewardedVideoPlacement& placement);
void from_json(const nlohmann::json& j, RewardedVideoPlacement& placement);
void to_json(nlohmann::json& j, const AdRemoteConfigSettings& settings);
void from_json(const nlohmann::json& j, AdRemoteConfigSettings& settings);

} // namespace lumvale
