#pragma once

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"

#include <memory>

namespace lumvale {

// Plays, queues and samples clips on a clip player, adding each clip under its name first.
class AnimationExtensions {
public:
    static void LoadAnimationClip(engine::Animation& player, const std::shared_ptr<engine::AnimationClip>& clip);
    // At once, stopping the others.
    static void PlayAnimationClip(engine::Animation& player, const std::shared_ptr<engine::AnimationClip>& clip);
    // After the clips now playing have finished.
    static void QueueAnimationClip(engine::Animation& player, const std::shared_ptr<engine::AnimationClip>& clip);
    // Makes the clip the default and shows it at a normalised time (0 start, 1 end) without playing.
    static void SkipToNormalizedPositionOfAnimationClip(
        engine::Animation& player, const std::shared_ptr<engine::AnimationClip>& clip, float normalizedTime);
};

} // namespace lumvale
