#pragma once

#include "hud/ScreenData.h"
#include "platform/core/Event.h"
#include "platform/render/Rect.h"
#include "platform/scene/Component.h"

namespace lumvale {

// The game's screen classifier: measures the screen on start and whenever its size changes by
// more than Tolerance pixels, and tells every listener the new ScreenData.
class ScreenManager : public engine::Component {
public:
    static constexpr float Tolerance = 0.1f;

    float tabletDiagonalSize = 7;
    // The canvas scaler's reference height, for the insets in canvas units.
    float referenceHeight = 1920;

    static ScreenManager* Instance();
    static engine::Event<const ScreenData&>& ScreenChanged();

    const ScreenData& CurrentScreenData() const { return currentScreenData_; }
    // Measures anew when the size moved by more than Tolerance (or nothing was measured yet).
    void Measure(float width, float height, float dpi, engine::Rect safeArea);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ScreenData currentScreenData_;
    float currentWidth_ = -1, currentHeight_ = -1;
};

} // namespace lumvale
