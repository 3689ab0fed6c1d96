/*
 * Opens this app's details page in the Android system settings through an intent whose data URI
 * names the app's own package. A std::exception on the way goes to SDK::Log, so it shows only
 * while debug logs are enabled.
 */
#include "services/core/OpenNativeSettings.h"

#include "platform/vendors/AndroidDevice.h"
#include "services/core/SDK.h"

namespace orvani {

void OpenNativeSettings::Open()
{
    try {
        auto& device = engine::AndroidDevice::Instance();
        engine::AndroidDevice::Intent intent;
        intent.action = "android.settings.APPLICATION_DETAILS_SETTINGS";
        intent.data = engine::AndroidDevice::UriFromParts("package", device.GetPackageName(), "");
        intent.categories.push_back("android.intent.category.DEFAULT");
        intent.flags = 0x10000000; // start in a new task
        device.StartActivity(std::move(intent));
    } catch (const std::exception& e) {
        SDK::Log(e.what());
    }
}

} // namespace orvani
