/*
 * Derives a screen's size in inches, its shape flags and its insets from pixel measurements,
 * dividing by dpi, width-independent height and referenceHeight as given, so dpi and height must
 * not be zero.
 */
#include "hud/ScreenData.h"

#include <cmath>

namespace lumvale {

ScreenData ScreenData::Measure(
    float width, float height, float dpi, engine::Rect safeArea, float referenceHeight, float tabletDiagonalSize)
{
    ScreenData data;
    data.ScreenWidthInInches = width / dpi;
    data.ScreenHeightInInches = height / dpi;
    data.ScreenDiagonalInInches = std::sqrt(
        data.ScreenWidthInInches * data.ScreenWidthInInches + data.ScreenHeightInInches * data.ScreenHeightInInches);
    // The origin is at the bottom: height 2400 with a safe area from y 60, 2220 tall, leaves 120
    // above.
    data.TopSafeArea = height - (safeArea.y + safeArea.height);
    data.BottomSafeArea = safeArea.y;
    data.IsTablet = data.ScreenDiagonalInInches >= tabletDiagonalSize;
    data.IsPortrait = data.ScreenWidthInInches <= data.ScreenHeightInInches;
    data.IsNarrowDevice = width / height < NarrowAspect;
    // Pixels to canvas units: the canvas is referenceHeight units tall on a screen of `height` pixels.
    const float toCanvas = referenceHeight / height;
    data.TopSafeAreaUIScale = data.TopSafeArea * toCanvas;
    data.BottomSafeAreaUIScale = data.BottomSafeArea * toCanvas;
    return data;
}

} // namespace lumvale
