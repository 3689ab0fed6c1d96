/*
 * Tests how the board service decides what a drag does and what follows from it: moves, swaps,
 * merges, refusals, opened locks, discovery, updates to listeners and the save. The tests lay out
 * cells with Place or directly on the board, act through BoardLogic, and compare the cells, the
 * updates heard and the recorded reports. A change only marks the board, so RunFrame has to be
 * called before the saved keys show it. The queries are checked on layouts where another search
 * order or rule would give a different answer.
 */
#include "BoardLogicFixture.h"
#include "board/CreateItemCommand.h"
#include "board/MergeCommand.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace lumvale;
using boardtest::BoardWorld;

namespace {

// What a cell's view hears: the item's id (or "-") and the kind of cause.
std::string Heard(const BoardLogic::ItemPtr& item, const Item::Event* cause)
{
    // A null cause gives none, and a type not listed gives other. A swap adds just the x it came
    // from, which is enough for a drag along one row.
    std::string kind = "none";
    if (dynamic_cast<const Item::MovedBySwap*>(cause))
        kind = "swap from " + std::to_string(static_cast<const Item::MovedBySwap*>(cause)->PreviousCoordinates.x);
    else if (dynamic_cast<const Item::SpawnedFromDroppedOntoBoard*>(cause))
        kind = "dropped";
    else if (dynamic_cast<const Item::DestroyedByMerge*>(cause))
        kind = "merged away";
    else if (dynamic_cast<const Item::SpawnedFromMerge*>(cause))
        kind = "from merge";
    else if (cause)
        kind = "other";
    return (item ? item->Id() : std::string("-")) + " " + kind;
}

// Members are destroyed in reverse order, so the subscriptions go before the list they write to
// and the board they listen to.
class BoardLogicTest : public ::testing::Test {
protected:
    void Listen(Cell cell)
    {
        // The listened cells share one list, so a test can check the order between them. The cell
        // is captured by value because the parameter is gone when an update arrives.
        subscriptions.push_back(world.boardLogic.OnUpdate(cell).Subscribe(
            [this, cell](const BoardLogic::ItemPtr& item, const Item::Event* cause) {
                heard.push_back(std::to_string(cell.x) + "," + std::to_string(cell.y) + ": " + Heard(item, cause));
            }));
    }

