#pragma once

#include "platform/core/Event.h"
#include "platform/core/TaskScope.h"
#include "platform/render/Input.h"
#include "services/core/SceneSingleton.h"

namespace engine {
class Canvas;
class RectTransform;
} // namespace engine

namespace lumvale::screenkit {

// Watches the canvas width, the screen orientation and the density, raising ScreenChanged when
// any of them changes; classifies the device and caches the safe area. One per scene.
class ScreenManager : public orvani::SceneSingleton<ScreenManager> {
public:
    static constexpr double CheckIntervalSeconds = 0.3;

    // Designer settings.
    bool ignoreEngineScreenOrientation = true;
    float minWidescreenDiagonalInInches = 1000;
    float minScreenWidthForBigBannerInInches = 1000;
    // The canvas whose width is watched; the nearest one above when unset.
    engine::Canvas* canvas = nullptr;

    engine::Event<> ScreenChanged;

    bool IsWideScreen() const;
    bool IsWideForBigBanner() const;
    bool IsPortraitOrientation() const;
    bool IsLandscapeOrientation() const;
    // Takes the engine's safe area unless it reports all four edges as zero.
    void CacheSafeAreaValues();
    bool HasTopSafeArea();
    bool HasBottomSafeArea();
    float GetTopSafeAreaOffset();
    float GetBottomSafeAreaOffset();
    bool HasNoSafeAreaForSure() const { return false; }
    bool HasNoTopSafeAreaForSure() const { return false; }
    void EnableAutoRotation();
    void UpdateOrientationAndResolution();

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    engine::Task<> Watch();
    static engine::ScreenMetrics Screen();
    static float Dpi();
    float CanvasWidth() const;

    engine::RectTransform* canvasRect = nullptr;
    float previousScreenDpi = 0;
    float previousWidth = 0;
    engine::ScreenOrientation previousOrientation = engine::ScreenOrientation::Portrait;
    float safeAreaMinY = 0;
    float safeAreaMaxY = 0;
    engine::TaskScope routines_;
};

// Equal within a millionth of the larger magnitude.
bool Approximately(float a, float b);

} // namespace lumvale::screenkit
