#pragma once

#include "platform/core/DateTime.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvani {

// The error codes the session acts on.
namespace ErrorCodes {
inline constexpr std::int64_t TokenIsEmpty = 2000;
inline constexpr std::int64_t InvalidToken = 2020;
inline constexpr std::int64_t UpdateRequired = 3001;
inline constexpr std::int64_t UserBanned = 3002;
} // namespace ErrorCodes

// The base of every body sent with GameServer::Call; Call fills "token".
struct GameServerRequest {
    std::string token;
};
void to_json(nlohmann::json& j, const GameServerRequest& r);

// The error body of every call.
struct GameServerErrorResponse {
    std::int64_t code = 0;
    std::string message;
};
void to_json(nlohmann::json& j, const GameServerErrorResponse& r);
void from_json(const nlohmann::json& j, GameServerErrorResponse& r);

// The success body of calls that answer nothing.
struct GameServerEmptyResponse { };
void to_json(nlohmann::json& j, const GameServerEmptyResponse& r);
void from_json(const nlohmann::json& j, GameServerEmptyResponse& r);

// The device record sent with both init calls.
struct BaseInitCallRequest {
    struct Screen {
        int width = 0;
        int height = 0;
        float dpi = 0.0f;
    };
    struct Attribution {
        std::optional<std::string> media_source;
        std::optional<std::string> campaign;
    };

    std::string os;
    std::string language_code;
    std::string idfa;
    std::string idfv;
    std::string device_model;
    std::string app_version;
    Screen screen;
    std::string utc_offset;
    int session_id = 0;
    Attribution attribution;
    std::vector<std::string> installed_applications;
    std::map<std::string, std::string> custom_attributes;
    std::string install_mode;
    std::optional<std::string> set_app_id;
    std::string build_variant;
};

// The first init call of an installation.
struct InstallInitCallRequest : BaseInitCallRequest {
    std::string app_id;
    std::string install_id;
    std::string external_id;
    engine::DateTime installed_at;
};

void to_json(nlohmann::json& j, const BaseInitCallRequest& r);
void to_json(nlohmann::json& j, const InstallInitCallRequest& r);

namespace gameserver {

// Every init call after the first of an installation.
struct InitCallRequest : BaseInitCallRequest {
    std::string token;
};
void to_json(nlohmann::json& j, const InitCallRequest& r);

// The answer of both init calls. Sections the server left out stay unset.
struct InitCallResponse {
    struct Account {
        std::string public_id;
    };
    struct DataRegulations {
        bool gdpr = false;
    };
    struct Debug {
        bool enabled = false;
    };
    struct Config {
        std::string url;
    };

    std::string token;
    std::optional<Account> account;
    std::optional<std::map<std::string, nlohmann::json>> settings;
    // Read by the asset-bundle manager.
    std::optional<nlohmann::json> asset_bundle_config;
    std::optional<DataRegulations> data_regulations;
    std::optional<Debug> debug;
    std::optional<std::map<std::string, std::optional<Config>>> configs;
    // The cloud-save progress record, read by cloud save.
    std::optional<nlohmann::json> progress;
    // The whole answer, for the members a subclass's response adds.
    nlohmann::json body = nlohmann::json::object();

    // The URL of a named configuration; none when the section, the name or its record is missing.
    std::optional<std::string> ConfigUrl(const std::string& name) const;
};
void to_json(nlohmann::json& j, const InitCallResponse& r);
void from_json(const nlohmann::json& j, InitCallResponse& r);

} // namespace gameserver

} // namespace orvani
