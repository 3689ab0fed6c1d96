#pragma once

namespace lumvale {

// A screen pushed over the game screen that leaves the board's drag and selection as they are: a
// lesson's overlay works on what the player has selected.
class IBoardOverlay {
public:
    virtual ~IBoardOverlay() = default;
};

} // namespace lumvale
