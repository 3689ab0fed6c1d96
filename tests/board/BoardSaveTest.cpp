/*
 * Saves and loads the board and inventory through in-memory cloud keys and compares the result
 * with what went in. Reloaded loads a fresh world from a set of keys, either written by another
 * world's frame or built by hand with damage in them. The starting-grid test skips the keys and
 * fills the board from a configuration. Lists of cells run rows outer on a board 7 wide and 9
 * high.
 */
#include "BoardLogicFixture.h"
#include "board/CreateItemCommand.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace lumvale;
using boardtest::BoardWorld;

namespace {

using Keys = std::map<std::string, nlohmann::json>;

// A world whose cloud folder holds the given keys, loaded as the start-up does.
struct Reloaded {
    // The member initializer builds the world before this body runs, and the keys must be in place
    // before Load. Its answer is kept because the world is worth checking after a false one too.
    explicit Reloaded(const Keys& keys)
    {
        world->cloud.keys = keys;
        loaded = world->gameState.Load();
    }
    std::unique_ptr<BoardWorld> world = std::make_unique<BoardWorld>();
    bool loaded = false;
};

void Create(BoardWorld& world, Cell cell, ItemData record)
{
    CreateItemCommand create(cell, std::move(record), std::make_shared<Item::SpawnedFromScreenLoaded>());
    ASSERT_TRUE(world.boardLogic.ExecuteCommand(create, true));
}

TEST(BoardSaveTest, ASavedBoardAndInventoryLoadBackEqual)
{
    Keys saved;
    {
        BoardWorld world;
        world.boardLogic.GetBoard().SetLockState(6, 8, true);
        world.boardLogic.GetBoard().SetLockState(5, 8, true);
        Create(world, { 0, 0 }, world.Record("flower_1"));
        Create(world, { 3, 4 }, world.Record("tree_1", { "bubble" }));
        Create(world, { 6, 8 }, world.Record("stone_1", { "immovable", "block_merge" }));
        // Changed on the live record after creation, so the saved keys must carry the item's
        // current state, not the record it was made from.
        world.boardLogic.Item({ 3, 4 })->Data().GetAbility<ItemActiveProducerAbilityData>()->SpentCharges = 3;
        world.inventory.Load(std::vector<ItemData> { world.Record("flower_2"), world.Record("berry_1") });
        // The save is written during the frame, so the keys are copied after it; that copy is what
        // the second world loads from.
        world.RunFrame();
        saved = world.cloud.keys;
    }
    ASSERT_EQ(saved["board"]["items"].size(), 63u);

    Reloaded again(saved);
    ASSERT_TRUE(again.loaded);
    auto& world = *again.world;
    EXPECT_EQ(world.IdAt({ 3, 4 }), "tree_1");
    EXPECT_TRUE(world.boardLogic.IsLocked({ 6, 8 }));
    EXPECT_TRUE(world.boardLogic.IsLocked({ 5, 8 }));
    // Loading leaves the board invalidated; the frame below then writes its key exactly once.
    EXPECT_TRUE(world.boardLogic.IsInvalidated());
    EXPECT_EQ(world.orders.validations, 1);
    EXPECT_EQ(world.records.BoardRecord(), saved["board"]);
    EXPECT_EQ(world.records.InventoryRecord(), saved["inventory"]);

    // Written back on the next late tick, unchanged.
    world.RunFrame();
    EXPECT_EQ(world.cloud.keys["board"], saved["board"]);
    EXPECT_EQ(world.cloud.writes["board"], 1);
}

TEST(BoardSaveTest, ALockedEmptyCellLoadsLockedAndEmpty)
{
    auto board = nlohmann::json(BoardData { std::vector<std::shared_ptr<const ItemData>>(63), std::vector<bool>(63) });
    // 10 is 3 + 1 * 7, so this flag belongs to cell (3, 1), whose item entry stays null.
    board["lock_states"][10] = true;
    Reloaded again({ { "board", board } });
    ASSERT_TRUE(again.loaded);
    EXPECT_TRUE(again.world->boardLogic.IsLocked({ 3, 1 }));
    EXPECT_TRUE(again.world->boardLogic.GetAllItems().empty());
}

TEST(BoardSaveTest, WithoutABoardSaveOnlyTheInventoryIsRebuilt)
{
    BoardWorld source;
    Reloaded again({ { "inventory", nlohmann::json::array({ source.Record("flower_1") }) } });
    EXPECT_FALSE(again.loaded);
    EXPECT_EQ(again.world->inventory.Items().size(), 1u);
    EXPECT_FALSE(again.world->boardLogic.IsInvalidated());

    Reloaded nothing(Keys {});
    EXPECT_FALSE(nothing.loaded);
    EXPECT_TRUE(nothing.world->inventory.Items().empty());
    EXPECT_EQ(nothing.world->reports.attributes["inventory_full"], 0);
}

TEST(BoardSaveTest, AShortOrDamagedSaveLoadsWhatItCanAndNamesTheRestInOneError)
{
    BoardWorld source;
    auto items = nlohmann::json::array();
    // Null is the form of an empty cell. Entries 1, 7 and 9 keep it; of those replaced below, 0
    // and 8 are good and 2 to 6 are bad.
    for (int i = 0; i < 10; ++i)
        items.push_back(nullptr);
    items[0] = source.Record("flower_1");
    items[2] = source.Record("flower_1");
    items[2]["Id"] = "retired_item";
    items[3] = "garbage";
    items[4] = { { "Id", 5 } };
    items[5] = source.Record("flower_1");
    // No 64-bit integer holds 1e20, and the 3e9 below is past 2147483647, the 32-bit limit. Both
    // entries must be dropped as unreadable, not loaded with some other number.
    items[5]["LastKnownPos"] = { { "x", 1e20 }, { "y", 0 } };
    items[6] = source.Record("flower_1");
    items[6]["Abilities"] = { { { "type", "active_producer" }, { "spent_charges", 3e9 } } };
    items[8] = source.Record("berry_1");
    auto locks = nlohmann::json::array();
    for (int i = 0; i < 70; ++i)
        locks.push_back(false);
    locks[8] = true;
    // Entry 9 is cell (2, 1): a flag that is no boolean is named in the error and leaves the cell
    // unlocked.
    locks[9] = "yes";
    // A null here is reported as a skipped entry, whereas on the board it is an empty cell. Of the
    // three, flower_2 alone survives.
    auto inventory = nlohmann::json::array({ source.Record("flower_2"), nullptr, source.Record("stone_1") });
    inventory[2]["Id"] = "retired_item";

    // Must exist before Reloaded, which loads, and so logs, in its constructor.
    testsupport::LogCapture capture;
    Reloaded again({ { "board", { { "items", items }, { "lock_states", locks } } }, { "inventory", inventory } });
    ASSERT_TRUE(again.loaded);
    auto& world = *again.world;
    EXPECT_EQ(world.IdAt({ 0, 0 }), "flower_1");
    EXPECT_EQ(world.IdAt({ 1, 1 }), "berry_1");
    EXPECT_TRUE(world.boardLogic.IsLocked({ 1, 1 }));
    EXPECT_FALSE(world.boardLogic.IsLocked({ 2, 1 }));
    EXPECT_EQ(world.boardLogic.GetAllItems().size(), 2u);
    ASSERT_EQ(world.inventory.Items().size(), 1u);
    EXPECT_EQ(world.inventory.Items()[0]->Id(), "flower_2");

    ASSERT_EQ(capture.Count(engine::LogLevel::Error, "Saved board"), 1);
    for (const char* named : { "\"items\" has 10 entries instead of 63", "\"lock_states\" has 70 entries",
             "cell (2, 0): item \"retired_item\"", "cell (3, 0): unreadable", "cell (4, 0): unreadable",
             "cell (5, 0): unreadable", "cell (6, 0): unreadable", "lock flag of (2, 1)" })
        EXPECT_EQ(capture.Count(engine::LogLevel::Error, named), 1) << named;
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "Saved inventory: skipped entry 1"), 1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "entry 2: item \"retired_item\""), 1);
}

