/*
 * Each setter stores the new value and tells listeners through an event or handler. An equal value
 * stops five of the seven setters early, which keeps a view and its model from echoing one change
 * back and forth.
 */
#include "extras/DebugElements.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvani::ui::debugelements {

namespace {

// Equal within a millionth of the larger magnitude, or within a few of the smallest floats.
bool Approximately(float a, float b)
{
    // At 1000 the tolerance is about 0.001. The denorm_min term keeps it above zero, so 0 and 0
    // still pass the strict comparison below.
    const float tolerance
        = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

} // namespace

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
    // Raised before isOn_ changes: a listener that calls IsOn() here still reads the old value and
    // must use the argument.
    OnValueSetWithoutNotify.Invoke(value);
    isOn_ = value;
}

void Slider::SetValue(float value)
{
    if (Approximately(value, value_))
        return;
    value_ = value;
    if (OnValueChangedHandler)
        OnValueChangedHandler(value_);
}

void Dropdown::SetCurrentIndex(std::int32_t index)
{
    currentIndex_ = index;
    CurrentIndexChanged.Invoke();
}

void InputField::SetText(std::string text)
{
    if (text == text_)
        return;
    text_ = std::move(text);
    OnValueChanged.Invoke(text_);
}

} // namespace orvani::ui::debugelements
