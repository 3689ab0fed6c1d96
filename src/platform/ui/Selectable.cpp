/*
 * Turns hover, press and interactable flags into one of four looks and shows it on the target
 * graphic as a tint or a sprite. The pointer handlers set a flag and call ApplyState, which works
 * the state out afresh with CurrentState and passes it to the virtual DoStateTransition. Button
 * and Toggle add what a click does, and ignore clicks while inactive or not interactable.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace engine {

void Selectable::Awake()
{
    if (!targetGraphic)
        targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable()
{
    ApplyState();
}

void Selectable::OnDisable()
{
    InstantClearState();
}

// Clears the flags before asking for the state, so the result can only be Normal or Disabled.
void Selectable::InstantClearState()
{
    hovered_ = false;
    pressed_ = false;
    DoStateTransition(CurrentState(), true);
}

void Selectable::SetInteractable(bool value)
{
    if (interactable_ == value)
        return;
    interactable_ = value;
    ApplyState();
}

bool Selectable::IsInteractable() const
{
    if (!interactable_)
        return false;
    // Starts at the control's own object. A group that ignores its parents is itself still asked,
    // as its interactable flag is read before the walk stops.
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        if (auto* group = t->GetComponent<CanvasGroup>(); group && group->Enabled()) {
            if (!group->interactable)
                return false;
            if (group->ignoreParentGroups)
                break;
        }
    }
    return true;
}

Selectable::SelectionState Selectable::CurrentState() const
{
    // Disabled outranks hover and press but leaves their flags alone, so a control re-enabled
    // under the pointer shows Highlighted at once.
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (pressed_)
        return hovered_ ? SelectionState::Pressed : SelectionState::Highlighted;
    if (hovered_)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState()
{
    DoStateTransition(CurrentState(), false);
}

void Selectable::DoStateTransition(SelectionState state, bool)
{
    Graphic* graphic = targetGraphic.Get();
    if (!graphic)
        return;
    if (transition == Transition::ColorTint) {
        Color tint = colors.normalColor;
        if (state == SelectionState::Highlighted)
            tint = colors.highlightedColor;
        else if (state == SelectionState::Pressed)
            tint = colors.pressedColor;
        else if (state == SelectionState::Disabled)
            tint = colors.disabledColor;
        graphic->transitionTint = { tint.r * colors.colorMultiplier, tint.g * colors.colorMultiplier,
            tint.b * colors.colorMultiplier, tint.a * colors.colorMultiplier };
    } else if (transition == Transition::SpriteSwap) {
        auto* image = dynamic_cast<Image*>(graphic);
        if (!image)
            return;
        // Taken once, before the first swap overwrites it; read later, the image could already
        // hold the highlighted sprite.
        if (!normalSpriteKnown_) {
            normalSprite_ = image->sprite;
            normalSpriteKnown_ = true;
        }
        // A state without a sprite of its own falls back to the normal one, not to the last shown.
        std::shared_ptr<Sprite> sprite = normalSprite_;
        if (state == SelectionState::Highlighted && spriteState.highlightedSprite)
            sprite = spriteState.highlightedSprite;
        else if (state == SelectionState::Pressed && spriteState.pressedSprite)
            sprite = spriteState.pressedSprite;
        else if (state == SelectionState::Disabled && spriteState.disabledSprite)
            sprite = spriteState.disabledSprite;
        image->sprite = sprite;
    }
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    hovered_ = true;
    ApplyState();
}

void Selectable::OnPointerExit(PointerEventData&)
{
    hovered_ = false;
    ApplyState();
}

void Selectable::OnPointerDown(PointerEventData&)
{
    pressed_ = true;
    ApplyState();
}

void Selectable::OnPointerUp(PointerEventData&)
{
    pressed_ = false;
    ApplyState();
}

void Button::OnPointerClick(PointerEventData&)
{
    Press();
}

void Button::Press()
{
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    onClick.Invoke();
}

void Toggle::Start()
{
    ShowGraphic();
}

void Toggle::SetIsOn(bool value)
{
    if (isOn_ == value)
        return;
    // Stored and shown first, so a listener that reads IsOn sees the new value; one that sets the
    // same value again stops at the check above.
    isOn_ = value;
    ShowGraphic();
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value)
{
    isOn_ = value;
    ShowGraphic();
}

void Toggle::OnPointerClick(PointerEventData&)
{
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    SetIsOn(!isOn_);
}

void Toggle::ShowGraphic()
{
    if (Graphic* shown = graphic.Get())
        shown->SetEnabled(isOn_);
}

} // namespace engine