TEST(BoardSaveTest, ABoardValueThatIsNoRecordStartsFresh)
{
    testsupport::LogCapture capture;
    Reloaded again(Keys { { "board", nlohmann::json("not a board") } });
    EXPECT_FALSE(again.loaded);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "Saved board is not a board record"), 1);

    // An object without members still counts as a board record, so the load succeeds with an empty
    // board, unlike the string above.
    Reloaded missing(Keys { { "board", nlohmann::json::object() } });
    EXPECT_TRUE(missing.loaded);
    EXPECT_TRUE(missing.world->boardLogic.GetAllItems().empty());
}

TEST(BoardSaveTest, TheStartingGridLocksCellsAndFixesItsItems)
{
    std::vector<GridCellConfig> grid(63);
    grid[0].ItemId = "flower_1";
    grid[1] = { 2, false, true, "stone_1" };
    grid[2] = { 3, true, false, "stone_1" };
    // Index 32 is 4 + 4 * 7, cell (4, 4); the leading number is the index plus one.
    grid[4 + 4 * 7] = { 33, true, false, "flower_2" };
    grid[5].CellLocked = true;
    grid[6].ItemId = "retired_item";
    // Adds an entry past the 63 cells, so the size mismatch is reported while the cells on the
    // board are still filled.
    grid.resize(64);

    BoardWorld world;
    testsupport::LogCapture capture;
    world.records.FillGridFromConfig(grid);

    auto abilities = [&](Cell cell) {
        std::string types;
        for (const auto& ability : world.boardLogic.Item(cell)->Abilities())
            types += std::string(ability->Data().Type()) + " ";
        return types;
    };
    EXPECT_EQ(abilities({ 0, 0 }), "unsellable ");
    EXPECT_EQ(abilities({ 1, 0 }), "immovable unsellable ");
    EXPECT_EQ(abilities({ 2, 0 }), "immovable block_merge ");
    EXPECT_EQ(abilities({ 4, 4 }), "unsellable immovable block_merge ");
    // Columns outer, so (4, 4) comes before (5, 0), which is locked without holding an item.
    EXPECT_EQ(world.boardLogic.GetAllLockedCells(), (std::vector<Cell> { { 2, 0 }, { 4, 4 }, { 5, 0 } }));
    EXPECT_EQ(world.boardLogic.GetAllItems().size(), 4u);
    EXPECT_TRUE(world.boardLogic.IsInvalidated());
    // The size mismatch and the unknown item share one error.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains("64 cells instead of 63"));
    EXPECT_TRUE(capture.Contains("cell (6, 0): item \"retired_item\""));
}

} // namespace
