/*
 * Checks the board's searches, scans, item lookup and saved form. The search tests draw a grid as
 * text, ask the board for cells and compare the answer as text again, so order counts as much as
 * content. Items are looked up by object identity, not by id, which the move test relies on. In
 * the saved lists of a board 7 wide, a cell stands at x + y * 7.
 */
#include "board/Board.h"
#include "board/Item.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace lumvale;

namespace {

// Grids drawn as text, row 0 on top: '.' free, '#' occupied, 'L' locked and empty, 'X' locked and occupied.
class BoardGrid {
public:
    // The first row sets the width and the others are read up to it, so they must be at least as
    // long. No rows give a board of 0 by 0.
    explicit BoardGrid(const std::vector<std::string>& rows)
        : board(static_cast<std::int32_t>(rows.empty() ? 0 : rows[0].size()), static_cast<std::int32_t>(rows.size()))
    {
        for (std::int32_t y = 0; y < board.Height(); ++y) {
            for (std::int32_t x = 0; x < board.Width(); ++x) {
                const char mark = rows[y][x];
                if (mark == '#' || mark == 'X')
                    board.Item({ x, y }, Make("flower_1"));
                if (mark == 'L' || mark == 'X')
                    board.SetLockState(x, y, true);
            }
        }
    }

    // Makes a new object on each call, so two items with one id remain distinct to the board.
    std::shared_ptr<Item> Make(const std::string& id)
    {
        ItemData data;
        data.Id = id;
        return factory.Create(std::move(data));
    }

