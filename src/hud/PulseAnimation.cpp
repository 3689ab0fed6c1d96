/*
 * Queues one tween sequence that waits, grows and shrinks back. The wait is inside the sequence
 * and so returns in each loop: by default 0.3 + 0.3 + 0.3 = 0.9 seconds.
 */
#include "hud/PulseAnimation.h"

#include "platform/anim/Tween.h"
#include "platform/anim/TweenShortcuts.h"

namespace lumvale {

void PulseAnimation::Start()
{
    auto& transform = GetTransform();
    auto sequence = engine::Tweens::CreateSequence();
    sequence.AppendInterval(delayDuration);
    sequence.Append(engine::TweenScale(transform, { pulsingScale, pulsingScale, 0 }, pulsingDuration));
    sequence.Append(engine::TweenScale(transform, { 1, 1, 0 }, pulsingDuration));
    // Here -1 means endless, and loopTimes counts only when infiniteLoop is off.
    sequence.SetLoops(infiniteLoop ? -1 : loopTimes);
    sequence.SetTarget(transform);
}

} // namespace lumvale
