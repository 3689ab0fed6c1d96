/*
 * Turns a designer's board settings into world positions and sizes. CreateLayoutData centres the
 * grid on the given position and lists the cell centres row by row from the top left, and
 * CanvasEdges then uses that result to find two heights for a given screen.
 */
#include "hud/BoardLayout.h"

namespace lumvale {

BoardLayoutData CreateLayoutData(const BoardSlotData& s, Int2 n, const BoardBorder& border)
{
    const auto [left, bottom, right, top] = border;
    // No gap after the last column or row.
    const std::int32_t width = n.x * (s.slotSize.x + s.spacing.x) - s.spacing.x;
    // With 7 columns of 100 and a spacing of 10, the width is 7 * 110 - 10 = 760; the height works
    // alike.
    const std::int32_t height = n.y * (s.slotSize.y + s.spacing.y) - s.spacing.y;
    const auto& p = s.positionOfGrid;
    // Centre of the top left cell. A width of 760 around x = 0 gives -380 + 50 = -330, and the
    // seventh column lands on -330 + 6 * 110 = 330, so the grid is symmetric.
    const float x0 = p.x - static_cast<float>(width) / 2 + static_cast<float>(s.slotSize.x) / 2;
    const float y0 = p.y + static_cast<float>(height) / 2 - static_cast<float>(s.slotSize.y) / 2;

    BoardLayoutData layout;
    layout.slotPositions.reserve(static_cast<std::size_t>(n.x * n.y));
    for (std::int32_t y = 0; y < n.y; ++y) {
        for (std::int32_t x = 0; x < n.x; ++x)
            layout.slotPositions.push_back({ x0 + static_cast<float>(x * s.slotSize.x + x * s.spacing.x),
                y0 - static_cast<float>(y * s.slotSize.y + y * s.spacing.y) });
    }
    layout.gridSizeWithBorders
        = { left + static_cast<float>(width) + right, bottom + static_cast<float>(height) + top };
    // Uneven borders move the frame's centre off the grid's: left 10 and right 30 shift it 10 to
    // the right.
    layout.borderPosition = { p.x + (right - left) / 2, p.y + (top - bottom) / 2, p.z };
    layout.gridPosition = p;
    layout.gridSize = { static_cast<float>(width), static_cast<float>(height) };
    layout.slotCount = n;
    layout.slotSize = { static_cast<float>(s.slotSize.x), static_cast<float>(s.slotSize.y) };
    return layout;
}

BoardCanvasEdges CanvasEdges(const BoardLayoutData& layout, int screenWidth, int screenHeight)
{
    // A zero width gives ratio 0, which falls to the 960 branch below instead of dividing by zero.
    const float r = screenWidth > 0 ? static_cast<float>(screenHeight) / static_cast<float>(screenWidth) : 0;
    // A 1080 x 2160 screen has ratio 2 and half height 1080.
    const float f = r > 1.7777778f ? r * 1080 * 0.5f : 960;
    return { layout.gridPosition.y + layout.gridSize.y / 2 - f, layout.gridPosition.y - layout.gridSize.y / 2 + f };
}

} // namespace lumvale
