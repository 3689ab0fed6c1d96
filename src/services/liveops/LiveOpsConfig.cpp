#include "services/liveops/LiveOpsConfig.h"

#include "platform/core/Log.h"
#include "platform/device/Resources.h"
#include "services/core/GameServerConfig.h"
#include "services/storage/PreferencesEx.h"

#include <cstdlib>

namespace orvani::liveops {

void from_json(const nlohmann::json& j, LiveOpsConfig::LiveOpsEnvironmentSettings& s)
{
    s.ServerUrl = j.value("server_url", std::string());
}

void from_json(const nlohmann::json& j, LiveOpsConfig& c)
{
    c.environment = j.value("environment", LiveOpsConfig::LiveOpsEnvironment::Production);
    c.productionSettings = j.value("production_settings", LiveOpsConfig::LiveOpsEnvironmentSettings {});
    c.stagingSettings = j.value("staging_settings", LiveOpsConfig::LiveOpsEnvironmentSettings {});
    c.developmentSettings = j.value("development_settings", LiveOpsConfig::LiveOpsEnvironmentSettings {});
}

int LiveOpsConfig::Environment() const
{
    auto& preferences = PreferencesEx::Store();
    if (preferences.HasKey(EnvironmentOverrideKey))
        return preferences.GetInt(EnvironmentOverrideKey);
    return static_cast<int>(environment);
}

std::optional<std::string> LiveOpsConfig::LiveOpsUrl() const
{
    switch (Environment()) {
    case static_cast<int>(LiveOpsEnvironment::Production):
        return productionSettings.ServerUrl;
    case static_cast<int>(LiveOpsEnvironment::Staging):
        return stagingSettings.ServerUrl;
    case static_cast<int>(LiveOpsEnvironment::Development):
        return developmentSettings.ServerUrl;
    default:
        return std::nullopt;
    }
}

LiveOpsConfig LiveOpsConfig::Load()
{
    LiveOpsConfig config;
    const auto json = engine::Resources().LoadJson("OVSLiveOpsConfig");
    if (!json) {
        engine::Log::Error("[OVSLiveOps] The settings asset OVSLiveOpsConfig is missing");
    } else {
        try {
            config = json->get<LiveOpsConfig>();
        } catch (const std::exception& e) {
            engine::Log::Error(
                std::string("[OVSLiveOps] The settings asset OVSLiveOpsConfig is unreadable: ") + e.what());
        }
    }
    if (const char* local = std::getenv(GameServerConfig::LocalServerUrlVariable); local && *local)
        config.developmentSettings.ServerUrl = local;
    return config;
}

} // namespace orvani::liveops
