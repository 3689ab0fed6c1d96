#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace orvani {

// The designer-made settings asset "GameServerConfig": which server environment the build talks to,
// and each environment's address and cloud-save signing key.
struct GameServerConfig {
    enum class ServerEnvironment { Production = 0, Staging = 1, Development = 2 };

    struct ServerEnvironmentSettings {
        std::string ServerUrl;
        std::string SignatureKey;
    };

    ServerEnvironment environment = ServerEnvironment::Production;
    ServerEnvironmentSettings productionEnvironment;
    ServerEnvironmentSettings stagingEnvironment;
    ServerEnvironmentSettings developmentEnvironment;

    // The asset by name from the built-in resources; a missing or unreadable asset gives an empty
    // config (with the error in the log), which the game-server session refuses to start with.
    static GameServerConfig Load();
};

NLOHMANN_JSON_SERIALIZE_ENUM(GameServerConfig::ServerEnvironment,
    { { GameServerConfig::ServerEnvironment::Production, "Production" },
        { GameServerConfig::ServerEnvironment::Staging, "Staging" },
        { GameServerConfig::ServerEnvironment::Development, "Development" } })

void to_json(nlohmann::json& j, const GameServerConfig::ServerEnvironmentSettings& s);
void from_json(const nlohmann::json& j, GameServerConfig::ServerEnvironmentSettings& s);
void to_json(nlohmann::json& j, const GameServerConfig& c);
void from_json(const nlohmann::json& j, GameServerConfig& c);

} // namespace orvani
