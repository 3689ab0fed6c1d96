/*
 * Asks the Android device for the version code of the app's own package and returns the number as
 * text.
 */
#include "services/core/BuildNumber.h"

#include "platform/device/AppInfo.h"
#include "platform/vendors/AndroidDevice.h"

namespace orvani {

std::string BuildNumber::GetBuildNumber()
{
    const auto& device = engine::AndroidDevice::Instance();
    return std::to_string(device.GetPackageVersionCode(engine::AppInfo::Current().BundleId(), 0));
}

} // namespace orvani
