/*
 * Asks the Android device layer for the elapsed time on each call.
 */
#include "services/core/StartupTime.h"

#include "platform/vendors/AndroidDevice.h"

namespace orvani {

std::int64_t StartupTime::GetTimeFromStartup()
{
    return engine::AndroidDevice::Instance().TimeSinceOnCreate("GetTimeFromStartup");
}

} // namespace orvani
