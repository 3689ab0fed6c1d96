#include "services/core/GameServerConfig.h"

#include "platform/core/Log.h"
#include "platform/device/Resources.h"

namespace orvani {

void to_json(nlohmann::json& j, const GameServerConfig::ServerEnvironmentSettings& s)
{
    j = { { "server_url", s.ServerUrl }, { "signature_key", s.SignatureKey } };
}

void from_json(const nlohmann::json& j, GameServerConfig::ServerEnvironmentSettings& s)
{
    s.ServerUrl = j.value("server_url", std::string());
    s.SignatureKey = j.value("signature_key", std::string());
}

void to_json(nlohmann::json& j, const GameServerConfig& c)
{
    j = { { "environment", c.environment }, { "production_environment", c.productionEnvironment },
        { "staging_environment", c.stagingEnvironment }, { "development_environment", c.developmentEnvironment } };
}

void from_json(const nlohmann::json& j, GameServerConfig& c)
{
    c.environment = j.value("environment", GameServerConfig::ServerEnvironment::Production);
    c.productionEnvironment = j.value("production_environment", GameServerConfig::ServerEnvironmentSettings {});
    c.stagingEnvironment = j.value("staging_environment", GameServerConfig::ServerEnvironmentSettings {});
    c.developmentEnvironment = j.value("development_environment", GameServerConfig::ServerEnvironmentSettings {});
}

GameServerConfig GameServerConfig::Load()
{
    const auto asset = engine::Resources().LoadJson("GameServerConfig");
    if (!asset)
        return {};
    try {
        return asset->get<GameServerConfig>();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[OVSSDK] The settings asset \"GameServerConfig\" is unusable: ") + e.what());
        return {};
    }
}

} // namespace orvani
