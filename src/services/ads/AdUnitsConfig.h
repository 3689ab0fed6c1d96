#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace orvani {

// The settings asset "AdUnitsConfig": the mediation SDK's application key and the default unit ids
// per platform and format (remote configuration may replace each id).
struct AdUnitsConfig {
    struct MediationSettings {
        std::string sdkKey;
        std::string iosBannerId;
        std::string iosInterstitialId;
        std::string iosExpressInterstitialId;
        std::string iosRewardedVideoId;
        std::string androidBannerId;
        std::string androidInterstitialId;
        std::string androidExpressInterstitialId;
        std::string androidRewardedVideoId;
    };

    MediationSettings mediation;

    // An empty asset, with the resource's error line, when it is missing or unreadable.
    static AdUnitsConfig Load();
};

void from_json(const nlohmann::json& j, AdUnitsConfig::MediationSettings& m);
void from_json(const nlohmann::json& j, AdUnitsConfig& c);

} // namespace orvani
