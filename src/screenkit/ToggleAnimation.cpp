/*
 * Plays the clip for a toggle's new value as soon as it changes, but the interactable look only
 * after a wait. Awake subscribes to both toggle events and OnDestroy removes the listeners by
 * their stored ids.
 */
#include "screenkit/ToggleAnimation.h"

#include "platform/scene/GameObject.h"

namespace lumvale {

void ToggleAnimation::Awake()
{
    BaseControlAnimation::Awake();
    toggle_ = GetComponent<OrvaniToggle>();
    if (!toggle_)
        return;
    // Removes listeners from an earlier Awake, so that a repeated call does not leave two sets.
    Unsubscribe();
    valueId_ = toggle_->onValueChanged.AddListener(
        [this](bool on) { PlayClip(on ? activeStateAnimation : normalStateAnimation); });
    interactableId_ = toggle_->onSetInteractable.AddListener([this](bool) {
        if (!GetGameObject().ActiveInHierarchy())
            return;
        const auto& clip = ValueClip();
        // A 0.4 s clip gives a wait of 0.5 s; without a clip it is 0.1 s.
        PlayInteractableLookAfter((clip ? clip->length : 0.0f) + InteractableDelay);
    });
}

void ToggleAnimation::OnDestroy()
{
    BaseControlAnimation::OnDestroy();
    Unsubscribe();
}

void ToggleAnimation::Unsubscribe()
{
    if (!toggle_)
        return;
    toggle_->onValueChanged.RemoveListener(valueId_);
    toggle_->onSetInteractable.RemoveListener(interactableId_);
}

bool ToggleAnimation::ControlInteractable() const
{
    return toggle_ && toggle_->Interactable();
}

const std::shared_ptr<engine::AnimationClip>& ToggleAnimation::ValueClip() const
{
    return toggle_ && toggle_->IsOn() ? activeStateAnimation : normalStateAnimation;
}

void ToggleAnimation::SetupInitialState()
{
    SampleAtEnd(ValueClip());
    SampleInteractableLook();
}

} // namespace lumvale
