#pragma once

#include <nlohmann/json.hpp>

#include <optional>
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

    static constexpr const char* EnvironmentOverrideKey = "OVS_GameServer_EnvironmentOverride";
    // Replaces the local (Development) environment's server address, for local play.
    static constexpr const char* LocalServerUrlVariable = "LUMVALE_GAME_SERVER_URL";

    std::string appId;
    ServerEnvironment environment = ServerEnvironment::Production;
    ServerEnvironmentSettings productionEnvironment;
    ServerEnvironmentSettings stagingEnvironment;
    ServerEnvironmentSettings developmentEnvironment;
    // Every game-server call ends as a network error after this long.
    double requestTimeoutSeconds = 30.0;

    // The device preference "OVS_GameServer_EnvironmentOverride" when set, else environment.
    int Environment() const;
    // The selected environment's settings; none for a number that names no environment.
    std::optional<ServerEnvironmentSettings> EnvironmentSettings() const;
    std::optional<std::string> ServerUrl() const;
    std::optional<std::string> SignatureKey() const;
    const std::string& ProductionUrl() const { return productionEnvironment.ServerUrl; }
    const std::string& StagingUrl() const { return stagingEnvironment.ServerUrl; }
    const std::string& DevelopmentUrl() const { return developmentEnvironment.ServerUrl; }
    const std::string& AppId() const { return appId; }

    // The asset by name from the built-in resources; a missing or unreadable asset gives an empty
    // config (with the error in the log), which the game-server session refuses to start with.
    // LUMVALE_GAME_SERVER_URL, when set and not empty, replaces the Development server address.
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
