/*
 * Maps the feedback kind to the name of an Android constant, has the device resolve that name and
 * plays the result.
 */
#include "services/core/AndroidHapticFeedback.h"

#include "platform/vendors/AndroidDevice.h"

namespace orvani {

void AndroidHapticFeedback::Pulse(AndroidFeedbackType kind)
{
    auto& device = engine::AndroidDevice::Instance();
    // Any value other than the two tested falls through to VIRTUAL_KEY.
    const char* name = kind == AndroidFeedbackType::LongPress ? "LONG_PRESS"
        : kind == AndroidFeedbackType::KeyboardTap            ? "KEYBOARD_TAP"
                                                              : "VIRTUAL_KEY";
    device.PerformHapticFeedback(device.GetHapticConstant(name));
}

} // namespace orvani