    BoardWorld world;
    std::vector<std::string> heard;
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(BoardLogicTest, DragOntoAnEmptyCellMovesTheItemAndTheMoveIsSavedOnTheLateTick)
{
    auto flower = world.Place("flower_1", { 0, 0 });
    Listen({ 0, 0 });
    Listen({ 1, 0 });
    ASSERT_TRUE(world.boardLogic.ResolveTwoPositions({ 0, 0 }, { 1, 0 }));

    // A move to an empty cell is a swap with nothing: the source hears first, getting an empty
    // item that came from x = 1, and then the target hears the flower.
    EXPECT_EQ(heard, (std::vector<std::string> { "0,0: - swap from 1", "1,0: flower_1 dropped" }));
    EXPECT_EQ(world.boardLogic.TryGetItemCoordinates(*flower), (Cell { 1, 0 }));
    EXPECT_EQ(flower->Data().LastKnownPos, (Cell { 1, 0 }));
    EXPECT_EQ(world.orders.validations, 1);
    EXPECT_FALSE(world.cloud.keys.contains("board"));

    world.RunFrame();
    ASSERT_TRUE(world.cloud.keys.contains("board"));
    // The index counts along the row and an empty cell is stored as null, so (1, 0) is items[1]
    // and the emptied (0, 0) is items[0].
    EXPECT_EQ(world.cloud.keys["board"]["items"][1]["Id"], "flower_1");
    EXPECT_TRUE(world.cloud.keys["board"]["items"][0].is_null());
}

// Equal items merge even when both are immovable, while a different immovable target refuses the
// drag. In the block_merge case the ids look unchanged because equal items changed places, so the
// true result is what tells it from a refusal.
TEST_F(BoardLogicTest, DragsMergeEqualItemsSwapDifferentOnesAndSnapBackFromImmovableOnes)
{
    struct Case {
        const char* name;
        std::vector<std::string> sourceAbilities;
        const char* target;
        std::vector<std::string> targetAbilities;
        bool resolved;
        const char* sourceAfter;
        const char* targetAfter;
    } cases[] = {
        { "equal items merge", {}, "flower_1", {}, true, "-", "flower_2" },
        { "different items swap", {}, "stone_1", {}, true, "stone_1", "flower_1" },
        { "equal immovable items merge", { "immovable" }, "flower_1", { "immovable" }, true, "-", "flower_2" },
        { "onto a different immovable item nothing moves", {}, "stone_1", { "immovable" }, false, "flower_1",
            "stone_1" },
        { "merge-blocked equal items swap", { "block_merge" }, "flower_1", {}, true, "flower_1", "flower_1" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Hides the fixture's world, so each case starts on an empty board.
        BoardWorld world;
        world.Place("flower_1", { 2, 2 }, c.sourceAbilities);
        world.Place(c.target, { 3, 2 }, c.targetAbilities);
        int invalidated = 0;
        auto counting = world.boardLogic.Invalidate.Subscribe([&] { ++invalidated; });
        std::vector<std::string> targetHeard;
        auto listening = world.boardLogic.OnUpdate({ 3, 2 }).Subscribe(
            [&](const BoardLogic::ItemPtr& item, const Item::Event* cause) {
                targetHeard.push_back(Heard(item, cause));
            });

        EXPECT_EQ(world.boardLogic.ResolveTwoPositions({ 2, 2 }, { 3, 2 }), c.resolved);
        EXPECT_EQ(world.IdAt({ 2, 2 }), c.sourceAfter);
        EXPECT_EQ(world.IdAt({ 3, 2 }), c.targetAfter);
        if (!c.resolved) {
            // A refused drag sends the target cell its own item again with no cause and raises
            // Invalidate once, which lets a view redraw, but the board is not marked for saving.
            EXPECT_EQ(targetHeard, (std::vector<std::string> { "stone_1 none" }));
            EXPECT_EQ(invalidated, 1);
            EXPECT_FALSE(world.boardLogic.IsInvalidated());
        }
    }
}

// The board is 7 by 9, so x ends at 6 and y at 8. The six calls that name a cell outside it log
// one error each; dropping an item on itself or dragging from an empty cell is refused without
// one.
TEST_F(BoardLogicTest, ADragThatCannotActChangesNothing)
{
    world.Place("flower_1", { 2, 2 });
    testsupport::LogCapture capture;
    EXPECT_FALSE(world.boardLogic.ResolveTwoPositions({ 2, 2 }, { 2, 2 }));
    EXPECT_FALSE(world.boardLogic.ResolveTwoPositions({ 4, 4 }, { 5, 5 }));
    // Positions off the board, as a touch outside it would give.
    EXPECT_FALSE(world.boardLogic.ResolveTwoPositions({ 2, 2 }, { 7, 2 }));
    EXPECT_FALSE(world.boardLogic.ResolveTwoPositions({ -1, 0 }, { 2, 2 }));
    EXPECT_FALSE(world.boardLogic.ResolvePosition({ 3, 9 }));
    EXPECT_FALSE(world.boardLogic.SellItem(Cell { 10, 10 }).command);
    EXPECT_FALSE(world.boardLogic.SetLockState(0, 20, true));
    CreateItemCommand create(Cell { 7, 0 }, world.Record("flower_1"), std::make_shared<Item::SpawnedFromDebugShop>());
    EXPECT_FALSE(world.boardLogic.ExecuteCommand(create, false));

    EXPECT_EQ(world.IdAt({ 2, 2 }), "flower_1");
    EXPECT_EQ(world.boardLogic.GetAllItems().size(), 1u);
    EXPECT_FALSE(world.boardLogic.IsInvalidated());
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 6);
}

// The failure must come before the inputs are lost. Pointers are compared, so the very same items
// have to stay, not just equal ones.
TEST_F(BoardLogicTest, AMergeThatCannotMakeItsResultLeavesBothItemsInPlace)
{
    // Items the current catalogue no longer knows, as an old save could hold.
    ItemData retired;
    retired.Id = "retired_item";
    auto first = world.factory.Create(retired);
    auto second = world.factory.Create(retired);
    world.boardLogic.GetBoard().Item({ 0, 0 }, first);
    world.boardLogic.GetBoard().Item({ 1, 0 }, second);

    testsupport::LogCapture capture;
    MergeCommand merge({ 0, 0 }, { 1, 0 });
    EXPECT_FALSE(world.boardLogic.ExecuteCommand(merge, true));
    EXPECT_EQ(world.boardLogic.Item({ 0, 0 }), first);
    EXPECT_EQ(world.boardLogic.Item({ 1, 0 }), second);
    EXPECT_TRUE(capture.Contains("retired_item"));
}

// Three drags lead to one write of each key, and the second frame adds none because nothing
// changed after the first. Two cells are full: the merged flower, moved on to (2, 0), and the
// stone.
TEST_F(BoardLogicTest, ManyChangesInOneFrameCostOneSaveOfBothKeys)
{
    int invalidated = 0;
    auto counting = world.boardLogic.Invalidate.Subscribe([&] { ++invalidated; });
    world.Place("flower_1", { 0, 0 });
    world.Place("flower_1", { 1, 0 });
    world.Place("stone_1", { 5, 5 });
    EXPECT_TRUE(world.boardLogic.ResolveTwoPositions({ 0, 0 }, { 1, 0 }));
    EXPECT_TRUE(world.boardLogic.ResolveTwoPositions({ 5, 5 }, { 6, 6 }));
    EXPECT_TRUE(world.boardLogic.ResolveTwoPositions({ 1, 0 }, { 2, 0 }));
    world.RunFrame();
    world.RunFrame();

    EXPECT_EQ(world.cloud.writes["board"], 1);
    EXPECT_EQ(world.cloud.writes["inventory"], 1);
    EXPECT_EQ(invalidated, 1);
    EXPECT_EQ(world.reports.attributes["grid_cells_full"], 2);
    EXPECT_EQ(world.cloud.keys["board"]["items"][2]["Id"], "flower_2");

    world.boardLogic.ResolveTwoPositions({ 2, 0 }, { 3, 0 });
    world.RunFrame();
    EXPECT_EQ(world.cloud.writes["board"], 2);
}

// Locking a locked cell returns false, tells no listener and discovers nothing. Opening it
// discovers the stone and lifts its merge block but leaves it immovable.
TEST_F(BoardLogicTest, LockChangesDiscoverOpenedItemsAndDropTheirMergeBlock)
{
    auto stone = world.Place("stone_1", { 3, 3 }, { "immovable", "block_merge" });
    world.boardLogic.GetBoard().SetLockState(3, 3, true);
    std::vector<bool> lockHeard;
    auto listening
        = world.boardLogic.OnLockUpdate({ 3, 3 }).Subscribe([&](bool locked) { lockHeard.push_back(locked); });

    EXPECT_FALSE(world.boardLogic.SetLockState(3, 3, true));
    EXPECT_EQ(world.registry.GetDiscoveryLevel("stone_1"), 0);
    EXPECT_TRUE(world.boardLogic.SetLockState(3, 3, false));
    EXPECT_EQ(world.registry.GetDiscoveryLevel("stone_1"), 1);
    EXPECT_FALSE(stone->BlockMerge);
    EXPECT_TRUE(stone->IsImmovable());
    EXPECT_EQ(lockHeard, std::vector<bool> { false });

    // An unlock of an open cell changes nothing but still records the item as discovered.
    auto flower = world.Place("flower_1", { 0, 0 }, { "block_merge" });
    EXPECT_FALSE(world.boardLogic.SetLockState(0, 0, false));
    EXPECT_EQ(world.registry.GetDiscoveryLevel("flower_1"), 1);
    EXPECT_TRUE(flower->BlockMerge);
}

// The result lies in the corner (0, 0), so just two neighbours exist: (1, 0) and (0, 1) open,
// while the diagonal (1, 1) stays locked. One report line carries the count, 2.
TEST_F(BoardLogicTest, AMergeOpensTheFourCellsBesideIt)
{
    for (Cell cell : { Cell { 1, 0 }, Cell { 0, 1 }, Cell { 1, 1 } })
        world.boardLogic.GetBoard().SetLockState(cell.x, cell.y, true);
    world.Place("stone_1", { 1, 0 }, { "immovable", "block_merge" });
    world.Place("flower_1", { 2, 2 });
    world.Place("flower_1", { 0, 0 });

    EXPECT_TRUE(world.boardLogic.ResolveTwoPositions({ 2, 2 }, { 0, 0 }));
    EXPECT_FALSE(world.boardLogic.IsLocked({ 1, 0 }));
    EXPECT_FALSE(world.boardLogic.IsLocked({ 0, 1 }));
    EXPECT_TRUE(world.boardLogic.IsLocked({ 1, 1 }));
    EXPECT_EQ(world.reports.lines, std::vector<std::string> { "Unlock_Grid 2" });
    EXPECT_EQ(world.registry.GetDiscoveryLevel("stone_1"), 1);
    EXPECT_EQ(world.reports.merges, 1);

    // A corner merge with nothing locked beside it reports nothing.
    world.reports.lines.clear();
    world.Place("flower_1", { 6, 8 });
    world.Place("flower_1", { 5, 5 });
    EXPECT_TRUE(world.boardLogic.ResolveTwoPositions({ 5, 5 }, { 6, 8 }));
    EXPECT_TRUE(world.reports.lines.empty());
}

// A pair counts when at least one of its items is movable. Two immovable stones leave the board
// stuck, although ResolveTwoPositions does merge equal immovable items; making one of them movable
// is enough to change the answer. A cleared cell means the board is not full.
TEST_F(BoardLogicTest, TheFullBoardCheckLooksForAMovableMergeablePair)
{
    world.FillExcept({ { 0, 0 }, { 1, 0 } });
    world.Place("stone_1", { 0, 0 }, { "immovable" });
    world.Place("stone_1", { 1, 0 }, { "immovable" });
    EXPECT_TRUE(world.boardLogic.IsFullAndNothingToMerge());

    world.boardLogic.GetBoard().Item({ 1, 0 }, nullptr);
    EXPECT_FALSE(world.boardLogic.IsFullAndNothingToMerge());
    world.Place("stone_1", { 1, 0 });
    EXPECT_FALSE(world.boardLogic.IsFullAndNothingToMerge());
}

// Of 63 cells 2 are locked, leaving 61, and 4 items bring the free ones to 57. The order goes down
// the columns: (0, 1) comes before (2, 0), and the flower at (1, 3) before the tree at (2, 1).
// Immovable and bubbled items are passed over as available, and the bubbled tree is not counted as
// a producer.
TEST_F(BoardLogicTest, QueriesWalkTheBoardInTheirOwnOrder)
{
    world.boardLogic.GetBoard().SetLockState(0, 0, true);
    world.boardLogic.GetBoard().SetLockState(3, 0, true);
    auto tree = world.Place("tree_1", { 2, 1 });
    world.Place("tree_1", { 0, 2 }, { "bubble" });
    world.Place("flower_1", { 1, 0 }, { "immovable" });
    auto flower = world.Place("flower_1", { 1, 3 });

    EXPECT_EQ(world.boardLogic.GetUnlockedCellCount(), 61);
    EXPECT_EQ(world.boardLogic.GetFreeCells().front(), (Cell { 0, 1 }));
    EXPECT_EQ(world.boardLogic.GetFreeCells().size(), 57u);
    const auto available = world.boardLogic.GetFirstAvailableItem();
    ASSERT_TRUE(available);
    EXPECT_EQ(available->item, flower);
    EXPECT_EQ(available->cell, (Cell { 1, 3 }));
    EXPECT_EQ(world.boardLogic.ProducersCount(), 1);
    EXPECT_EQ(world.boardLogic.BoardProducers(), std::vector<BoardLogic::ItemPtr> { tree });
}

// Five flowers give two pairs, with the results at (1, 0) and (3, 0), and the fifth stays as it
// was. The two new flower_2 are not merged with each other in the same call.
TEST_F(BoardLogicTest, DebugMergeAllMergesEveryPairOfEqualItems)
{
    for (Cell cell : { Cell { 0, 0 }, Cell { 1, 0 }, Cell { 2, 0 }, Cell { 3, 0 }, Cell { 4, 0 } })
        world.Place("flower_1", cell);
    world.Place("stone_1", { 0, 4 });
    world.boardLogic.DebugButtonMergeAll();
    EXPECT_EQ(world.IdAt({ 1, 0 }), "flower_2");
    EXPECT_EQ(world.IdAt({ 3, 0 }), "flower_2");
    EXPECT_EQ(world.IdAt({ 4, 0 }), "flower_1");
    EXPECT_EQ(world.IdAt({ 0, 4 }), "stone_1");
}

} // namespace
