#include "services/core/DeviceDisplay.h"

#include "platform/vendors/AndroidDevice.h"

namespace orvani {

float DeviceDisplay::width()
{
    return engine::AndroidDevice::Instance().screenWidth;
}

float DeviceDisplay::height()
{
    return engine::AndroidDevice::Instance().screenHeight;
}

} // namespace orvani
