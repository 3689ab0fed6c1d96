#pragma once

#include "board/Cell.h"

#include <cstdint>
#include <string>

namespace lumvale {

// What a step's hand or arrow shows. Cells are (column, row) on the board.
struct TutorialPointer {
    virtual ~TutorialPointer() = default;
    // Wait 0.25 s before the pointer view is made.
    bool NeedDelay = false;
};

// A hand taps the cell.
struct TapTutorialPointer final : TutorialPointer {
    lumvale::Cell Cell;
};

// A hand double-taps the cell.
struct DoubleTapTutorialPointer final : TutorialPointer {
    lumvale::Cell Cell;
};

// A hand drags from one cell to the other, over and over.
struct MergeTutorialPointer final : TutorialPointer {
    Cell FromCell;
    Cell ToCell;
};

enum class PointPointerDirection : std::int32_t { PointingDown = 0, PointingLeft = 1 };

// A hand taps, or an arrow points at, a UI target.
struct PointTutorialPointer final : TutorialPointer {
    std::string TutorialButtonTargetId;
    bool IsArrow = false;
    PointPointerDirection Direction = PointPointerDirection::PointingDown;
};

// A hand drags from the cell to a UI target, over and over.
struct DragFromCellToButtonTutorialPointer final : TutorialPointer {
    Cell FromCell;
    std::string TutorialButtonTargetId;
};

} // namespace lumvale
