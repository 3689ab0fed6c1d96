#include "services/server/GameServerRecords.h"

#include "platform/core/Json.h"

#include <fmt/format.h>

namespace orvani {

namespace {

template <class T> nlohmann::json OrNull(const std::optional<T>& value)
{
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

// Round-trip form: seven fraction digits and "Z".
std::string RoundTripText(engine::DateTime time)
{
    const auto fraction = time.ticks % engine::TimeSpan::TicksPerSecond;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", time.Year(), time.Month(), time.Day(), time.Hour(),
        time.Minute(), time.Second(), fraction);
}

} // namespace

void to_json(nlohmann::json& j, const GameServerRequest& r)
{
    j = { { "token", r.token } };
}

void to_json(nlohmann::json& j, const GameServerErrorResponse& r)
{
    j = { { "code", r.code }, { "message", r.message } };
}

void from_json(const nlohmann::json& j, GameServerErrorResponse& r)
{
    if (!j.is_object())
        throw nlohmann::json::type_error::create(302, "error body must be an object", &j);
    r.code = j.contains("code") && !j.at("code").is_null() ? engine::GetInteger<std::int64_t>(j.at("code")) : 0;
    r.message = j.contains("message") && !j.at("message").is_null() ? j.at("message").get<std::string>() : "";
}

void to_json(nlohmann::json& j, const GameServerEmptyResponse&)
{
    j = nlohmann::json::object();
}

void from_json(const nlohmann::json& j, GameServerEmptyResponse&)
{
    if (!j.is_object())
        throw nlohmann::json::type_error::create(302, "empty response must be an object", &j);
}

void to_json(nlohmann::json& j, const BaseInitCallRequest& r)
{
    j = nlohmann::json::object();
    j["os"] = r.os;
    j["language_code"] = r.language_code;
    j["idfa"] = r.idfa;
    j["idfv"] = r.idfv;
    j["device_model"] = r.device_model;
    j["app_version"] = r.app_version;
    j["screen"] = { { "width", r.screen.width }, { "height", r.screen.height }, { "dpi", r.screen.dpi } };
    j["utc_offset"] = r.utc_offset;
    j["session_id"] = r.session_id;
    j["attribution"]
        = { { "media_source", OrNull(r.attribution.media_source) }, { "campaign", OrNull(r.attribution.campaign) } };
    j["installed_applications"] = r.installed_applications;
    j["custom_attributes"] = r.custom_attributes;
    j["install_mode"] = r.install_mode;
    j["set_app_id"] = OrNull(r.set_app_id);
    j["build_variant"] = r.build_variant;
}

void to_json(nlohmann::json& j, const InstallInitCallRequest& r)
{
    to_json(j, static_cast<const BaseInitCallRequest&>(r));
    j["app_id"] = r.app_id;
    j["install_id"] = r.install_id;
    j["external_id"] = r.external_id;
    j["installed_at"] = RoundTripText(r.installed_at);
}

namespace gameserver {

void to_json(nlohmann::json& j, const InitCallRequest& r)
{
    orvani::to_json(j, static_cast<const BaseInitCallRequest&>(r));
    j["token"] = r.token;
}

std::optional<std::string> InitCallResponse::ConfigUrl(const std::string& name) const
{
    if (!configs)
        return std::nullopt;
    const auto it = configs->find(name);
    if (it == configs->end() || !it->second)
        return std::nullopt;
    return it->second->url;
}

void to_json(nlohmann::json& j, const InitCallResponse& r)
{
    j = r.body.is_object() ? r.body : nlohmann::json::object();
    j["token"] = r.token;
    j["account"] = r.account ? nlohmann::json { { "public_id", r.account->public_id } } : nlohmann::json();
    j["settings"] = OrNull(r.settings);
    j["asset_bundle_config"] = OrNull(r.asset_bundle_config);
    j["data_regulations"]
        = r.data_regulations ? nlohmann::json { { "gdpr", r.data_regulations->gdpr } } : nlohmann::json();
    j["debug"] = r.debug ? nlohmann::json { { "enabled", r.debug->enabled } } : nlohmann::json();
    if (r.configs) {
        auto configs = nlohmann::json::object();
        for (const auto& [name, config] : *r.configs)
            configs[name] = config ? nlohmann::json { { "url", config->url } } : nlohmann::json();
        j["configs"] = configs;
    } else {
        j["configs"] = nullptr;
    }
    j["progress"] = OrNull(r.progress);
}

void from_json(const nlohmann::json& j, InitCallResponse& r)
{
    if (!j.is_object())
        throw nlohmann::json::type_error::create(302, "init response must be an object", &j);
    r = {};
    r.body = j;
    if (auto it = j.find("token"); it != j.end() && !it->is_null())
        r.token = it->get<std::string>();
    if (auto it = j.find("account"); it != j.end() && it->is_object())
        r.account = InitCallResponse::Account { it->value("public_id", std::string()) };
    if (auto it = j.find("settings"); it != j.end() && !it->is_null())
        r.settings = it->get<std::map<std::string, nlohmann::json>>();
    engine::ReadOptional(j, "asset_bundle_config", r.asset_bundle_config);
    if (auto it = j.find("data_regulations"); it != j.end() && it->is_object())
        r.data_regulations = InitCallResponse::DataRegulations { it->value("gdpr", false) };
    if (auto it = j.find("debug"); it != j.end() && it->is_object())
        r.debug = InitCallResponse::Debug { it->value("enabled", false) };
    if (auto it = j.find("configs"); it != j.end() && it->is_object()) {
        r.configs.emplace();
        for (const auto& [name, config] : it->items()) {
            std::optional<InitCallResponse::Config> entry;
            if (config.is_object() && config.contains("url") && config.at("url").is_string())
                entry = InitCallResponse::Config { config.at("url").get<std::string>() };
            (*r.configs)[name] = entry;
        }
    }
    engine::ReadOptional(j, "progress", r.progress);
}

} // namespace gameserver

} // namespace orvani
