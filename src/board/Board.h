#pragma once

#include "board/BoardRecords.h"
#include "board/Cell.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace lumvale {

class Item;

// The plain grid under the board service: at most one item and a lock flag per cell, and the
// searches the commands and views need. It raises no events. A cell off the board is a caller
// error and throws std::out_of_range; the ring and spiral searches skip such positions.
class Board {
public:
    using ItemPtr = std::shared_ptr<lumvale::Item>;
    using ItemPredicate = std::function<bool(const lumvale::Item&)>;

    Board(std::int32_t width, std::int32_t height);

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    bool IsInside(Cell cell) const { return cell.x >= 0 && cell.y >= 0 && cell.x < width_ && cell.y < height_; }

    const ItemPtr& Item(Cell cell) const { return items_[Index(cell)]; }
    const ItemPtr& Item(std::int32_t x, std::int32_t y) const { return Item(Cell { x, y }); }
    // Stores the reference; no event, no check.
    void Item(Cell cell, ItemPtr item);
    void Item(std::int32_t x, std::int32_t y, ItemPtr item) { Item(Cell { x, y }, std::move(item)); }

    bool IsEmpty(Cell cell) const { return !Item(cell); }
    bool IsEmpty(std::int32_t x, std::int32_t y) const { return IsEmpty(Cell { x, y }); }
    bool IsLocked(Cell cell) const { return locks_[Index(cell)] != 0; }
    bool IsLocked(std::int32_t x, std::int32_t y) const { return IsLocked(Cell { x, y }); }
    bool IsUnlocked(Cell cell) const { return !IsLocked(cell); }
    bool IsEmptyAndUnlocked(Cell cell) const { return IsEmpty(cell) && IsUnlocked(cell); }
    bool IsEmptyAndUnlocked(std::int32_t x, std::int32_t y) const { return IsEmptyAndUnlocked(Cell { x, y }); }
    // The flag only: no event, no discovery, no ability change.
    void SetLockState(std::int32_t x, std::int32_t y, bool locked);

    bool Contains(const lumvale::Item& item) const { return positions_.contains(&item); }
    // The item's cell by identity (the first, rows outer), from an index kept on every write.
    std::optional<Cell> TryGetItemCoordinates(const lumvale::Item* item) const;
    // The first free cell, rows outer.
    std::optional<Cell> TryGetFirstEmptySlot() const;
    // Occupied cells whose item matches, rows outer; a missing predicate gives nothing.
    std::vector<ItemPtr> GetItemsByPredicate(const ItemPredicate& predicate) const;
    std::optional<Cell> GetItemPosByPredicate(const ItemPredicate& predicate) const;
    // Columns outer.
    std::vector<Cell> GetAllLockedCells() const;
    std::int32_t FreeCellCount() const;

    // The cells of the square ring at distance `range` that lie on the board, from the corner
    // (x - range, y - range) along +x, +y, -x, -y.
    std::vector<Cell> GetNeighborCells(Cell cell, std::int32_t range = 1) const;
    // The free cells of the nearest ring, up to `range`, that has any.
    std::vector<Cell> GetEmptyNeighborCells(Cell cell, std::int32_t range) const;
    bool IsThereAtLeastOneEmptyNeighbourCell(Cell cell, std::int32_t range) const;
    // The cell itself, then its upper-left diagonal, then a square spiral outwards.
    std::optional<Cell> GetClosestFreeCell(Cell cell) const;

    // The saved form, rows outer, holding the items' live records.
    BoardData GetData() const;

private:
    std::size_t Index(Cell cell) const;
    std::size_t RowMajor(Cell cell) const { return static_cast<std::size_t>(cell.y) * width_ + cell.x; }

    std::int32_t width_;
    std::int32_t height_;
    std::vector<ItemPtr> items_; // rows outer
    std::vector<char> locks_;
    std::unordered_map<const lumvale::Item*, Cell> positions_;
};

} // namespace lumvale
