/*
 * Builds the market link from the running app's bundle id and passes it to the URL opener.
 */
#include "shell/OpenStoreExtension.h"

#include "platform/core/Log.h"
#include "platform/device/AppInfo.h"
#include "platform/device/UrlOpener.h"

namespace lumvale {

std::string OpenStoreExtension::StoreUrl()
{
    return "market://details?id=" + engine::AppInfo::Current().BundleId();
}

void OpenStoreExtension::OpenStore()
{
    // Without an id the link would end at "id=" and name no app.
    if (engine::AppInfo::Current().BundleId().empty()) {
        engine::Log::Error("Store page not opened: the app has no bundle id");
        return;
    }
    engine::UrlOpener::Current().OpenUrl(StoreUrl());
}

} // namespace lumvale
