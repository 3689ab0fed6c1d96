/*
 * Adds speed times the frame's seconds to the z rotation, so 5 degrees per second over 0.02
 * seconds turns 0.1.
 */
#include "hud/RotateUIVFX.h"

#include "platform/core/FrameLoop.h"
#include "platform/scene/Transform.h"

namespace lumvale {

void RotateUIVFX::Update()
{
    auto& transform = GetTransform();
    const float step = speed * engine::FrameLoop::Current().GetClock().DeltaTime();
    transform.SetLocalRotation(transform.LocalRotation() * engine::Quaternion::Euler(0, 0, step));
}

} // namespace lumvale
