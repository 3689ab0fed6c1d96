/*
 * Reads the list of promoted apps from a JSON resource and filters it by asking the device about
 * each one. The resource is read again on every call, and results keep its order.
 */
#include "services/core/CrossPromoHelper.h"

#include "platform/device/Resources.h"
#include "services/core/CrossPromoAppCheck.h"
#include "services/core/SDK.h"
#include "services/storage/JSON.h"

namespace orvani {

void to_json(nlohmann::json& j, const CrossPromoHelper::App& app)
{
    j = { { "bundle_id", app.BundleId }, { "url_scheme", app.UrlScheme } };
}

void from_json(const nlohmann::json& j, CrossPromoHelper::App& app)
{
    // The bundle id is required and throws when missing, since the install check depends on it; a
    // missing scheme becomes an empty string.
    app.BundleId = j.at("bundle_id").get<std::string>();
    app.UrlScheme = j.value("url_scheme", std::string());
}

std::vector<CrossPromoHelper::App> CrossPromoHelper::Apps()
{
    const auto text = engine::Resources().LoadText("CrossPromoApps");
    // No resource means no apps to promote, not an error.
    if (!text)
        return {};
    return JSON::DeserializeWithExplicitDefaultValue<std::vector<App>>(*text, {});
}

std::vector<std::string> CrossPromoHelper::InstalledApps()
{
    std::vector<std::string> installed;
    for (const auto& app : Apps()) {
        const bool isInstalled = CrossPromoAppCheck::CheckIfInstalled(app.BundleId, app.UrlScheme + "://");
        SDK::Log("[OVSSDK][CrossPromo] Checking if app installed (\"" + app.BundleId + "\", \"" + app.UrlScheme
            + "\") -> " + (isInstalled ? "True" : "False"));
        if (isInstalled)
            installed.push_back(app.BundleId);
    }
    return installed;
}

} // namespace orvani
