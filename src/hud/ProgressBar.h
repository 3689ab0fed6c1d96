#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace lumvale {

// A bar whose fill covers the fraction of its width given; the value is not clamped.
class ProgressBar : public engine::Component {
public:
    engine::RectTransform* fill = nullptr;

    // A download's bar, light track and green fill, empty, under `parent`.
    static ProgressBar& CreateDownloadBar(
        engine::Transform& parent, const std::string& name, engine::Vector2 size, engine::Vector2 position);

    void SetValue(float value);
    float GetValue() const;
};

} // namespace lumvale
