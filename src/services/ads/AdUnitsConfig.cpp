/*
 * Reads the bundled unit ids into plain strings, with Load as the entry point and the from_json
 * overloads doing the work. Absent ids become empty strings, while a malformed asset gives an
 * empty configuration instead of an exception.
 */
#include "services/ads/AdUnitsConfig.h"

#include "platform/core/Log.h"
#include "platform/device/Resources.h"

namespace orvani {

void from_json(const nlohmann::json& j, AdUnitsConfig::MediationSettings& m)
{
    m.sdkKey = j.value("sdkKey", std::string());
    m.iosBannerId = j.value("iosBannerId", std::string());
    m.iosInterstitialId = j.value("iosInterstitialId", std::string());
    m.iosExpressInterstitialId = j.value("iosExpressInterstitialId", std::string());
    m.iosRewardedVideoId = j.value("iosRewardedVideoId", std::string());
    m.androidBannerId = j.value("androidBannerId", std::string());
    m.androidInterstitialId = j.value("androidInterstitialId", std::string());
    m.androidExpressInterstitialId = j.value("androidExpressInterstitialId", std::string());
    m.androidRewardedVideoId = j.value("androidRewardedVideoId", std::string());
}

void from_json(const nlohmann::json& j, AdUnitsConfig& c)
{
    // A missing section is read as an empty object, so each id falls back to an empty string
    // instead of throwing.
    c.mediation = j.value("mediation", nlohmann::json::object()).get<AdUnitsConfig::MediationSettings>();
}

AdUnitsConfig AdUnitsConfig::Load()
{
    const auto json = engine::Resources().LoadJson("AdUnitsConfig");
    if (!json)
        return {};
    try {
        // A member of the wrong type throws here, so one bad id discards the whole asset, not just
        // itself.
        return json->get<AdUnitsConfig>();
    } catch (const std::exception& e) {
        engine::Log::Exception(e);
        return {};
    }
}

} // namespace orvani
