#pragma once

#include "board/Board.h"
#include "board/BoardServices.h"
#include "board/IItemBoard.h"
#include "board/Item.h"
#include "board/PlayerModel.h"
#include "platform/core/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace lumvale {

class GameState;
class IBoardOrderTask;
class ICommand;
class IOrderMatcher;
class ResourceController;
class SellCommand;

// The one service through which the game reads and changes the board. Commands change cells only
// through Set and SetLockState; changes reach each cell's listeners and BoardUpdated at once, and
// the board is saved once on the late tick of every frame that changed it. Every entry point that
// takes a cell refuses one off the board with an error and changes nothing.
class BoardLogic final : public IItemBoard, public PlayerModel::IBoardProducers {
public:
    using ItemPtr = std::shared_ptr<lumvale::Item>;
    using Cause = lumvale::Item::Event;
    // Per-cell listeners: the cell's item (or nothing) and the cause, null when a view only has
    // to put its item back.
    using ItemDelegate = engine::Event<const ItemPtr&, const Cause*>;
    using LockDelegate = engine::Event<bool>;

    struct SellResult {
        bool sold = false;
        // Kept by the caller for its undo; none without a cell.
        std::shared_ptr<SellCommand> command;
    };

    // Null collaborators are left out: no save, no order re-match, no sales. A bare board (tests,
    // tools) takes none.
    BoardLogic(std::int32_t width, std::int32_t height, BoardServices services = {}, GameState* gameState = nullptr,
        IOrderMatcher* orderController = nullptr, ResourceController* resourceController = nullptr);
    BoardLogic(const BoardLogic&) = delete;
    BoardLogic& operator=(const BoardLogic&) = delete;

    const BoardServices& Services() const { return services_; }

    // Cell access; off the board gives nothing.
    const ItemPtr& Item(Cell cell) const;
    const ItemPtr& Item(std::int32_t x, std::int32_t y) const { return Item(Cell { x, y }); }
    Cell BoardSize() const { return { board_.Width(), board_.Height() }; }
    const Board& GetBoard() const { return board_; }
    // The grid itself, for loading: its writes raise no events.
    Board& GetBoard() { return board_; }
    bool IsInside(Cell cell) const { return board_.IsInside(cell); }
    bool IsLocked(Cell cell) const;
    bool IsLocked(std::int32_t x, std::int32_t y) const { return IsLocked(Cell { x, y }); }
    std::optional<Cell> TryGetItemCoordinates(const lumvale::Item& item) const override;
    void ForEachItem(const std::function<void(const lumvale::Item&)>& visit) const override;
    std::optional<Cell> TryGetFirstEmptySlot() const { return board_.TryGetFirstEmptySlot(); }
    std::vector<Cell> GetEmptyNeighborCells(Cell cell, std::int32_t range) const;
    std::optional<Cell> GetClosestFreeCell(Cell cell) const;
    std::vector<Cell> GetAllLockedCells() const { return board_.GetAllLockedCells(); }
    std::vector<ItemPtr> GetItemsByPredicate(const Board::ItemPredicate& predicate) const
    {
        return board_.GetItemsByPredicate(predicate);
    }
    std::optional<Cell> GetItemPosByPredicate(const Board::ItemPredicate& predicate) const
    {
        return board_.GetItemPosByPredicate(predicate);
    }

    // Queries, rows outer unless they say columns outer.
    bool HasEmptyValidSlot() const { return board_.TryGetFirstEmptySlot().has_value(); }
    std::vector<Cell> GetFreeCells() const; // columns outer
    std::int32_t GetUnlockedCellCount() const;
    std::vector<ItemPtr> GetAllItems() const; // columns outer
    std::optional<Cell> GetItemPos(const lumvale::Item& item) const { return TryGetItemCoordinates(item); }
    struct AvailableItem {
        ItemPtr item;
        Cell cell;
    };
    // Columns outer: the first item that is neither immovable, bubbled, collectable nor a gift bag.
    std::optional<AvailableItem> GetFirstAvailableItem() const;
    std::int32_t ProducersCount() const;
    std::vector<ItemPtr> BoardProducers() const;
    bool IsFullAndNothingToMerge() const;

    // Per-cell listeners, for the cell views. Throw std::out_of_range off the board.
    ItemDelegate& OnUpdate(Cell cell);
    LockDelegate& OnLockUpdate(Cell cell);

    // Raised by every Set, after the cell's own listener.
    engine::Event<Cell, const ItemPtr&, const Cause*> BoardUpdated;
    // Raised after each late-tick save and when a drag of immovable items snaps back.
    engine::Event<> Invalidate;

    // The only way commands change a cell's item. No save, no re-match, no discovery.
    void Set(Cell cell, ItemPtr item, const Cause* cause);
    void Set(std::int32_t x, std::int32_t y, ItemPtr item, const Cause* cause)
    {
        Set(Cell { x, y }, std::move(item), cause);
    }
    // False when the flag already had that value (an unlock still records the item as discovered).
    bool SetLockState(std::int32_t x, std::int32_t y, bool locked);
    // Opens the four orthogonal neighbours of a merge.
    void UnlockAdjacentSlots(Cell cell);

    // Hands the command its services and runs it; with applyResult the result is applied
    // whatever the command answered.
    bool ExecuteCommand(ICommand& command, bool applyResult);
    // Runs the undo with the services the command received when it ran, then applies.
    bool UndoCommand(ICommand& command);
    // Marks the board changed and asks the order matcher to match again.
    void ApplyResult();

    // A drag of the item at source released over destination: move, merge or swap.
    bool ResolveTwoPositions(Cell source, Cell destination);
    // A tap; always false.
    bool ResolvePosition(Cell cell);
    bool ResolvePosition(std::int32_t x, std::int32_t y) { return ResolvePosition(Cell { x, y }); }
    SellResult SellItem(std::optional<Cell> cell);

    // Takes the task's required items off the board, first match rows outer for each unit, and
    // flies them to its ribbon. A unit without a movable, unbubbled item on the board counts as
    // delivered at once, so the task always sees its whole delivery.
    void CompleteOrderTask(const std::shared_ptr<IBoardOrderTask>& orderTask);
    // The cells CompleteOrderTask takes the task's items from, one per unit in its order; none for a
    // unit it would count as delivered at once.
    std::vector<std::optional<Cell>> OrderTaskCells(const IBoardOrderTask& orderTask) const;
    // Every tap producer on the board gets all its charges back.
    void RefreshAllProducers() override;

    // Saves "board" and "inventory" when the board changed since the last save.
    void LateTick();
    // Saves "board" and "inventory" now, for a step whose next write must find them stored; false
    // when not stored (or no game state is wired).
    bool SaveNow();
    bool IsInvalidated() const { return invalidated_; }

    // Debug tools: merges every pair of equal items that have a merge target.
    void DebugButtonMergeAll();

    // Logs an error naming `what` and the cell when it lies off the board.
    bool CheckCell(Cell cell, std::string_view what) const;

private:
    std::size_t ListenerIndex(Cell cell) const;

    Board board_;
    std::vector<std::unique_ptr<ItemDelegate>> onUpdate_; // rows outer
    std::vector<std::unique_ptr<LockDelegate>> onLockUpdate_;
    GameState* const gameState_;
    IOrderMatcher* const orderController_;
    ResourceController* const resourceController_;
    BoardServices services_;
    bool invalidated_ = false;
};

} // namespace lumvale
