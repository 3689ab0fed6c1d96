#include "extras/DebugElements.h"

namespace orvani::ui::debugelements {

void BaseElementModelWithLabelText::SetLabelText(std::string text)
{
    if (text == labelText_)
        return;
    labelText_ = std::move(text);
    OnLabelTextChanged.Invoke(labelText_);
}

void Button::SetInteractable(bool value)
{
    if (value == interactable_)
        return;
    interactable_ = value;
    OnInteractableChanged.Invoke(interactable_);
}

void Toggle::SetIsOn(bool value)
{
    if (value == isOn_)
        return;
    isOn_ = value;
    OnValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool value)
{
    OnValueSetWithoutNotify.Invoke(value);
    isOn_ = value;
}

void InputField::SetText(std::string text)
{
    if (text == text_)
        return;
    text_ = std::move(text);
    OnValueChanged.Invoke(text_);
}

} // namespace orvani::ui::debugelements
