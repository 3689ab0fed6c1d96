#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace orvani {

// The settings asset "AppsFlyerConfig": the app's attribution credentials and the SDK's debug switch.
class AppsFlyerConfig {
public:
    // None (with the resource's error line) when the asset is missing or unreadable.
    static std::optional<AppsFlyerConfig> Load();

    const std::string& DevKey() const { return devKey_; }
    const std::string& AppleAppId() const { return appleAppId_; }
    bool DebugEnabled() const { return debugEnabled_; }

    friend void from_json(const nlohmann::json& j, AppsFlyerConfig& c);

private:
    std::string devKey_;
    std::string appleAppId_;
    bool debugEnabled_ = false;
};

} // namespace orvani
