/*
 * Derives a column and row count from the child count and rectangle, then sizes the cells and
 * places each child by its index. Arrange calls GridSize first because stretched cells are the
 * rectangle divided by those counts. It stores the result in cellSize, which the next GridSize
 * reads when it works out how many cells fit.
 */
#include "screenkit/OrvaniGridLayout.h"

#include <algorithm>
#include <cmath>

namespace lumvale {

namespace {

// Division rounded up, for a positive b: 7 children in 3 columns give (7 + 3 - 1) / 3 = 3 rows.
int CeilDiv(int a, int b)
{
    return (a + b - 1) / b;
}

} // namespace

void OrvaniGridLayout::GridSize(int& columns, int& rows) const
{
    const int n = static_cast<int>(CountLayoutChildren());
    const engine::Vector2 size = Rect().Size();
    const int constraint = std::max(1, constraintCount);
    // Cells in a line have one gap fewer than their number, so one spacing is added to the length:
    // height 320 with cells of 100 and gaps of 10 gives 330 / 110 = 3 rows.
    const auto rowsThatFit
        = [&] { return std::max(1, static_cast<int>(std::floor((size.y + spacing.y) / (cellSize.y + spacing.y)))); };
    const auto columnsThatFit
        = [&] { return std::max(1, static_cast<int>(std::floor((size.x + spacing.x) / (cellSize.x + spacing.x)))); };
    if (n == 0) {
        columns = rows = 1;
    } else if (fitType == FitType::FixedRowCount) {
        rows = constraint;
        columns = CeilDiv(n, constraint);
    } else if (fitType == FitType::FixedColumnCount) {
        columns = constraint;
        rows = CeilDiv(n, constraint);
    } else if (forceExpandHorizontal && forceExpandVertical) {
        // The larger count goes along the longer side: 5 children give s = 3 and t = 2, so a wide
        // rectangle gets 3 columns and 2 rows.
        const int s = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        const int t = CeilDiv(n, s);
        columns = size.x >= size.y ? s : t;
        rows = size.x >= size.y ? t : s;
    } else if (forceExpandHorizontal || (!forceExpandVertical && startAxis == Axis::Vertical)) {
        rows = rowsThatFit();
        columns = CeilDiv(n, rows);
    } else {
        columns = columnsThatFit();
        rows = CeilDiv(n, columns);
    }
    columns = std::max(1, columns);
    rows = std::max(1, rows);
}

engine::LayoutSizes OrvaniGridLayout::Compute(int axis)
{
    // The grid fills whatever rectangle it is given.
    const float size = axis == 0 ? Rect().Size().x : Rect().Size().y;
    return { 0, size, 0 };
}

void OrvaniGridLayout::Arrange()
{
    int columns = 1, rows = 1;
    GridSize(columns, rows);
    const engine::Vector2 size = Rect().Size();
    float width = cellSize.x, height = cellSize.y;
    // Width 320 with 3 columns and gaps of 10 gives 330 / 3 - 10 = 100, so cells and gaps fill the
    // width.
    if (forceExpandHorizontal)
        width = (size.x + spacing.x) / static_cast<float>(columns) - spacing.x;
    else if (square)
        width = height;
    if (forceExpandVertical)
        height = (size.y + spacing.y) / static_cast<float>(rows) - spacing.y;
    else if (square)
        height = width;
    cellSize = { width, height };

    const float contentWidth = (width + spacing.x) * static_cast<float>(columns) - spacing.x;
    const float contentHeight = (height + spacing.y) * static_cast<float>(rows) - spacing.y;
    const float offsetX = (size.x - contentWidth) * AlignmentFraction(0);
    const float offsetY = (size.y - contentHeight) * AlignmentFraction(1);
    const bool right = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool lower = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    // From a right-hand corner, column 0 is the rightmost cell and later columns step left.
    const float startX = right ? contentWidth - width + offsetX : offsetX;
    const float startY = lower ? contentHeight - height + offsetY : offsetY;
    const float directionX = right ? -1.0f : 1.0f;
    const float directionY = lower ? -1.0f : 1.0f;

    const auto& children = LayoutChildren();
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int index = static_cast<int>(i);
        // With 3 columns and 2 rows, index 3 lands at column 0, row 1 when the axis is horizontal,
        // and at column 1, row 1 when it is vertical.
        const int column = startAxis == Axis::Horizontal ? index % columns : index / rows;
        const int row = startAxis == Axis::Horizontal ? index / columns : index % rows;
        Place(*children[i], 0, startX + directionX * (width + spacing.x) * static_cast<float>(column), width);
        Place(*children[i], 1, startY + directionY * (height + spacing.y) * static_cast<float>(row), height);
    }
}

} // namespace lumvale
