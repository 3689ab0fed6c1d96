#pragma once

#include "platform/anim/AnimationClip.h"

#include <memory>

namespace lumvale {

// The kit's stock looks for the templates, made once: a press that sinks, a release that springs
// back, the enabled and disabled fade, a toggle's knob on and off, a notification's open and close.
class StockClips {
public:
    static std::shared_ptr<engine::AnimationClip> ButtonPressed();
    static std::shared_ptr<engine::AnimationClip> ButtonNormal();
    static std::shared_ptr<engine::AnimationClip> ControlEnabled();
    static std::shared_ptr<engine::AnimationClip> ControlDisabled();
    // Move the child "Knob" to the right and back.
    static std::shared_ptr<engine::AnimationClip> ToggleOn();
    static std::shared_ptr<engine::AnimationClip> ToggleOff();
    static std::shared_ptr<engine::AnimationClip> NotificationOff();
    static std::shared_ptr<engine::AnimationClip> NotificationOpen();
    static std::shared_ptr<engine::AnimationClip> NotificationClose();
};

} // namespace lumvale
