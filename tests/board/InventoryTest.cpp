/*
 * Checks which items the inventory takes, how an item moves between board and inventory, and how
 * stored records are loaded. Moving in takes two steps: PutIn stores the item, then a destroy
 * command clears its cell. Moving out is one command that needs a stored item and a usable cell.
 * Along the way the tests watch the "inventory_full" report attribute, which follows the fill
 * state.
 */
#include "BoardLogicFixture.h"
#include "board/DestroyCommand.h"
#include "board/TakeOutFromInventoryCommand.h"

#include <gtest/gtest.h>

using namespace lumvale;
using boardtest::BoardWorld;

namespace {

TEST(InventoryTest, AFullInventoryAcceptsNothingAndSaysSo)
{
    BoardWorld world;
    for (int i = 0; i < 4; ++i) {
        // Checked before each PutIn, so with 0 to 3 items stored. The attribute must not appear
        // until the fourth item takes the last slot.
        EXPECT_FALSE(world.reports.attributes.contains("inventory_full")) << i;
        EXPECT_TRUE(world.inventory.PutIn(world.factory.Create(world.Record("flower_1"))));
    }
    EXPECT_FALSE(world.inventory.HasEmptySlot());
    EXPECT_EQ(world.inventory.EmptySlotCount(), 0);
    EXPECT_FALSE(world.inventory.CanAccept(*world.factory.Create(world.Record("flower_1"))));
    EXPECT_EQ(world.reports.attributes["inventory_full"], 1);

    // Fewer slots after a data change: a negative count, and still nothing accepted.
    world.player.slots = 2;
    // 2 slots minus 4 stored items. The stored items are kept, so callers must not treat this
    // count as unsigned.
    EXPECT_EQ(world.inventory.EmptySlotCount(), -2);
    EXPECT_FALSE(world.inventory.CanAccept(*world.factory.Create(world.Record("flower_1"))));
}

TEST(InventoryTest, RefusesGiftBagsBubblesImmovablesAndItemsAlreadyStored)
{
    BoardWorld world;
    for (const char* ability : { "gift_bag", "bubble", "immovable" })
        EXPECT_FALSE(world.inventory.CanAccept(*world.factory.Create(world.Record("flower_1", { ability }))))
            << ability;
    auto flower = world.factory.Create(world.Record("flower_1"));
    EXPECT_TRUE(world.inventory.CanAccept(*flower));
    EXPECT_TRUE(world.inventory.PutIn(flower));
    // The same object a second time: refused, and the list still holds it once.
    EXPECT_FALSE(world.inventory.PutIn(flower));
    EXPECT_EQ(world.inventory.Items().size(), 1u);
}

TEST(InventoryTest, TakingOutPutsTheSameObjectBackOntoAFreeCellOnly)
{
    BoardWorld world;
    auto flower = world.Place("flower_1", { 0, 0 });
    // Set only so that the check after taking the item out can show that it is cleared.
    flower->TutorialId = "first_merge";
    ASSERT_TRUE(world.inventory.CanAccept(*flower));
    std::vector<std::string> events;
    auto putIn = world.inventory.ItemPutIn.Subscribe([&](const auto& item) { events.push_back("in " + item->Id()); });
    auto takenOut
        = world.inventory.ItemTakenOut.Subscribe([&](const auto& item) { events.push_back("out " + item->Id()); });
    EXPECT_TRUE(world.inventory.PutIn(flower));
    // PutIn leaves the cell as it is. This command takes the item off the board, and its cause
    // marks the removal as a move into the inventory.
    DestroyCommand leave({ 0, 0 }, std::make_shared<Item::DestroyedByPlacedIntoInventory>());
    world.boardLogic.ExecuteCommand(leave, true);
    EXPECT_TRUE(flower->Data().PutInInventoryTimestamp);

    // A locked cell makes the command fail. The item must then still be stored, or it would be
    // lost from both places.
    world.boardLogic.GetBoard().SetLockState(3, 3, true);
    TakeOutFromInventoryCommand ontoLocked(flower, { 3, 3 });
    EXPECT_FALSE(world.boardLogic.ExecuteCommand(ontoLocked, true));
    EXPECT_EQ(world.inventory.Items().size(), 1u);

    TakeOutFromInventoryCommand ontoFree(flower, { 4, 4 });
    EXPECT_TRUE(world.boardLogic.ExecuteCommand(ontoFree, true));
    // Compares pointers: the very object that was stored is back, not a copy built from its
    // record.
    EXPECT_EQ(world.boardLogic.Item({ 4, 4 }), flower);
    EXPECT_TRUE(world.inventory.Items().empty());
    EXPECT_FALSE(flower->Data().PutInInventoryTimestamp);
    EXPECT_TRUE(flower->TutorialId.empty());
    EXPECT_EQ(world.reports.attributes["inventory_full"], 0);
    EXPECT_EQ(events, (std::vector<std::string> { "in flower_1", "out flower_1" }));

    // An item that is not stored cannot be taken out onto the board a second time.
    TakeOutFromInventoryCommand again(flower, { 5, 5 });
    EXPECT_FALSE(world.boardLogic.ExecuteCommand(again, true));
    EXPECT_TRUE(world.boardLogic.GetBoard().IsEmpty(5, 5));
}

TEST(InventoryTest, LoadedRecordsComeBackInOrderAsTheSameRecords)
{
    BoardWorld world;
    std::vector<ItemData> records { world.Record("flower_1"), world.Record("tree_1"),
        world.Record("stone_1", { "unsellable" }) };
    records[1].PutInInventoryTimestamp = 1234.5;
    // Taken before loading, so the comparison below is with the untouched input, including the
    // timestamp of the second record.
    const auto saved = nlohmann::json(records);
    world.inventory.Load(records);

    ASSERT_EQ(world.inventory.Items().size(), 3u);
    EXPECT_EQ(world.inventory.Items()[1]->Id(), "tree_1");
    EXPECT_EQ(world.records.InventoryRecord(), saved);
    // Three of the four slots are used, so loading reports "not full".
    EXPECT_EQ(world.reports.attributes["inventory_full"], 0);
    // Stored items do not tick and are not on the board.
    EXPECT_FALSE(world.boardLogic.TryGetItemCoordinates(*world.inventory.Items()[0]));

    // Loading without any saved list replaces the content with nothing; it does not keep the old
    // items.
    world.inventory.Load(std::nullopt);
    EXPECT_TRUE(world.inventory.Items().empty());
}

} // namespace
