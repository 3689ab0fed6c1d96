#pragma once

#include "board/Item.h"

namespace lumvale {

// The board camera as the commands need it.
class IBoardCamera {
public:
    virtual ~IBoardCamera() = default;

    // The pointer's current screen position as a point of the board's world.
    virtual Vector3 PointerWorldPosition() const = 0;
};

} // namespace lumvale
