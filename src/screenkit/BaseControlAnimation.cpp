/*
 * Registers a control's clips on the clip player of its object and shows a look by playing a clip
 * or by sampling its last frame. Awake must find the player first; without a player or a clip,
 * playing and sampling do nothing. Start sets the first state, and later enables set it again.
 */
#include "screenkit/BaseControlAnimation.h"

#include "platform/core/Awaitables.h"
#include "platform/scene/GameObject.h"

namespace lumvale {

namespace {

// Uses self after the wait, so it needs the scope's token, which is cancelled when the component
// is disabled or destroyed.
engine::Task<> PlayLater(BaseControlAnimation* self, float seconds, engine::CancellationToken token)
{
    co_await engine::Delay(seconds, token);
    self->PlayInteractableLook();
}

} // namespace

void BaseControlAnimation::Awake()
{
    animationComponent = GetComponent<engine::Animation>();
    if (!animationComponent)
        return;
    for (const auto* clip : { &activeStateAnimation, &normalStateAnimation, &disabledAnimation, &enabledAnimation }) {
        // Clips are registered by name, so a name the player already has is not added again.
        if (*clip && !animationComponent->HasClip((*clip)->name))
            animationComponent->AddClip(*clip, (*clip)->name);
    }
}

void BaseControlAnimation::Start()
{
    SetupInitialState();
    initialized = true;
}

void BaseControlAnimation::OnEnable()
{
    // An enable before Start is skipped, because Start sets the state itself.
    if (initialized)
        SetupInitialState();
}

void BaseControlAnimation::OnDisable()
{
    routines_.Cancel();
}

void BaseControlAnimation::OnDestroy()
{
    routines_.Cancel();
}

void BaseControlAnimation::PlayClip(const std::shared_ptr<engine::AnimationClip>& clip)
{
    if (animationComponent && clip)
        animationComponent->Play(clip->name);
}

void BaseControlAnimation::SampleAnimation(std::string_view clipName, float normalizedTime)
{
    if (animationComponent)
        animationComponent->Sample(clipName, normalizedTime);
}

void BaseControlAnimation::SampleAtEnd(const std::shared_ptr<engine::AnimationClip>& clip)
{
    // Normalized time 1 is the clip's end, so the finished look appears without a transition.
    if (clip)
        SampleAnimation(clip->name, 1);
}

void BaseControlAnimation::PlayInteractableLook()
{
    PlayClip(ControlInteractable() ? enabledAnimation : disabledAnimation);
}

void BaseControlAnimation::SampleInteractableLook()
{
    SampleAtEnd(ControlInteractable() ? enabledAnimation : disabledAnimation);
}

void BaseControlAnimation::PlayInteractableLookAfter(float seconds)
{
    routines_.Run(PlayLater(this, seconds, routines_.Token()));
}

} // namespace lumvale
