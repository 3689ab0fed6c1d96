/*
 * Wraps a clip player that finds clips by name, so playing, queueing and sampling first make sure
 * the clip is registered. A null clip is ignored throughout.
 */
#include "hud/AnimationExtensions.h"

namespace lumvale {

void AnimationExtensions::LoadAnimationClip(
    engine::Animation& player, const std::shared_ptr<engine::AnimationClip>& clip)
{
    // The name is the key: if another clip is already registered under it, that one stays and is
    // what later calls by name use.
    if (clip && !player.HasClip(clip->name))
        player.AddClip(clip, clip->name);
}

void AnimationExtensions::PlayAnimationClip(
    engine::Animation& player, const std::shared_ptr<engine::AnimationClip>& clip)
{
    if (!clip)
        return;
    LoadAnimationClip(player, clip);
    player.Play(clip->name);
}

void AnimationExtensions::QueueAnimationClip(
    engine::Animation& player, const std::shared_ptr<engine::AnimationClip>& clip)
{
    if (!clip)
        return;
    LoadAnimationClip(player, clip);
    player.PlayQueued(clip->name);
}

void AnimationExtensions::SkipToNormalizedPositionOfAnimationClip(
    engine::Animation& player, const std::shared_ptr<engine::AnimationClip>& clip, float normalizedTime)
{
    if (!clip)
        return;
    LoadAnimationClip(player, clip);
    // Set before sampling, so the player's default already matches the pose shown.
    player.clip = clip;
    player.Sample(clip->name, normalizedTime);
}

} // namespace lumvale
