#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace orvani {

// The maker's other apps (the resource "CrossPromoApps") and which of them are installed.
class CrossPromoHelper {
public:
    struct App {
        std::string BundleId;
        std::string UrlScheme;
    };

    static std::vector<App> Apps();
    static std::vector<std::string> InstalledApps();
};

void to_json(nlohmann::json& j, const CrossPromoHelper::App& app);
void from_json(const nlohmann::json& j, CrossPromoHelper::App& app);

} // namespace orvani
