// A new player's board in the composed game: the built-in starting grid, cell by cell.
#include "ComposedGameFixture.h"

namespace {

using namespace gametest;

using BuiltInBoardIntegrationTest = ComposedGameFixture;

// Compares each entry of the starting grid with the loaded board, then the totals, so that an
// entry lost in loading shows up with its cell.
TEST_F(BuiltInBoardIntegrationTest, ANewPlayersBoardIsTheStartingGridWithNothingSkipped)
{
    auto& game = LoadGame();
    const auto& grid = game.ConfigLoads().ActualStartingGrid();
    const auto& board = game.Board();
    ASSERT_EQ(grid.size(), 63u);

    std::size_t placed = 0;
    std::size_t locked = 0;
    bool openTapProducer = false;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        const auto& config = grid[i];
        // The grid is stored row by row, seven cells to a row: index 16 is column 2, row 2.
        const Cell cell { static_cast<std::int32_t>(i % 7), static_cast<std::int32_t>(i / 7) };
        SCOPED_TRACE("cell (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")");
        EXPECT_EQ(board.IsLocked(cell), config.CellLocked);
        locked += config.CellLocked;
        // An entry without an item must leave its cell empty, and it is skipped before the
        // catalogue lookup and the count.
        if (config.ItemId.empty()) {
            EXPECT_FALSE(board.Item(cell));
            continue;
        }
        ++placed;
        ASSERT_TRUE(board.Item(cell));
        EXPECT_EQ(board.Item(cell)->Id(), config.ItemId);
        const auto& item = game.Catalog().GetItemConfig(config.ItemId);
        // Only a producer with neither its cell nor itself locked counts as something to tap.
        openTapProducer = openTapProducer || (!config.CellLocked && !config.ItemLocked && item.ActiveProducer);
    }
    EXPECT_EQ(board.GetAllItems().size(), placed);
    EXPECT_GT(locked, 0u);
    EXPECT_LT(locked, 63u);
    EXPECT_TRUE(openTapProducer) << "a new player has nothing to tap";
    EXPECT_GT(board.GetBoard().FreeCellCount(), 0);
}

} // namespace
