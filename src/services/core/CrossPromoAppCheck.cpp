/*
 * Asks the Android device whether the package is installed; the bundle id alone decides.
 */
#include "services/core/CrossPromoAppCheck.h"

#include "platform/vendors/AndroidDevice.h"

namespace orvani {

bool CrossPromoAppCheck::CheckIfInstalled(const std::string& bundleId, const std::string&)
{
    return engine::AndroidDevice::Instance().CheckInstalled(bundleId);
}

} // namespace orvani
