#pragma once

#include "hud/ScreenData.h"
#include "platform/core/Event.h"
#include "platform/render/Rect.h"
#include "platform/scene/Component.h"
#include "platform/ui/Label.h"

#include <string>

namespace lumvale {

// The game's screen classifier: measures the screen on start and whenever its size changes by
// more than Tolerance pixels, and tells every listener the new ScreenData.
class ScreenManager : public engine::Component {
public:
    static constexpr float Tolerance = 0.1f;

    float tabletDiagonalSize = 7;
    // The canvas scaler's reference height, for the insets in canvas units.
    float referenceHeight = 1920;
    // Draws what it measured in debugUiRect (pixels from the top-left) on a canvas of its own.
    bool showDebugInfo = false;
    engine::Rect debugUiRect { 32, 64, 360, 1920 };

    static ScreenManager* Instance();
    static engine::Event<const ScreenData&>& ScreenChanged();

    const ScreenData& CurrentScreenData() const { return currentScreenData_; }
    // Measures anew when the size moved by more than Tolerance (or nothing was measured yet).
    void Measure(float width, float height, float dpi, engine::Rect safeArea);
    // The overlay's text for the current measurement.
    std::string DebugText() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void MeasureScreen();
    void ShowDebugInfo();

    ScreenData currentScreenData_;
    float currentDpi_ = 0;
    engine::Rect currentSafeArea_;
    engine::Label* debugLabel_ = nullptr;
    float currentWidth_ = -1, currentHeight_ = -1;
};

} // namespace lumvale
