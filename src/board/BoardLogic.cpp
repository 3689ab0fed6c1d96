/*
 * Runs the board's game rules on top of the plain grid: it refuses cells off the board, turns
 * drags, taps, sales and order deliveries into actions on items, and tells listeners what changed.
 * A command first receives the services, then executes against this object and writes through Set
 * and SetLockState, which update the grid before they raise events. ApplyResult then marks the
 * board as changed and re-matches orders at once, while the save waits for LateTick. The grid,
 * that mark and two listener tables indexed like the grid are the state these steps share.
 */
#include "board/BoardLogic.h"

#include "board/FlyToOrderRibbonCommand.h"
#include "board/IBoardOrderTask.h"
#include "board/IBoardReports.h"
#include "board/ICommand.h"
#include "board/IOrderMatcher.h"
#include "board/ItemCatalog.h"
#include "board/ItemRegistry.h"
#include "board/MergeCommand.h"
#include "board/SellCommand.h"
#include "board/SwapCommand.h"
#include "platform/core/Log.h"
#include "shell/GameState.h"

#include <algorithm>
#include <string>
#include <utility>

namespace lumvale {

namespace {
// Item returns a reference, so a read off the board needs an empty pointer that outlives the call.
const BoardLogic::ItemPtr noItem;
} // namespace

BoardLogic::BoardLogic(std::int32_t width, std::int32_t height, BoardServices services, GameState* gameState,
    IOrderMatcher* orderController, ResourceController* resourceController)
    : board_(width, height)
    , gameState_(gameState)
    , orderController_(orderController)
    , resourceController_(resourceController)
    , services_(std::move(services))
{
    const auto cells = static_cast<std::size_t>(board_.Width()) * board_.Height();
    onUpdate_.reserve(cells);
    onLockUpdate_.reserve(cells);
    // One delegate per cell, each on the heap. The tables are filled only here, so a reference
    // handed out by OnUpdate or OnLockUpdate stays valid as long as this object lives.
    for (std::size_t i = 0; i < cells; ++i) {
        onUpdate_.push_back(std::make_unique<ItemDelegate>());
        onLockUpdate_.push_back(std::make_unique<LockDelegate>());
    }
}

bool BoardLogic::CheckCell(Cell cell, std::string_view what) const
{
    if (board_.IsInside(cell))
        return true;
    engine::Log::Error(std::string(what) + ": cell (" + std::to_string(cell.x) + ", " + std::to_string(cell.y)
        + ") is off the " + std::to_string(board_.Width()) + "x" + std::to_string(board_.Height()) + " board; refused");
    return false;
}

const BoardLogic::ItemPtr& BoardLogic::Item(Cell cell) const
{
    if (!CheckCell(cell, "BoardLogic::Item"))
        return noItem;
    return board_.Item(cell);
}

bool BoardLogic::IsLocked(Cell cell) const
{
    // A cell off the board answers false, the same as an open one, so false alone does not prove
    // that the cell exists.
    return CheckCell(cell, "BoardLogic::IsLocked") && board_.IsLocked(cell);
}

std::optional<Cell> BoardLogic::TryGetItemCoordinates(const lumvale::Item& item) const
{
    return board_.TryGetItemCoordinates(&item);
}

void BoardLogic::ForEachItem(const std::function<void(const lumvale::Item&)>& visit) const
{
    for (std::int32_t y = 0; y < board_.Height(); ++y)
        for (std::int32_t x = 0; x < board_.Width(); ++x)
            if (const auto& item = board_.Item(x, y))
                visit(*item);
}

std::vector<Cell> BoardLogic::GetEmptyNeighborCells(Cell cell, std::int32_t range) const
{
    if (!CheckCell(cell, "BoardLogic::GetEmptyNeighborCells"))
        return {};
    return board_.GetEmptyNeighborCells(cell, range);
}

std::optional<Cell> BoardLogic::GetClosestFreeCell(Cell cell) const
{
    if (!CheckCell(cell, "BoardLogic::GetClosestFreeCell"))
        return std::nullopt;
    return board_.GetClosestFreeCell(cell);
}

std::vector<Cell> BoardLogic::GetFreeCells() const
{
    std::vector<Cell> cells;
    // On an empty, unlocked 2x2 board this gives (0, 0), (0, 1), (1, 0), (1, 1), whereas a walk
    // with rows outer would reach (1, 0) second.
    for (std::int32_t x = 0; x < board_.Width(); ++x)
        for (std::int32_t y = 0; y < board_.Height(); ++y)
            if (board_.IsEmptyAndUnlocked(x, y))
                cells.push_back(Cell { x, y });
    return cells;
}

std::int32_t BoardLogic::GetUnlockedCellCount() const
{
    // Looks at the lock flag only, so open cells that hold an item count too.
    return board_.Width() * board_.Height() - static_cast<std::int32_t>(board_.GetAllLockedCells().size());
}

std::vector<BoardLogic::ItemPtr> BoardLogic::GetAllItems() const
{
    // The list holds its own references, so a caller may change the board while walking it.
    std::vector<ItemPtr> items;
    for (std::int32_t x = 0; x < board_.Width(); ++x)
        for (std::int32_t y = 0; y < board_.Height(); ++y)
            if (const auto& item = board_.Item(x, y))
                items.push_back(item);
    return items;
}

std::optional<BoardLogic::AvailableItem> BoardLogic::GetFirstAvailableItem() const
{
    for (std::int32_t x = 0; x < board_.Width(); ++x) {
        for (std::int32_t y = 0; y < board_.Height(); ++y) {
            const auto& item = board_.Item(x, y);
            if (item && !item->IsImmovable() && !item->IsBubble() && !item->IsCollectable() && !item->IsGiftBag())
                return AvailableItem { item, Cell { x, y } };
        }
    }
    return std::nullopt;
}

std::int32_t BoardLogic::ProducersCount() const
{
    // Chests and gift bags count here but do not by themselves qualify for BoardProducers, so this
    // number can exceed the size of that list. The active test applies to all three kinds.
    return static_cast<std::int32_t>(board_
                                         .GetItemsByPredicate([](const lumvale::Item& item) {
                                             return (item.IsProducer() || item.IsChest() || item.IsGiftBag())
                                                 && item.IsActive();
                                         })
                                         .size());
}

std::vector<BoardLogic::ItemPtr> BoardLogic::BoardProducers() const
{
    return board_.GetItemsByPredicate([](const lumvale::Item& item) { return item.IsProducer() && item.IsActive(); });
}

bool BoardLogic::IsFullAndNothingToMerge() const
{
    if (HasEmptyValidSlot())
        return false;
    const auto mergeable = board_.GetItemsByPredicate([](const lumvale::Item& item) { return item.IsMergeable(); });
    // Pairs are tried in both directions, because CanMerge is asked of the moving item about its
    // target. An immovable item is skipped as the moving one but still serves as a target, so a
    // movable item that can merge into it makes the answer false.
    for (const auto& item : mergeable) {
        if (item->IsImmovable())
            continue;
        for (const auto& other : mergeable)
            if (other != item && item->CanMerge(*other))
                return false;
    }
    return true;
}

std::size_t BoardLogic::ListenerIndex(Cell cell) const
{
    if (!board_.IsInside(cell))
        throw std::out_of_range("No listeners for cell (" + std::to_string(cell.x) + ", " + std::to_string(cell.y)
            + "): it is off the board");
    // Rows outer, matching the order of the grid: on a board 7 wide, cell (2, 3) is 3 * 7 + 2 =
    // 23. The cast comes first so that the product is computed in size_t.
    return static_cast<std::size_t>(cell.y) * board_.Width() + cell.x;
}

BoardLogic::ItemDelegate& BoardLogic::OnUpdate(Cell cell)
{
    return *onUpdate_[ListenerIndex(cell)];
}

BoardLogic::LockDelegate& BoardLogic::OnLockUpdate(Cell cell)
{
    return *onLockUpdate_[ListenerIndex(cell)];
}

void BoardLogic::Set(Cell cell, ItemPtr item, const Cause* cause)
{
    if (!CheckCell(cell, "BoardLogic::Set"))
        return;
    // Grid and record are written before a listener runs, so listeners that read the board see the
    // new state. The parameter holds its own reference and keeps the item alive even if a listener
    // overwrites the cell. A null item empties the cell.
    board_.Item(cell, item);
    if (item)
        item->Data().LastKnownPos = cell;
    onUpdate_[ListenerIndex(cell)]->Invoke(item, cause);
    BoardUpdated.Invoke(cell, item, cause);
}

bool BoardLogic::SetLockState(std::int32_t x, std::int32_t y, bool locked)
{
    const Cell cell { x, y };
    if (!CheckCell(cell, "BoardLogic::SetLockState"))
        return false;
    const auto& item = board_.Item(cell);
    if (!locked && item && services_.itemRegistry) {
        // Read before the ability is removed further down: an item whose merge block ends with
        // this very call is recorded as a silhouette, not as unlocked.
        const bool silhouette = item->IsImmovable() || item->BlockMerge;
        services_.itemRegistry->DiscoverItems(
            silhouette ? ItemRegistry::DiscoveryLevel::Silhouette : ItemRegistry::DiscoveryLevel::Unlocked,
            { item->Id() });
    }
    if (board_.IsLocked(cell) == locked)
        return false;
    // Runs on a change in either direction, locking included, and before the event, so lock
    // listeners find the ability already removed.
    if (item && item->BlockMerge)
        item->RemoveAbility(ItemAbilityData::BlockMergeAbility);
    board_.SetLockState(x, y, locked);
    onLockUpdate_[ListenerIndex(cell)]->Invoke(locked);
    return true;
}

void BoardLogic::UnlockAdjacentSlots(Cell cell)
{
    const Cell neighbours[]
        = { { cell.x - 1, cell.y }, { cell.x, cell.y + 1 }, { cell.x + 1, cell.y }, { cell.x, cell.y - 1 } };
    std::int32_t opened = 0;
    // The inside test comes first because SetLockState logs an error for a position off the board.
    // For a merge in the corner (0, 0) only (0, 1) and (1, 0) get through. Neighbours that were
    // already open do not add to the count.
    for (const auto& neighbour : neighbours)
        if (board_.IsInside(neighbour) && SetLockState(neighbour.x, neighbour.y, false))
            ++opened;
    if (opened == 0)
        return;
    ApplyResult();
    if (services_.reports)
        services_.reports->LogUnlockGrid(opened);
}

bool BoardLogic::ExecuteCommand(ICommand& command, bool applyResult)
{
    command.Inject(services_);
    const bool result = command.Execute(*this);
    if (applyResult)
        ApplyResult();
    return result;
}

bool BoardLogic::UndoCommand(ICommand& command)
{
    const bool result = command.Undo(*this);
    ApplyResult();
    return result;
}

void BoardLogic::ApplyResult()
{
    // Only a mark: three commands in one frame re-match orders three times but lead to a single
    // save in LateTick.
    invalidated_ = true;
    if (orderController_)
        orderController_->Validate();
}

bool BoardLogic::ResolveTwoPositions(Cell source, Cell destination)
{
    if (!CheckCell(source, "BoardLogic::ResolveTwoPositions")
        || !CheckCell(destination, "BoardLogic::ResolveTwoPositions"))
        return false;
    if (source == destination)
        return false;
    // These refer to the grid's own slots and change as soon as a command writes the cells, so
    // they must not be read after one has run.
    const auto& first = board_.Item(source);
    const auto& second = board_.Item(destination);
    if (!first && !second)
        return false;
    if (!first || !second) {
        // With one side empty, the swap amounts to a move.
        SwapCommand move(source, destination, 0);
        return ExecuteCommand(move, true);
    }
    if (first->IsImmovable() || second->IsImmovable()) {
        // Asked before the merge runs, because a pair with an immovable item must not reach the
        // swap at the end: it either merges or snaps back.
        if (first->CanMerge(*second)) {
            MergeCommand merge(source, destination, 0);
            return ExecuteCommand(merge, true);
        }
        // Both views put their items back; nothing moves.
        const auto firstHeld = first;
        // Copies, because a listener may write to the cells during the first call and so change
        // what first and second refer to.
        const auto secondHeld = second;
        onUpdate_[ListenerIndex(source)]->Invoke(firstHeld, nullptr);
        onUpdate_[ListenerIndex(destination)]->Invoke(secondHeld, nullptr);
        Invalidate.Invoke();
        return false;
    }
    // A refused merge falls through to the swap. Both commands apply their result, so orders are
    // matched twice, but the board is still saved once.
    MergeCommand merge(source, destination, 0);
    if (ExecuteCommand(merge, true))
        return true;
    SwapCommand swap(source, destination, 0);
    return ExecuteCommand(swap, true);
}

bool BoardLogic::ResolvePosition(Cell cell)
{
    if (!CheckCell(cell, "BoardLogic::ResolvePosition"))
        return false;
    // Held: the tap may take the item off its cell.
    const auto item = board_.Item(cell);
    if (item && !item->IsImmovable() && !item->IsBubble())
        item->ProcessClick(cell);
    return false;
}

BoardLogic::SellResult BoardLogic::SellItem(std::optional<Cell> cell)
{
    if (!cell || !CheckCell(*cell, "BoardLogic::SellItem"))
        return {};
    if (!resourceController_) {
        engine::Log::Error("BoardLogic::SellItem: no resource controller; not sold");
        return {};
    }
    // Shared so that the caller can keep the command and hand it to UndoCommand later. It is
    // returned even when the sale was refused, with sold false.
    auto command = std::make_shared<SellCommand>(*cell, *resourceController_, 0);
    const bool sold = ExecuteCommand(*command, true);
    return SellResult { sold, std::move(command) };
}

void BoardLogic::CompleteOrderTask(const std::shared_ptr<IBoardOrderTask>& orderTask)
{
    if (!orderTask) {
        engine::Log::Error("BoardLogic::CompleteOrderTask: no order task");
        return;
    }
    // The whole list is worked out before the first flight, so taking one item off cannot change
    // which cells the later units use.
    for (const auto& cell : OrderTaskCells(*orderTask)) {
        if (!cell) {
            orderTask->SetBoardItemFlightComplete();
            continue;
        }
        auto command = std::make_shared<FlyToOrderRibbonCommand>(*cell, orderTask, 0);
        ExecuteCommand(*command, true);
    }
}

std::vector<std::optional<Cell>> BoardLogic::OrderTaskCells(const IBoardOrderTask& orderTask) const
{
    std::vector<std::optional<Cell>> cells;
    std::vector<const lumvale::Item*> taken;
    for (const auto& required : orderTask.RequiredItems()) {
        for (std::int32_t unit = 0; unit < required.Quantity; ++unit) {
            // Items already picked are skipped by address, so equal units get different cells.
            // With a quantity of 3 and matching items at (1, 0) and (4, 2), the units get (1, 0),
            // (4, 2) and nothing.
            const auto cell = board_.GetItemPosByPredicate([&](const lumvale::Item& item) {
                return item.Id() == required.Id && !item.IsImmovable() && !item.IsBubble()
                    && std::find(taken.begin(), taken.end(), &item) == taken.end();
            });
            if (cell)
                taken.push_back(board_.Item(*cell).get());
            cells.push_back(cell);
        }
    }
    return cells;
}

void BoardLogic::RefreshAllProducers()
{
    // Writes into the items' live records, so the next save carries the zeroed charges. An item
    // without the ability record is passed over.
    for (const auto& item :
        board_.GetItemsByPredicate([](const lumvale::Item& item) { return item.IsActiveProducer(); }))
        if (auto* record = item->Data().GetAbility<ItemActiveProducerAbilityData>())
            record->SpentCharges = 0;
    ApplyResult();
}

void BoardLogic::LateTick()
{
    if (!invalidated_)
        return;
    // Reports the cells that are not free: 63 cells with 12 free give 51.
    if (services_.reports)
        services_.reports->SetAttribute("grid_cells_full", board_.Width() * board_.Height() - board_.FreeCellCount());
    // Cleared before the save and the event, so a change made by an Invalidate listener sets it
    // again and is saved on the next tick. Clearing it afterwards would lose that change.
    invalidated_ = false;
    if (gameState_)
        gameState_->Save();
    Invalidate.Invoke();
}

bool BoardLogic::SaveNow()
{
    // Leaves the changed mark alone, so a pending LateTick still saves again and raises
    // Invalidate.
    return gameState_ && gameState_->Save();
}

void BoardLogic::DebugButtonMergeAll()
{
    // Without a catalog no item qualifies, and the tool does nothing.
    auto hasTarget = [this](const lumvale::Item& item) {
        const auto* config = services_.catalog ? services_.catalog->FindItemConfig(item.Id()) : nullptr;
        return config && config->MergeInto.has_value();
    };
    // Groups in order of first appearance, rows outer.
    std::vector<std::pair<std::string, std::int32_t>> counts;
    for (const auto& item : board_.GetItemsByPredicate(hasTarget)) {
        auto group
            = std::find_if(counts.begin(), counts.end(), [&](const auto& entry) { return entry.first == item->Id(); });
        if (group == counts.end())
            counts.emplace_back(item->Id(), 1);
        else
            ++group->second;
    }
    // The counts date from before the first merge, so items created on the way add no rounds. Five
    // equal items give 5 / 2 = 2 merges and leave one over.
    for (const auto& [id, count] : counts) {
        for (std::int32_t pair = 0; pair < count / 2; ++pair) {
            // Searched again for each pair, since the previous merge changed the board.
            const auto same = board_.GetItemsByPredicate(
                [&, &itemId = id](const lumvale::Item& item) { return item.Id() == itemId && hasTarget(item); });
            if (same.size() < 2)
                break;
            // Both lookups find a cell, because the items were read from the board just above and
            // nothing has changed it since.
            MergeCommand merge(
                *board_.TryGetItemCoordinates(same[0].get()), *board_.TryGetItemCoordinates(same[1].get()), 0);
            ExecuteCommand(merge, true);
        }
    }
}

} // namespace lumvale
