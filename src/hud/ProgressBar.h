#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

namespace lumvale {

// A bar whose fill covers the fraction of its width given; the value is not clamped.
class ProgressBar : public engine::Component {
public:
    engine::RectTransform* fill = nullptr;

    void SetValue(float value);
    float GetValue() const;
};

} // namespace lumvale
