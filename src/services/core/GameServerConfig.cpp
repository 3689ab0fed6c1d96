/*
 * Loads the server settings from a JSON asset and answers which environment's address and signing
 * key apply. The URL and key getters both go through EnvironmentSettings, which asks Environment
 * for the number in force. That lookup happens on each call, so a changed override preference
 * takes effect without reloading the config.
 */
#include "services/core/GameServerConfig.h"

#include "platform/core/Log.h"
#include "platform/device/Resources.h"
#include "services/storage/PreferencesEx.h"

#include <cstdlib>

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
    j = { { "app_id", c.appId }, { "environment", c.environment },
        { "production_environment", c.productionEnvironment }, { "staging_environment", c.stagingEnvironment },
        { "development_environment", c.developmentEnvironment },
        { "request_timeout_seconds", c.requestTimeoutSeconds } };
}

void from_json(const nlohmann::json& j, GameServerConfig& c)
{
    // A missing key takes the default given beside it, but a value of the wrong type throws, which
    // Load catches.
    c.appId = j.value("app_id", std::string());
    // Stored by name, such as "Staging". The enum mapping turns an unknown name into its first
    // entry, Production.
    c.environment = j.value("environment", GameServerConfig::ServerEnvironment::Production);
    c.productionEnvironment = j.value("production_environment", GameServerConfig::ServerEnvironmentSettings {});
    c.stagingEnvironment = j.value("staging_environment", GameServerConfig::ServerEnvironmentSettings {});
    c.developmentEnvironment = j.value("development_environment", GameServerConfig::ServerEnvironmentSettings {});
    c.requestTimeoutSeconds = j.value("request_timeout_seconds", 30.0);
}

int GameServerConfig::Environment() const
{
    auto& preferences = PreferencesEx::Store();
    // Presence of the key decides, not its value, so a stored 0 still overrides and selects
    // Production.
    if (preferences.HasKey(EnvironmentOverrideKey))
        return preferences.GetInt(EnvironmentOverrideKey);
    return static_cast<int>(environment);
}

std::optional<GameServerConfig::ServerEnvironmentSettings> GameServerConfig::EnvironmentSettings() const
{
    // Switches on the plain number because the preference can hold one outside the enum: 1 gives
    // staging, 7 gives no settings.
    switch (Environment()) {
    case static_cast<int>(ServerEnvironment::Production):
        return productionEnvironment;
    case static_cast<int>(ServerEnvironment::Staging):
        return stagingEnvironment;
    case static_cast<int>(ServerEnvironment::Development):
        return developmentEnvironment;
    default:
        return std::nullopt;
    }
}

std::optional<std::string> GameServerConfig::ServerUrl() const
{
    auto settings = EnvironmentSettings();
    // An empty optional means that no environment was matched. A known environment without an
    // address yields an empty string instead, so callers have two cases to tell apart.
    return settings ? std::optional(settings->ServerUrl) : std::nullopt;
}

std::optional<std::string> GameServerConfig::SignatureKey() const
{
    auto settings = EnvironmentSettings();
    return settings ? std::optional(settings->SignatureKey) : std::nullopt;
}

GameServerConfig GameServerConfig::Load()
{
    const auto asset = engine::Resources().LoadJson("GameServerConfig");
    if (!asset)
        return {};
    try {
        auto config = asset->get<GameServerConfig>();
        // An empty variable counts as unset. The address lands in the development settings only,
        // so it has no effect while another environment is selected.
        if (const char* local = std::getenv(LocalServerUrlVariable); local && *local) {
            config.developmentEnvironment.ServerUrl = local;
            engine::Log::Info(std::string("[OVSSDK] Local game server: ") + local);
        }
        return config;
    } catch (const std::exception& e) {
        // A conversion error discards the whole config, so callers get the defaults and not a
        // partly read one. The asset lookup stands before the try block, so an exception from it
        // would reach the caller.
        engine::Log::Error(std::string("[OVSSDK] The settings asset \"GameServerConfig\" is unusable: ") + e.what());
        return {};
    }
}

} // namespace orvani
