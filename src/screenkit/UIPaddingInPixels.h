#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/VectorMath.h"

namespace lumvale {

// Keeps room for the advert banner: moves one edge (or the height) of its element by the banner's
// size, converted from density-independent pixels to canvas units, and moves it again, without
// accumulating, on every screen change.
class UIPaddingInPixels : public engine::Component {
public:
    enum class Mode { TopPadding = 1, LeftPadding = 2, BottomPadding = 3, RightPadding = 4, Height = 5 };

    // Designer settings, in pixels of 1/160 inch.
    float smallBannerPadding = 50;
    float bigBannerPadding = 90;
    Mode mode = Mode::BottomPadding;

    void UpdatePadding();
    engine::Vector2 PreviousUiOffset() const { return previousUiOffset; }

protected:
    void Start() override;
    void OnDestroy() override { screenChanged_.Reset(); }

private:
    engine::Vector2 ApplyPadding();
    void DoApplyPadding(engine::Vector2 offset);

    engine::Vector2 previousUiOffset;
    engine::Subscription screenChanged_;
};

} // namespace lumvale
