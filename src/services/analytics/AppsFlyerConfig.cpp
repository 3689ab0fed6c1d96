/*
 * Reads the attribution settings from a JSON asset; an absent key takes its default, while a value
 * of the wrong type throws, which makes Load log the exception and return none.
 */
#include "services/analytics/AppsFlyerConfig.h"

#include "platform/core/Log.h"
#include "platform/device/Resources.h"

namespace orvani {

void from_json(const nlohmann::json& j, AppsFlyerConfig& c)
{
    c.devKey_ = j.value("dev_key", std::string());
    c.appleAppId_ = j.value("apple_app_id", std::string());
    c.debugEnabled_ = j.value("debug_enabled", false);
}

std::optional<AppsFlyerConfig> AppsFlyerConfig::Load()
{
    const auto json = engine::Resources().LoadJson("AppsFlyerConfig");
    if (!json)
        return std::nullopt;
    try {
        return json->get<AppsFlyerConfig>();
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        return std::nullopt;
    }
}

} // namespace orvani
