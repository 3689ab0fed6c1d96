/*
 * Tracks whether an element counts as visible and plays the matching clips, if Awake found an
 * Animation to play them on.
 */
#include "hud/HideableElement.h"

#include "hud/AnimationExtensions.h"
#include "platform/scene/GameObject.h"

namespace lumvale {

void HideableElement::Awake()
{
    player_ = GetComponent<engine::Animation>();
}

void HideableElement::Start()
{
    // Puts an element that starts hidden into its off pose; one that starts visible is left as it
    // is.
    if (!currentlyVisible && player_)
        AnimationExtensions::PlayAnimationClip(*player_, offAnimation);
}

void HideableElement::SetVisible(bool visible)
{
    if (visible == currentlyVisible)
        return;
    currentlyVisible = visible;
    if (!player_)
        return;
    if (visible) {
        AnimationExtensions::PlayAnimationClip(*player_, openAnimation);
        AnimationExtensions::QueueAnimationClip(*player_, idleAnimation);
    } else {
        AnimationExtensions::PlayAnimationClip(*player_, closeAnimation);
    }
}

void HideableElement::ShowThenHide()
{
    // Set at once, so a SetVisible(false) during the sequence does nothing and SetVisible(true)
    // plays the open clip again.
    currentlyVisible = false;
    if (!player_)
        return;
    player_->Stop();
    AnimationExtensions::PlayAnimationClip(*player_, openAnimation);
    AnimationExtensions::QueueAnimationClip(*player_, idleAnimation);
    AnimationExtensions::QueueAnimationClip(*player_, closeAnimation);
}

} // namespace lumvale
