/*
 * Holds a number inside a range and shows it by moving the fill's right anchor. The setters and
 * the pointer handlers lead to Set, which constrains, stores, updates the fill and then notifies.
 */
#include "platform/ui/Slider.h"

#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetMinValue(float value)
{
    minValue_ = value;
    // Setting the value again pulls it into the new range: 0.8 becomes 0.5 when the maximum drops
    // to 0.5, and listeners hear of it.
    Set(value_, true);
}

void Slider::SetMaxValue(float value)
{
    maxValue_ = value;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool value)
{
    wholeNumbers_ = value;
    Set(value_, true);
}

void Slider::SetValue(float value)
{
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value)
{
    Set(value, false);
}

float Slider::NormalizedValue() const
{
    return maxValue_ == minValue_ ? 0 : (value_ - minValue_) / (maxValue_ - minValue_);
}

float Slider::Constrained(float value) const
{
    // The limits may be given in either order, while std::clamp needs the lower one first.
    const float low = std::min(minValue_, maxValue_);
    const float high = std::max(minValue_, maxValue_);
    value = std::clamp(value, low, high);
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::Set(float value, bool notify)
{
    const float constrained = Constrained(value);
    const bool changed = constrained != value_;
    value_ = constrained;
    ShowFill();
    if (changed && notify)
        onValueChanged.Invoke(value_);
}

void Slider::ShowFill()
{
    if (auto* fill = fillRect.Get()) {
        fill->SetAnchorMin({ 0, 0 });
        fill->SetAnchorMax({ std::clamp(NormalizedValue(), 0.0f, 1.0f), 1 });
    }
}

void Slider::OnPointerDown(PointerEventData& data)
{
    Selectable::OnPointerDown(data);
    FollowPointer(data);
}

void Slider::OnBeginDrag(PointerEventData& data)
{
    FollowPointer(data);
}

void Slider::OnDrag(PointerEventData& data)
{
    FollowPointer(data);
}

void Slider::FollowPointer(const PointerEventData& data)
{
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    auto* rect = GetTransform().AsRect();
    if (!rect)
        return;
    Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const float width = corners[2].x - corners[0].x;
    if (width <= 0)
        return;
    // A rectangle from x 100 to 300 with the pointer at 150 gives t = 0.25, so a range of 0 to 8
    // yields 2.
    const float t = std::clamp((data.position.x - corners[0].x) / width, 0.0f, 1.0f);
    SetValue(minValue_ + t * (maxValue_ - minValue_));
}

} // namespace engine
