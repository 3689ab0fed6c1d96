#include "services/core/DeviceDisplay.h"

#include "platform/ui/UISystem.h"
#include "platform/vendors/AndroidDevice.h"

namespace orvani {

// The screen the interface is drawn on (the window) when there is one, else the device's report.
float DeviceDisplay::width()
{
    if (const auto* ui = engine::UISystem::Current())
        return static_cast<float>(ui->Screen().width);
    return engine::AndroidDevice::Instance().screenWidth;
}

float DeviceDisplay::height()
{
    if (const auto* ui = engine::UISystem::Current())
        return static_cast<float>(ui->Screen().height);
    return engine::AndroidDevice::Instance().screenHeight;
}

} // namespace orvani
