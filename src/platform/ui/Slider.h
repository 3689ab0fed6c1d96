#pragma once

#include "platform/scene/Handle.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace engine {

class RectTransform;

// A horizontal value control: a press or drag along its rectangle picks the value between
// minValue and maxValue; the fill (anchored from the left edge) shows it.
class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
public:
    UIEvent<float> onValueChanged;
    Handle<RectTransform> fillRect;

    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    void SetWholeNumbers(bool value);

    float Value() const { return value_; }
    // Clamped to the range and, in whole-number mode, rounded.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at the minimum, 1 at the maximum.
    float NormalizedValue() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    float Constrained(float value) const;
    void Set(float value, bool notify);
    void FollowPointer(const PointerEventData& data);
    void ShowFill();

    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;
};

} // namespace engine
