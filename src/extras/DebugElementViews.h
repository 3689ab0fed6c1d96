/*
 * Declares the views that tie debug element models to engine controls. SetModel drives the life of
 * a view: it releases the old bindings, takes the new model, shows the object and lets Init of the
 * concrete view read the model and subscribe. Unbind is the counterpart and also runs on
 * destruction. Control pointers are filled in by the functions in views before any model is set.
 */
#pragma once

#include "extras/DebugElements.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"

#include <memory>

namespace engine {
class Button;
class Dropdown;
class InputField;
class Label;
class LayoutElement;
class Slider;
class Toggle;
class Transform;
} // namespace engine

namespace orvani::ui::debugelements {

// A view holds its model from SetModel until it is destroyed or bound again; every bind reads
// the model's current state.
template <class TModel> class BaseElementView : public engine::Component {
public:
    engine::LayoutElement* layoutElement = nullptr;

    engine::LayoutElement* LayoutElement() const { return layoutElement; }
    TModel* Model() const { return model_.get(); }

    // The order matters: Unbind runs while the old model is still held, and Init needs the new one
    // in place. The model must not be null, because each Init reads from it unchecked. Setting the
    // same model again simply rebinds it.
    void SetModel(std::shared_ptr<TModel> model)
    {
        Unbind();
        model_ = std::move(model);
        GetGameObject().SetActive(true);
        Init();
    }

protected:
    virtual void Init() = 0;
    // Drops what the last Init subscribed to.
    virtual void Unbind() { }
    // The subscriptions capture the view, and a shared model can outlive it, so they are dropped
    // here before the model is released.
    void OnDestroy() override
    {
        Unbind();
        model_.reset();
    }

    std::shared_ptr<TModel> model_;
};

// Adds a label that follows the model's text. A derived view that overrides Init or Unbind must
// call these versions too, or the label stops being bound or released.
template <class TModel> class BaseElementViewWithLabelText : public BaseElementView<TModel> {
public:
    engine::Label* label = nullptr;

    engine::Label* Label() const { return label; }

protected:
    void Init() override;
    void Unbind() override { labelTextChanged_.Reset(); }

private:
    engine::Subscription labelTextChanged_;
};

class ButtonElementView final : public BaseElementViewWithLabelText<Button> {
public:
    engine::Button* button = nullptr;

    void OnButtonClicked();

protected:
    void Init() override;
    void Unbind() override;

private:
    engine::Subscription interactableChanged_;
};

class ToggleElementView final : public BaseElementViewWithLabelText<Toggle> {
public:
    engine::Toggle* toggle = nullptr;

    void OnToggleChanged(bool isOn);

protected:
    void Init() override;
    void Unbind() override;

private:
    engine::Subscription setWithoutNotify_;
    engine::Subscription valueChanged_;
    // True only while a model change is being applied to the toggle; OnToggleChanged then ignores
    // the event.
    bool applyingModel_ = false;
};

// Derives from the plain base because its text is formatted once per bind; with no subscription it
// needs no Unbind.
class LabelElementView final : public BaseElementView<Label> {
public:
    engine::Button* button = nullptr;
    engine::Label* label = nullptr;

    void OnLabelClicked();

protected:
    void Init() override;
};

class InputFieldElementView final : public BaseElementViewWithLabelText<InputField> {
public:
    engine::InputField* inputField = nullptr;

    void OnEndEdit(const std::string& text);

protected:
    void Init() override;
    void Unbind() override;

private:
    engine::Subscription valueChanged_;
};

// Keeps no subscription to the model's value, so a value changed in the model shows at the next
// SetModel.
class SliderElementView final : public BaseElementViewWithLabelText<Slider> {
public:
    engine::Slider* slider = nullptr;
    engine::Label* textValue = nullptr;

    void OnSliderChanged(float value);

protected:
    void Init() override;

private:
    void ShowValueText(float value);

    // True only while Init sets up the slider; OnSliderChanged ignores events during that time.
    bool binding_ = false;
};

class DropdownElementView final : public BaseElementViewWithLabelText<Dropdown> {
public:
    engine::Dropdown* dropdown = nullptr;

    void OnDropdownChanged(int index);

protected:
    void Init() override;
    void Unbind() override;

private:
    engine::Subscription currentIndexChanged_;
};

// The views' templates: each made inactive under parent, ready for SetModel.
namespace views {
ButtonElementView& Button(engine::Transform& parent);
ToggleElementView& Toggle(engine::Transform& parent);
LabelElementView& Label(engine::Transform& parent);
InputFieldElementView& InputField(engine::Transform& parent);
SliderElementView& Slider(engine::Transform& parent);
DropdownElementView& Dropdown(engine::Transform& parent);
} // namespace views

} // namespace orvani::ui::debugelements
