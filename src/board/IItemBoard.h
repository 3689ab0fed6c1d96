#pragma once

#include "board/Cell.h"

#include <functional>
#include <optional>

namespace lumvale {

class Item;

// What an item asks of the board service.
class IItemBoard {
public:
    virtual ~IItemBoard() = default;

    // The cell of the item by identity, none when the board does not hold it. Every board item
    // asks this every frame, so it must not scan the board.
    virtual std::optional<Cell> TryGetItemCoordinates(const Item& item) const = 0;
    virtual void ForEachItem(const std::function<void(const Item&)>& visit) const = 0;
};

// What an item asks of the inventory.
class IItemInventory {
public:
    virtual ~IItemInventory() = default;

    virtual void ForEachItem(const std::function<void(const Item&)>& visit) const = 0;
};

} // namespace lumvale
