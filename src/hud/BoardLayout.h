#pragma once

#include "platform/scene/VectorMath.h"

#include <array>
#include <cstdint>
#include <vector>

namespace lumvale {

struct Int2 {
    std::int32_t x = 0, y = 0;
    bool operator==(const Int2&) const = default;
};

// The designer's layout of the board for one screen shape.
struct BoardSlotData {
    engine::Vector3 positionOfGrid;
    Int2 slotSize { 100, 100 };
    Int2 spacing;
};

// Where the board and each of its cells are drawn, in board-camera world units.
struct BoardLayoutData {
    engine::Vector3 gridPosition;
    engine::Vector3 borderPosition;
    engine::Vector2 gridSize;
    engine::Vector2 gridSizeWithBorders;
    Int2 slotCount;
    engine::Vector2 slotSize;
    std::vector<engine::Vector2> slotPositions; // [x, y] at y * slotCount.x + x; row 0 on top

    engine::Vector2 SlotPosition(std::int32_t x, std::int32_t y) const
    {
        return slotPositions[static_cast<std::size_t>(y * slotCount.x + x)];
    }
};

// Border widths left, bottom, right, top.
using BoardBorder = std::array<float, 4>;

BoardLayoutData CreateLayoutData(const BoardSlotData& settings, Int2 numberOfSlots, const BoardBorder& border);

// The heights the tutorial blockers reach from the top and the bottom edge of the canvas: half the
// canvas height is 960 up to 16:9 and grows with taller screens.
struct BoardCanvasEdges {
    float maxY = 0, minY = 0;
};
BoardCanvasEdges CanvasEdges(const BoardLayoutData& layout, int screenWidth, int screenHeight);

} // namespace lumvale
