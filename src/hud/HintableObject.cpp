/*
 * Plays one pair of clips for hints of every kind, ignoring the HintData, and does nothing while
 * the player, the clip or an active object is missing.
 */
#include "hud/HintableObject.h"

#include "hud/AnimationExtensions.h"
#include "platform/scene/GameObject.h"

namespace lumvale {

void HintableObject::Hint(const HintData&)
{
    if (animation && startHintAnimation && GetGameObject().ActiveInHierarchy())
        AnimationExtensions::QueueAnimationClip(*animation, startHintAnimation);
}

void HintableObject::StopHint(const HintData&)
{
    if (animation && stopHintAnimation && GetGameObject().ActiveInHierarchy())
        AnimationExtensions::PlayAnimationClip(*animation, stopHintAnimation);
}

} // namespace lumvale
