/*
 * Stores items and locks in two row-major arrays of equal length, with positions_ as a reverse
 * index from item to cell. Item writes keep that index in step, so coordinate lookups need no
 * scan. Searches come in three orders: plain array order, square rings around a cell, and an
 * outward spiral. Single-cell writes go through Index, which throws off the board, while the ring
 * and spiral walks test each cell and skip those outside.
 */
#include "board/Board.h"

#include "board/Item.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace lumvale {

namespace {
// Every ring walk goes in this order.
constexpr std::array<Cell, 4> directions = { Cell { 1, 0 }, Cell { 0, 1 }, Cell { -1, 0 }, Cell { 0, -1 } };
} // namespace

// Negative sizes become 0, giving an empty board on which no cell is inside.
Board::Board(std::int32_t width, std::int32_t height)
    : width_(std::max(width, 0))
    , height_(std::max(height, 0))
    , items_(static_cast<std::size_t>(width_) * height_)
    , locks_(items_.size(), 0)
{ }

std::size_t Board::Index(Cell cell) const
{
    if (!IsInside(cell))
        throw std::out_of_range("Cell (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ") is off the "
            + std::to_string(width_) + "x" + std::to_string(height_) + " board");
    return RowMajor(cell);
}

void Board::Item(Cell cell, ItemPtr item)
{
    auto& slot = items_[Index(cell)];
    // Putting back the same item, or clearing an empty cell, changes nothing.
    if (slot == item)
        return;
    if (slot) {
        auto held = positions_.find(slot.get());
        // If the index names another cell for this item, that entry is still right and stays.
        if (held != positions_.end() && held->second == cell) {
            positions_.erase(held);
            // The same object may stand in another cell too; the index then names the first.
            for (std::size_t i = 0; i < items_.size(); ++i) {
                // The slot still holds the old item at this point, so its own cell has to be
                // skipped. On a board 5 wide, index 8 turns back into (3, 1).
                if (items_[i] == slot && i != RowMajor(cell)) {
                    positions_[slot.get()]
                        = Cell { static_cast<std::int32_t>(i % width_), static_cast<std::int32_t>(i / width_) };
                    break;
                }
            }
        }
    }
    slot = std::move(item);
    if (slot) {
        auto [held, added] = positions_.try_emplace(slot.get(), cell);
        // For an item in several cells the index keeps the one earliest in row-major order,
        // whatever order they were filled in.
        if (!added && RowMajor(cell) < RowMajor(held->second))
            held->second = cell;
    }
}

void Board::SetLockState(std::int32_t x, std::int32_t y, bool locked)
{
    locks_[Index(Cell { x, y })] = locked ? 1 : 0;
}

std::optional<Cell> Board::TryGetItemCoordinates(const lumvale::Item* item) const
{
    if (!item)
        return std::nullopt;
    auto it = positions_.find(item);
    if (it == positions_.end())
        return std::nullopt;
    return it->second;
}

std::optional<Cell> Board::TryGetFirstEmptySlot() const
{
    // Row by row from (0, 0), so the lowest y wins, then the lowest x.
    for (std::int32_t y = 0; y < height_; ++y)
        for (std::int32_t x = 0; x < width_; ++x)
            if (IsEmptyAndUnlocked(Cell { x, y }))
                return Cell { x, y };
    return std::nullopt;
}

std::vector<Board::ItemPtr> Board::GetItemsByPredicate(const ItemPredicate& predicate) const
{
    std::vector<ItemPtr> found;
    // An empty std::function would throw when called, so no predicate means no match.
    if (!predicate)
        return found;
    for (const auto& item : items_)
        if (item && predicate(*item))
            found.push_back(item);
    return found;
}

std::optional<Cell> Board::GetItemPosByPredicate(const ItemPredicate& predicate) const
{
    if (!predicate)
        return std::nullopt;
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i] && predicate(*items_[i]))
            return Cell { static_cast<std::int32_t>(i % width_), static_cast<std::int32_t>(i / width_) };
    return std::nullopt;
}

std::vector<Cell> Board::GetAllLockedCells() const
{
    std::vector<Cell> cells;
    // Column by column, unlike the row-major order of the other scans.
    for (std::int32_t x = 0; x < width_; ++x)
        for (std::int32_t y = 0; y < height_; ++y)
            if (IsLocked(Cell { x, y }))
                cells.push_back(Cell { x, y });
    return cells;
}