    Item::Factory factory { ItemServices {} };
    Board board;
};

std::string Text(const std::vector<Cell>& cells)
{
    std::string text;
    for (const auto& cell : cells)
        text += "(" + std::to_string(cell.x) + "," + std::to_string(cell.y) + ")";
    return text;
}

std::string Text(const std::optional<Cell>& cell)
{
    return cell ? Text(std::vector<Cell> { *cell }) : "none";
}

// A ring holds the cells exactly range steps from the centre, a diagonal counting as one step, so
// range 0 gives nothing, not the centre. Cells off the board drop out without disturbing the
// order: around (0, 0) the eight shrink to three. At range 3 around (2, 2) each ring cell has a
// coordinate of -1 or 5, outside the 5 by 5 grid.
TEST(BoardTest, NeighbourRingsGoFromTheUpperLeftCornerClockwiseAndStayOnTheBoard)
{
    BoardGrid grid({ ".....", ".....", ".....", ".....", "....." });
    struct Case {
        Cell centre;
        std::int32_t range;
        const char* ring;
    } cases[] = {
        { { 2, 2 }, 1, "(1,1)(2,1)(3,1)(3,2)(3,3)(2,3)(1,3)(1,2)" },
        { { 0, 0 }, 1, "(1,0)(1,1)(0,1)" },
        { { 4, 4 }, 1, "(3,3)(4,3)(3,4)" },
        { { 2, 2 }, 2, "(0,0)(1,0)(2,0)(3,0)(4,0)(4,1)(4,2)(4,3)(4,4)(3,4)(2,4)(1,4)(0,4)(0,3)(0,2)(0,1)" },
        { { 0, 2 }, 2, "(0,0)(1,0)(2,0)(2,1)(2,2)(2,3)(2,4)(1,4)(0,4)" },
        { { 2, 2 }, 3, "" },
        { { 2, 2 }, 0, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(grid.board.GetNeighborCells(c.centre, c.range)), c.ring)
            << "around " << Text(std::vector<Cell> { c.centre }) << " at " << c.range;
}

// Here the range is a limit, not a distance: rings are tried outwards from 1 and the first with a
// free cell gives its free cells, so ranges 1 and 3 answer alike in the first two cases. From (0,
// 2) on the 3 by 3 board, range 5 is cut to 2, and that ring reaches (1,0) and (2,0).
TEST(BoardTest, EmptyNeighbourSearchTakesTheNearestRingWithAFreeCell)
{
    struct Case {
        std::vector<std::string> rows;
        Cell centre;
        std::int32_t range;
        const char* cells;
    } cases[] = {
        // Locked empty cells are empty but not free.
        { { "#L#..", "L#.#.", "##.#.", ".....", "....." }, { 1, 1 }, 1, "(2,1)(2,2)" },
        { { "#L#..", "L#.#.", "##.#.", ".....", "....." }, { 1, 1 }, 3, "(2,1)(2,2)" },
        // The first ring is full: the second ring's free cells.
        { { ".###.", ".###.", ".###.", ".....", "....." }, { 2, 1 }, 2,
            "(4,0)(4,1)(4,2)(4,3)(3,3)(2,3)(1,3)(0,3)(0,2)(0,1)(0,0)" },
        { { ".###.", ".###.", ".###.", ".....", "....." }, { 2, 1 }, 1, "" },
        // A corner looks only at its three cells on the board.
        { { "#L...", "##...", "....." }, { 0, 0 }, 1, "" },
        // The search never goes past the board's larger side less one.
        { { "#..", "###", "###" }, { 0, 2 }, 5, "(1,0)(2,0)" },
        { { "###", "###", "###" }, { 1, 1 }, 5, "" },
    };
    for (const auto& c : cases) {
        BoardGrid grid(c.rows);
        EXPECT_EQ(Text(grid.board.GetEmptyNeighborCells(c.centre, c.range)), c.cells)
            << c.rows[0] << " around " << Text(std::vector<Cell> { c.centre });
    }
    // The one free cell is the centre: it counts for (0, 0) but not for itself.
    BoardGrid ring({ "###", "#.#", "###" });
    EXPECT_TRUE(ring.board.IsThereAtLeastOneEmptyNeighbourCell({ 0, 0 }, 1));
    EXPECT_FALSE(ring.board.IsThereAtLeastOneEmptyNeighbourCell({ 1, 1 }, 1));
}

// Where a grid leaves two cells free, the answer shows which step comes first: in the third case
// (2,1) and (3,2) are both free and the one above wins.
TEST(BoardTest, ClosestFreeCellTriesTheCellThenItsUpperLeftDiagonalThenASpiral)
{
    struct Case {
        std::vector<std::string> rows;
        Cell from;
        const char* found;
    } cases[] = {
        { { ".....", ".....", "....." }, { 2, 1 }, "(2,1)" },
        // The diagonal wins over the cell straight above.
        { { ".....", "..#..", "....." }, { 2, 1 }, "(1,0)" },
        // The spiral starts above, then goes clockwise round the eight neighbours.
        { { "#####", "##.##", "###.#", "#####" }, { 2, 2 }, "(2,1)" },
        { { "#####", "###.#", "#####", "#####" }, { 2, 2 }, "(3,1)" },
        { { "#####", "#####", "###.#", "#####" }, { 2, 2 }, "(3,2)" },
        { { "#####", "#####", "#####", "##.##" }, { 2, 2 }, "(2,3)" },
        { { "#####", "#####", "#####", "#.#.#" }, { 2, 2 }, "(3,3)" },
        // Then the next ring, from the cell left of the top-left corner upwards.
        { { "#.###", "#####", "#####", "#####", "#####" }, { 2, 2 }, "(1,0)" },
        { { "#####", "#####", "#####", "#####", "####." }, { 2, 2 }, "(4,4)" },
        // Locked empty cells are skipped; positions off the board count as steps.
        { { "LLL", "LX#", "##." }, { 1, 1 }, "(2,2)" },
        { { "#.#", "###", "###" }, { 2, 2 }, "(1,0)" },
        { { "###", "#X#", "###" }, { 1, 1 }, "none" },
    };
    for (const auto& c : cases) {
        BoardGrid grid(c.rows);
        EXPECT_EQ(Text(grid.board.GetClosestFreeCell(c.from)), c.found) << c.rows[0] << "/" << c.rows[1];
    }
    // With no cells at all the search must end without an answer, and without throwing, though (0,
    // 0) is off this board.
    Board empty(0, 0);
    EXPECT_FALSE(empty.GetClosestFreeCell({ 0, 0 }));
}

TEST(BoardTest, ScansGoRowsOuterExceptTheLockedCellsWhichGoColumnsOuter)
{
    BoardGrid grid(
        { "L..#...", ".L.....", ".......", ".......", ".......", "L......", ".......", ".......", "......." });
    grid.board.Item({ 0, 1 }, grid.Make("flower_2"));
    grid.board.SetLockState(1, 0, true);

    // (0,0) and (1,0) are locked, so the first free slot is (2,0). Rows outer, the locked cells
    // would read (0,0)(1,0)(1,1)(0,5) instead.
    EXPECT_EQ(Text(grid.board.TryGetFirstEmptySlot()), "(2,0)");
    EXPECT_EQ(Text(grid.board.GetAllLockedCells()), "(0,0)(0,5)(1,0)(1,1)");
    const auto items = grid.board.GetItemsByPredicate([](const Item&) { return true; });
    ASSERT_EQ(items.size(), 2u);
    // flower_1 at (3, 0) comes before flower_2 at (0, 1); columns outer would turn them round.
    EXPECT_EQ(items[0]->Id(), "flower_1");
    EXPECT_EQ(items[1]->Id(), "flower_2");
    EXPECT_TRUE(grid.board.GetItemsByPredicate(nullptr).empty());
    EXPECT_EQ(
        Text(grid.board.GetItemPosByPredicate([](const Item& item) { return item.Id() == "flower_2"; })), "(0,1)");
}

TEST(BoardTest, KnowsEachItemsCellThroughMovesSwapsAndRemovals)
{
    BoardGrid grid({ "...", "...", "..." });
    auto first = grid.Make("flower_1");
    auto second = grid.Make("flower_2");
    grid.board.Item({ 0, 0 }, first);
    grid.board.Item({ 2, 2 }, second);
    // A swap as the command writes it: the source first, so for a moment one item stands twice.
    grid.board.Item({ 0, 0 }, second);
    EXPECT_EQ(Text(grid.board.TryGetItemCoordinates(second.get())), "(0,0)");
    // Overwriting (2, 2), where second still stands, must not lose its other cell (0, 0).
    grid.board.Item({ 2, 2 }, first);
    EXPECT_EQ(Text(grid.board.TryGetItemCoordinates(first.get())), "(2,2)");
    EXPECT_EQ(Text(grid.board.TryGetItemCoordinates(second.get())), "(0,0)");

    // The same object in two cells answers the first, rows outer, and the other once that one goes.
    grid.board.Item({ 1, 2 }, second);
    grid.board.Item({ 0, 0 }, nullptr);
    EXPECT_EQ(Text(grid.board.TryGetItemCoordinates(second.get())), "(1,2)");
    grid.board.Item({ 1, 2 }, nullptr);
    // The local pointers keep both items alive after removal, so looking them up by address stays
    // valid.
    EXPECT_FALSE(grid.board.TryGetItemCoordinates(second.get()));
    EXPECT_FALSE(grid.board.Contains(*second));
    EXPECT_TRUE(grid.board.Contains(*first));
    EXPECT_FALSE(grid.board.TryGetItemCoordinates(nullptr));
}

TEST(BoardTest, SavedFormListsEveryCellRowsOuterWithTheItemsLiveRecords)
{
    Board board(7, 9);
    EXPECT_EQ(board.GetData().Items, std::vector<std::shared_ptr<const ItemData>>(63));
    EXPECT_EQ(board.GetData().LockStates, std::vector<bool>(63, false));

    Item::Factory factory { ItemServices {} };
    ItemData data;
    data.Id = "flower_1";
    auto item = factory.Create(std::move(data));
    board.Item({ 2, 3 }, item);
    board.SetLockState(2, 3, true);
    const auto saved = board.GetData();
    ASSERT_EQ(saved.Items.size(), 63u);
    // Cell (2, 3) is entry 2 + 3 * 7 = 23. The address is compared, not the content: the saved
    // form points at the item's own record, so later changes to that record show through it.
    EXPECT_EQ(saved.Items[23].get(), &item->Data());
    EXPECT_TRUE(saved.LockStates[23]);
    EXPECT_EQ(std::count(saved.LockStates.begin(), saved.LockStates.end(), true), 1);
}

TEST(BoardTest, CellsOffTheBoardThrow)
{
    Board board(7, 9);
    // 7 + 0 * 7 is 7, the place of cell (0, 1), so a check of the flat index alone would let this
    // through; x and y each need their own.
    EXPECT_THROW(board.Item({ 7, 0 }), std::out_of_range);
    EXPECT_THROW(board.SetLockState(0, -1, true), std::out_of_range);
    EXPECT_THROW(board.IsLocked({ 0, 9 }), std::out_of_range);
}

} // namespace
