#pragma once

#include "progression/PostcardRecords.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace lumvale {

// One expert of the experts file.
struct ExpertConfig {
    std::string Id; // also its character id
    std::string FromPostcard; // after this postcard's completion the expert unlocks on its own
    std::string ToPostcard; // after this one's completion it no longer does
    std::string AssetBundleId; // "character_asset_key"; empty for art that ships with the game
    std::string ItemLineId;
};

// The root of the experts file.
struct ExpertsResponse {
    std::int32_t Id = 0;
    std::vector<ExpertConfig> Experts;
};

// The saved state of one expert.
struct ExpertData {
    ExpertData() = default;
    explicit ExpertData(const ExpertConfig& config)
        : Id(config.Id)
    { }

    std::string Id;
    // Position of the highest random-order config of the expert completed so far; 0 before the first.
    std::int32_t OrderIndex = 0;
    bool Locked = true;
    std::vector<lumvale::PostcardOrderStatistics> PostcardOrderStatistics;
};

// Every expert ever known, cloud key "experts".
struct ExpertManagerData {
    std::vector<ExpertData> Experts;
};

void to_json(nlohmann::json& j, const ExpertConfig& c);
void from_json(const nlohmann::json& j, ExpertConfig& c);
void to_json(nlohmann::json& j, const ExpertsResponse& r);
void from_json(const nlohmann::json& j, ExpertsResponse& r);
void to_json(nlohmann::json& j, const ExpertData& d);
void from_json(const nlohmann::json& j, ExpertData& d);
void to_json(nlohmann::json& j, const ExpertManagerData& d);
void from_json(const nlohmann::json& j, ExpertManagerData& d);

} // namespace lumvale