std::int32_t Board::FreeCellCount() const
{
    std::int32_t count = 0;
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (!items_[i] && !locks_[i])
            ++count;
    return count;
}

std::vector<Cell> Board::GetNeighborCells(Cell cell, std::int32_t range) const
{
    std::vector<Cell> ring;
    if (range <= 0)
        return ring;
    // Starts at the corner with the lowest x and y and walks four sides of 2 * range steps, each
    // stopping short of the next corner so no cell appears twice. Range 1 around (2, 2) gives
    // (1,1), (2,1), (3,1), (3,2), (3,3), (2,3), (1,3), (1,2).
    Cell at { cell.x - range, cell.y - range };
    for (const auto& step : directions) {
        for (std::int32_t i = 0; i < 2 * range; ++i) {
            if (IsInside(at))
                ring.push_back(at);
            at.x += step.x;
            at.y += step.y;
        }
    }
    return ring;
}

std::vector<Cell> Board::GetEmptyNeighborCells(Cell cell, std::int32_t range) const
{
    // From a cell on the board, no ring beyond the longer side minus one can touch it, so a huge
    // range costs no extra passes.
    const std::int32_t limit = std::min(range, std::max(width_, height_) - 1);
    for (std::int32_t r = 1; r <= limit; ++r) {
        auto ring = GetNeighborCells(cell, r);
        std::erase_if(ring, [this](Cell c) { return !IsEmptyAndUnlocked(c); });
        // Only the nearest ring with a free cell is returned, in walk order; farther rings are not
        // added.
        if (!ring.empty())
            return ring;
    }
    return {};
}

bool Board::IsThereAtLeastOneEmptyNeighbourCell(Cell cell, std::int32_t range) const
{
    // Looks at the ring exactly at this range, not at nearer ones.
    const auto ring = GetNeighborCells(cell, range);
    return std::any_of(ring.begin(), ring.end(), [this](Cell c) { return IsEmptyAndUnlocked(c); });
}

std::optional<Cell> Board::GetClosestFreeCell(Cell cell) const
{
    if (width_ == 0 || height_ == 0)
        return std::nullopt;
    if (IsInside(cell) && IsEmptyAndUnlocked(cell))
        return cell;
    // This diagonal neighbour is preferred over the directly adjacent cells, which the spiral
    // reaches first.
    const Cell diagonal { cell.x - 1, cell.y - 1 };
    if (IsInside(diagonal) && IsEmptyAndUnlocked(diagonal))
        return diagonal;

    Cell at = cell;
    Cell direction { 0, -1 };
    std::int32_t segment = 1;
    std::int32_t taken = 0;
    const std::int32_t side = std::max(width_, height_);
    // Enough for the whole board from any cell on it: reaching side - 1 cells out takes 4 * side *
    // side - 4 * side steps, 80 of the 100 allowed for side 5. An empty result then means no cell
    // is free.
    const std::int32_t steps = 4 * side * side;
    for (std::int32_t step = 0; step < steps; ++step) {
        at.x += direction.x;
        at.y += direction.y;
        if (IsInside(at) && IsEmptyAndUnlocked(at))
            return at;
        if (++taken == segment) {
            taken = 0;
            // Segments grow after every second turn, giving lengths 1, 1, 2, 2, 3, 3. From (2, 2)
            // the walk visits (2,1), (3,1), (3,2), (3,3), (2,3) and so on.
            if (direction.y == 0)
                ++segment;
            // A quarter turn: (0, -1) becomes (1, 0), then (0, 1), then (-1, 0).
            direction = Cell { -direction.y, direction.x };
        }
    }
    return std::nullopt;
}

BoardData Board::GetData() const
{
    BoardData data;
    data.Items.reserve(items_.size());
    data.LockStates.reserve(items_.size());
    // Both lists get one entry per cell in row-major order, with null for an empty cell, so an
    // entry's index gives its cell.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const auto& item = items_[i];
        // Shares ownership with the item, so the record stays valid as long as the data is held.
        data.Items.push_back(item ? std::shared_ptr<const ItemData>(item, &item->Data()) : nullptr);
        data.LockStates.push_back(locks_[i] != 0);
    }
    return data;
}

} // namespace lumvale
