#pragma once

#include "platform/scene/VectorMath.h"
#include "platform/ui/LayoutGroup.h"

#include <cstdint>

namespace lumvale {

// Lays its children out in a grid from a chosen corner, rows or columns first, and can stretch the
// cells to fill its rectangle.
class OrvaniGridLayout : public engine::LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class FitType { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    FitType fitType = FitType::Flexible;
    // Below 1 counts as 1.
    std::int32_t constraintCount = 1;
    bool forceExpandHorizontal = true;
    bool forceExpandVertical = true;
    bool square = false;
    // Overwritten when the cells are stretched.
    engine::Vector2 cellSize { 100, 100 };
    engine::Vector2 spacing;

    // Columns and rows for the current child count and rectangle.
    void GridSize(int& columns, int& rows) const;

    engine::LayoutSizes Compute(int axis) override;
    void Arrange() override;
};

} // namespace lumvale
