#pragma once

#include "platform/scene/Component.h"

namespace orvani {

// The Android side of a haptic pulse: the player view's performHapticFeedback.
class AndroidHapticFeedback : public engine::Component {
public:
    enum class AndroidFeedbackType { VirtualKey = 0, KeyboardTap = 1, LongPress = 2 };

    // Errors of the device call reach the caller.
    void Pulse(AndroidFeedbackType kind);
};

} // namespace orvani
