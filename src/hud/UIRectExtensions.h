#pragma once

#include "platform/ui/RectTransform.h"

namespace lumvale {

// Edge offsets of a rectangle: its lower corner offset is its left and bottom edge, its upper
// corner offset its right and top edge, each measured inward as a positive value.
class UIRectExtensions {
public:
    static engine::RectTransform& Left(engine::RectTransform& rect, float x);
    static engine::RectTransform& Right(engine::RectTransform& rect, float x);
    static engine::RectTransform& Top(engine::RectTransform& rect, float y);
    static engine::RectTransform& Bottom(engine::RectTransform& rect, float y);
    // Upper corner (p, -p), lower corner (-p, p): top and bottom move in, left and right move out.
    static engine::RectTransform& SetPaddingOnAllSides(engine::RectTransform& rect, float padding);
};

} // namespace lumvale
