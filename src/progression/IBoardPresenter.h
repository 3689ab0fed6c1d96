#pragma once

#include <cstdint>
#include <vector>

namespace lumvale {

class Item;

// How a board cell glows for the current orders.
enum class SlotHighlightMode : std::int32_t { None = 0, InOrder = 1, InReadyOrder = 2 };

// One cell view of the board, as the order matcher sees it.
class IBoardSlot {
public:
    virtual ~IBoardSlot() = default;
    virtual bool IsLocked() const = 0;
    // The item the cell shows; null for an empty cell.
    virtual const Item* SlotItem() const = 0;
    // Does nothing when the mode is unchanged.
    virtual void SetHighlight(SlotHighlightMode mode) = 0;
};

// The board view; it implements this so that the order matcher can light its cells.
class IBoardPresenter {
public:
    virtual ~IBoardPresenter() = default;
    // The cell views in the view's order; null until the view has built them.
    virtual const std::vector<IBoardSlot*>* Slots() const = 0;
};

} // namespace lumvale
