#pragma once

#include "platform/render/Rect.h"

namespace lumvale {

// The game's reading of one screen: its physical size, shape and safe-area insets.
struct ScreenData {
    static constexpr float TopSafePadding = 40;
    static constexpr float TopSafeThreshold = 10;
    static constexpr float BottomSafePadding = 50;
    static constexpr float BottomSafeThreshold = 10;
    static constexpr float NarrowAspect = 0.5375f;

    float ScreenWidthInInches = 0;
    float ScreenHeightInInches = 0;
    float ScreenDiagonalInInches = 0;
    float TopSafeArea = 0; // pixels above the safe area
    float TopSafeAreaPadding = TopSafePadding;
    float TopSafeAreaThreshold = TopSafeThreshold;
    float BottomSafeArea = 0; // pixels below it
    bool IsTablet = false;
    bool IsPortrait = false;
    bool IsNarrowDevice = false;
    float TopSafeAreaUIScale = 0; // the insets in canvas units
    float BottomSafeAreaUIScale = 0;
    float BottomSafeAreaPadding = BottomSafePadding;
    float BottomSafeAreaThreshold = BottomSafeThreshold;

    // safeArea in pixels from the bottom-left; referenceHeight is the canvas scaler's.
    static ScreenData Measure(
        float width, float height, float dpi, engine::Rect safeArea, float referenceHeight, float tabletDiagonalSize);
};

} // namespace lumvale
