#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace orvani::liveops {

// The settings asset "OVSLiveOpsConfig": the live-ops server of each environment.
struct LiveOpsConfig {
    enum class LiveOpsEnvironment { Production = 0, Staging = 1, Development = 2 };

    struct LiveOpsEnvironmentSettings {
        std::string ServerUrl;
    };

    static constexpr const char* EnvironmentOverrideKey = "OVS_LiveOps_EnvironmentOverride";

    LiveOpsEnvironment environment = LiveOpsEnvironment::Production;
    LiveOpsEnvironmentSettings productionSettings;
    LiveOpsEnvironmentSettings stagingSettings;
    LiveOpsEnvironmentSettings developmentSettings;

    // The device preference "OVS_LiveOps_EnvironmentOverride" when set, else environment.
    int Environment() const;
    // The selected environment's server address; none for a number that names no environment.
    std::optional<std::string> LiveOpsUrl() const;

    // The asset by name from the built-in resources; a missing one gives an empty config with the
    // error in the log. The local stand-in serves live-ops beside the game server, so the
    // Development address follows LUMVALE_GAME_SERVER_URL when that is set.
    static LiveOpsConfig Load();
};

NLOHMANN_JSON_SERIALIZE_ENUM(LiveOpsConfig::LiveOpsEnvironment,
    { { LiveOpsConfig::LiveOpsEnvironment::Production, "Production" },
        { LiveOpsConfig::LiveOpsEnvironment::Staging, "Staging" },
        { LiveOpsConfig::LiveOpsEnvironment::Development, "Development" } })

void from_json(const nlohmann::json& j, LiveOpsConfig::LiveOpsEnvironmentSettings& s);
void from_json(const nlohmann::json& j, LiveOpsConfig& c);

} // namespace orvani::liveops
