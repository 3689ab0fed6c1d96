/*
 * Start records the resting position and phase, and Update places the element from them and the
 * frame clock.
 */
#include "screenkit/SineWaveAnimation.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace lumvale {

void SineWaveAnimation::Start()
{
    if (auto* rect = GetTransform().AsRect())
        originalPosition_ = rect->AnchoredPosition();
    if (randomize)
        timingOffset = engine::Random::Shared().Range(0.0f, 10.0f);
}

void SineWaveAnimation::Update()
{
    auto* rect = GetTransform().AsRect();
    if (!rect)
        return;
    const double time = engine::FrameLoop::Current().GetClock().Time();
    const float wave = static_cast<float>(std::sin(time + timingOffset));
    // Adding to the resting position, not the current one, prevents drift; a motion of (0, 10)
    // swings 10 each way.
    rect->SetAnchoredPosition(originalPosition_ + animationMotion * wave);
}

} // namespace lumvale
