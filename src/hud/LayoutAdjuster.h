#pragma once

#include "hud/ScreenData.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/VectorMath.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>

namespace lumvale {

// Changes an element's layout on devices that meet its condition (safe-area insets, portrait,
// narrow, landscape). Each screen change is applied from the values captured when it was made, so
// changes never accumulate.
class LayoutAdjuster : public engine::Component {
public:
    enum Condition : std::uint32_t {
        None = 0,
        DeviceHasTopSafeArea = 1,
        DeviceHasBottomSafeArea = 2,
        DeviceIsPortrait = 4,
        DeviceIsNarrow = 8,
        DeviceIsLandscape = 16,
    };
    enum class Property { AnchoredPosition = 0, Padding = 1, WidthAndHeight = 2, PreferredWidth = 3 };
    enum class Value { Custom = 0, TopSafeArea = 1, BottomSafeArea = 2 };
    // Edge distances inward from the parent's edges.
    struct Padding {
        float top = 0, right = 0, bottom = 0, left = 0;
    };

    std::uint32_t condition = None;
    Property property = Property::AnchoredPosition;
    Value value = Value::Custom;
    engine::Vector2 targetAnchoredPosition;
    Padding targetPadding;
    engine::Vector2 targetSizeDelta;
    float targetPreferredWidth = -1;

    // Valid with no condition, or when any flagged condition holds.
    bool IsValid(const ScreenData& screen) const;
    void Apply(const ScreenData& screen);

protected:
    void Awake() override;

private:
    engine::RectTransform* rect_ = nullptr;
    engine::Vector2 originalAnchoredPosition_;
    Padding originalPadding_;
    engine::Vector2 originalSizeDelta_;
    float originalPreferredWidth_ = -1;
    engine::Subscription screenChanged_;
};

} // namespace lumvale
