#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/VectorMath.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace lumvale {

// Keeps one preferred size of the element's layout entry proportional to the other side of its rectangle.
class AspectRatioLayoutSizer : public engine::Component {
public:
    enum class AspectMode { WidthControlsPreferredHeight = 0, HeightControlsPreferredWidth = 1 };

    AspectMode aspectMode = AspectMode::HeightControlsPreferredWidth;
    // Multiplied in both modes: height over width when the width controls.
    float aspectRatio = 1;

    void SetDirty();

protected:
    void LateUpdate() override;

private:
    engine::RectTransform* cachedRect_ = nullptr;
    engine::LayoutElement* cachedElement_ = nullptr;
    engine::Vector2 lastSize_ { -1, -1 };
};

} // namespace lumvale
