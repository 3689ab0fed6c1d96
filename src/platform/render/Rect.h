/*
 * A plain float rectangle stored as corner and size, with helpers that convert to and from corner
 * pairs.
 */
#pragma once

#include "platform/scene/VectorMath.h"

#include <algorithm>

namespace engine {

// An axis-aligned rectangle, y up: (x, y) is the bottom-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return { x, y }; }
    constexpr Vector2 Max() const { return { x + width, y + height }; }
    constexpr Vector2 Size() const { return { width, height }; }
    constexpr Vector2 Center() const { return { x + width / 2, y + height / 2 }; }
    // All four edges count as inside, so two rectangles that touch both contain a point on their
    // shared edge.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    constexpr bool operator==(const Rect&) const = default;
    // Expects min to be at or below max on both axes; swapped corners give a negative size.
    static constexpr Rect MinMax(Vector2 min, Vector2 max) { return { min.x, min.y, max.x - min.x, max.y - min.y }; }
    static constexpr Rect Intersect(const Rect& a, const Rect& b)
    {
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
        // Without the clamp, disjoint inputs would give a negative size: x spans 0 to 10 and 20 to
        // 30 give x0 = 20, x1 = 10 and so width 0.
        return { x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0) };
    }
};

} // namespace engine
