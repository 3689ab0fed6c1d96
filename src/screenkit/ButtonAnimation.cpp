/*
 * Turns the events of the OrvaniButton on the same object into clips. Awake registers five
 * listeners and keeps their ids, which OnDestroy hands back. Pressing, sliding off and releasing
 * switch between the active and normal clips, while an interactable change plays the enabled or
 * disabled look.
 */
#include "screenkit/ButtonAnimation.h"

#include "platform/scene/GameObject.h"

namespace lumvale {

void ButtonAnimation::Awake()
{
    BaseControlAnimation::Awake();
    button_ = GetComponent<OrvaniButton>();
    if (!button_)
        return;
    interactableId_ = button_->onSetInteractable.AddListener([this](bool value) { OnSetInteractable(value); });
    // Sliding off the button shows the normal look and sliding back on (false) the pressed one
    // again, all within one press.
    fingerId_ = button_->onFingerMoveOutWhilePressed.AddListener([this](bool movedOut) {
        if (button_->Interactable())
            PlayClip(movedOut ? normalStateAnimation : activeStateAnimation);
    });
    downId_ = button_->onPointerDown.AddListener([this] {
        if (button_->IsInteractable())
            PlayClip(activeStateAnimation);
    });
    // A release outside plays nothing, as the move-out listener has already started the normal
    // clip.
    upId_ = button_->onPointerUp.AddListener([this] {
        if (button_->IsInteractable() && !button_->FingerMovedOutWhilePressed())
            PlayClip(normalStateAnimation);
    });
    clearId_ = button_->onClearState.AddListener([this] { SetupInitialState(); });
}

void ButtonAnimation::OnDestroy()
{
    BaseControlAnimation::OnDestroy();
    if (!button_)
        return;
    // The listeners capture this, so they must not outlive the component.
    button_->onSetInteractable.RemoveListener(interactableId_);
    button_->onFingerMoveOutWhilePressed.RemoveListener(fingerId_);
    button_->onPointerDown.RemoveListener(downId_);
    button_->onPointerUp.RemoveListener(upId_);
    button_->onClearState.RemoveListener(clearId_);
}

bool ButtonAnimation::ControlInteractable() const
{
    return button_ && button_->Interactable();
}

void ButtonAnimation::OnSetInteractable(bool)
{
    if (!GetGameObject().ActiveInHierarchy())
        return;
    // The delay is the active clip's length, so a clip of 0.2 s gives 0.2 and no clip gives 0.
    PlayInteractableLookAfter(activeStateAnimation ? activeStateAnimation->length : 0.0f);
}

void ButtonAnimation::SetupInitialState()
{
    // The normal look comes first, so that whatever the interactable look sets afterwards stays on
    // top.
    SampleAtEnd(normalStateAnimation);
    SampleInteractableLook();
}

} // namespace lumvale
