#pragma once

#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UIEvent.h"

#include <memory>

namespace engine {

class Graphic;
class Image;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor = Color::FromBytes(245, 245, 245);
    Color pressedColor = Color::FromBytes(200, 200, 200);
    Color selectedColor = Color::FromBytes(245, 245, 245);
    Color disabledColor = Color::FromBytes(200, 200, 200, 128);
    float colorMultiplier = 1;
};

struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

// A control with normal, highlighted, pressed and disabled looks, driven by the pointer.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;
    Handle<Graphic> targetGraphic;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Interactable and not switched off by a canvas group above it.
    bool IsInteractable() const;
    // A press whose pointer slid off shows as Highlighted until the pointer returns or lifts.
    SelectionState CurrentState() const;

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ApplyState();
    // Shows a state; subclasses that react to looks override it and call the base first.
    virtual void DoStateTransition(SelectionState state, bool instant);
    // Forgets hover and press at once (the control was hidden).
    virtual void InstantClearState();

private:
    bool interactable_ = true;
    bool hovered_ = false;
    bool pressed_ = false;
    std::shared_ptr<Sprite> normalSprite_;
    bool normalSpriteKnown_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    // As a click would, when the button is active and interactable.
    void Press();
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    UIEvent<bool> onValueChanged;
    // Shown while on.
    Handle<Graphic> graphic;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    void OnPointerClick(PointerEventData& data) override;

protected:
    void Start() override;

private:
    void ShowGraphic();
    bool isOn_ = true;
};

} // namespace engine
