/*
 * Tests the board's commands by running them on a real board service and checking the cells,
 * balances, reports and log they leave. Each test builds its own BoardWorld, puts items down with
 * Place and acts through ResolveTwoPositions, SellItem, ExecuteCommand or UndoCommand. Chance is
 * scripted: world.draws is filled before a merge that has bonuses, and finding it empty afterwards
 * shows that the expected draws were taken. UndoCommand needs the very command object that
 * SellItem returned, so the sale result is kept until the undo.
 */
#include "BoardLogicFixture.h"
#include "board/CollectCommand.h"
#include "board/CommandNames.h"
#include "board/CreateItemCommand.h"
#include "board/DestroyCommand.h"
#include "board/MergeCommand.h"
#include "board/SellCommand.h"
#include "board/SlotStateCommand.h"
#include "board/SwapCommand.h"
#include "services/core/SDK.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace lumvale;
using boardtest::BoardWorld;

namespace {

// Counts the sale hooks and keeps the producer's record, as the tap producer does.
class SaleHooks final : public ItemAbilityOf<ItemActiveProducerAbilityData> {
public:
    using ItemAbilityOf::ItemAbilityOf;
    void OnSell() override { ++sold; }
    void OnSellUndo() override { ++undone; }
    // Static because the factory builds the ability inside the item and the test holds no pointer
    // to it. The counts outlive a world, so they are set to zero before use.
    static inline int sold = 0;
    static inline int undone = 0;
};

// The target keeps the merge result, so the emptied source (0, 0) is free for the first bonus.
// Four draws are scripted and all four must be used, whether or not an entry spawns anything.
TEST(BoardCommandsTest, MergeBonusesDrawOncePerEntryAndLandNearestTheEmptiedSource)
{
    BoardWorld world;
    world.Place("berry_1", { 0, 0 });
    world.Place("berry_1", { 1, 0 });
    // 0.5 spawns the sure entry, 0.41 misses 40 %, the retired id is skipped after its draw, and
    // only a draw of exactly 0 spawns the 0 % entry.
    world.draws = { 0.5, 0.41, 0.7, 0.0 };
    int merged = 0;
    auto counting = MergeCommand::Merged.Subscribe([&] { ++merged; });

    EXPECT_TRUE(world.boardLogic.ResolveTwoPositions({ 0, 0 }, { 1, 0 }));
    EXPECT_TRUE(world.draws.empty());
    EXPECT_EQ(world.IdAt({ 1, 0 }), "berry_2");
    EXPECT_EQ(world.IdAt({ 0, 0 }), "flower_1");
    // The second bonus goes to (1, 1) although (0, 1) is free as well, so the order in which cells
    // are searched is checked too.
    EXPECT_EQ(world.IdAt({ 1, 1 }), "flower_1");
    EXPECT_EQ(world.boardLogic.GetAllItems().size(), 3u);
    EXPECT_EQ(world.reports.bubbles, 0);
    EXPECT_EQ(merged, 1);
}

// Two cells are free once the merge has emptied (0, 0): that one and (4, 4). Two hits fill them,
// and the remaining entries must then take no draw, since a draw from the empty queue fails the
// test.
TEST(BoardCommandsTest, MergeBonusesStopDrawingWhenTheBoardIsFull)
{
    BoardWorld world;
    world.FillExcept({ { 0, 0 }, { 1, 0 }, { 4, 4 } });
    world.Place("berry_1", { 0, 0 });
    world.Place("berry_1", { 1, 0 });
    // 0.999 still spawns the sure entry, and 0.39 is just under the 40 % of the second one, where
    // 0.41 would miss.
    world.draws = { 0.999, 0.39 };

    EXPECT_TRUE(world.boardLogic.ResolveTwoPositions({ 0, 0 }, { 1, 0 }));
    EXPECT_TRUE(world.draws.empty());
    EXPECT_EQ(world.IdAt({ 0, 0 }), "flower_1");
    // The second bonus comes bubbled and merge-blocked, on the only cell left.
    const auto& bubbled = world.boardLogic.Item({ 4, 4 });
    ASSERT_TRUE(bubbled);
    EXPECT_EQ(bubbled->Id(), "flower_2");
    EXPECT_TRUE(bubbled->IsBubble());
    EXPECT_TRUE(bubbled->BlockMerge);
    EXPECT_EQ(world.reports.bubbles, 1);
    EXPECT_EQ(world.reports.merges, 1);
}

// One marked input is not enough, whichever side it is on. The result is read from (1, 0), the
// target of the merge.
TEST(BoardCommandsTest, AMergeResultIsUnsellableOnlyWhenBothInputsWere)
{
    struct Case {
        bool firstUnsellable;
        bool secondUnsellable;
        bool resultUnsellable;
    } cases[] = { { true, true, true }, { true, false, false }, { false, true, false }, { false, false, false } };
    for (const auto& c : cases) {
        BoardWorld world;
        world.Place("flower_1", { 0, 0 },
            c.firstUnsellable ? std::vector<std::string> { "unsellable" } : std::vector<std::string> {});
        world.Place("flower_1", { 1, 0 },
            c.secondUnsellable ? std::vector<std::string> { "unsellable" } : std::vector<std::string> {});
        MergeCommand merge({ 0, 0 }, { 1, 0 });
        ASSERT_TRUE(world.boardLogic.ExecuteCommand(merge, true));
        EXPECT_EQ(world.boardLogic.Item({ 1, 0 })->Unsellable != nullptr, c.resultUnsellable)
            << c.firstUnsellable << c.secondUnsellable;
    }
}

TEST(BoardCommandsTest, MergingAnImmovableItemReportsItsUnlock)
{
    BoardWorld world;
    world.Place("stone_1", { 0, 0 });
    world.Place("stone_1", { 1, 0 }, { "immovable" });
    EXPECT_TRUE(world.boardLogic.ResolveTwoPositions({ 0, 0 }, { 1, 0 }));
    EXPECT_EQ(world.reports.lines, std::vector<std::string> { "unlock_item stone_1 merge" });
}

// Discovery depends on the cell being open, not on the item being movable: flower_1 stays at level
// 0 in the locked cell, while the immovable stone reaches 1 in an open one. A creation refused
// because the cell is taken discovers nothing.
TEST(BoardCommandsTest, CreatedItemsAreDiscoveredOnlyInOpenCells)
{
    BoardWorld world;
    world.boardLogic.GetBoard().SetLockState(2, 2, true);
    CreateItemCommand locked(
        Cell { 2, 2 }, world.Record("flower_1"), std::make_shared<Item::SpawnedFromScreenLoaded>());
    EXPECT_TRUE(world.boardLogic.ExecuteCommand(locked, false));
    EXPECT_EQ(world.IdAt({ 2, 2 }), "flower_1");
    EXPECT_EQ(world.registry.GetDiscoveryLevel("flower_1"), 0);

    CreateItemCommand fixed(
        Cell { 3, 3 }, world.Record("stone_1", { "immovable" }), std::make_shared<Item::SpawnedFromScreenLoaded>());
    EXPECT_TRUE(world.boardLogic.ExecuteCommand(fixed, false));
    EXPECT_EQ(world.registry.GetDiscoveryLevel("stone_1"), 1);

    CreateItemCommand taken(Cell { 3, 3 }, world.Record("flower_2"), std::make_shared<Item::SpawnedFromScreenLoaded>());
    EXPECT_FALSE(world.boardLogic.ExecuteCommand(taken, false));
    EXPECT_EQ(world.registry.GetDiscoveryLevel("flower_2"), 0);

    testsupport::LogCapture capture;
    ItemData retired;
    retired.Id = "retired_item";
    CreateItemCommand unknown(Cell { 4, 4 }, retired, std::make_shared<Item::SpawnedFromScreenLoaded>());
    EXPECT_FALSE(world.boardLogic.ExecuteCommand(unknown, false));
    EXPECT_TRUE(world.boardLogic.GetBoard().IsEmpty(4, 4));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "retired_item"), 1);
}

// The coins go 10, 13, 10, as the undo takes back the 3 that the sale paid. A second undo of the
// same command must fail with a warning, or it would put down another flower and charge again.
TEST(BoardCommandsTest, ASaleUndoesOnceAndTakesBackWhatItPaid)
{
    BoardWorld world;
    world.player.balances[ResourceType::Coins] = 10;
    auto flower = world.Place("flower_1", { 2, 2 });
    flower->Data().AllowedToShowRewardedVideo = true;

    auto sale = world.boardLogic.SellItem(Cell { 2, 2 });
    ASSERT_TRUE(sale.sold);
    ASSERT_TRUE(sale.command);
    EXPECT_EQ(world.player.balances[ResourceType::Coins], 13);
    EXPECT_TRUE(world.boardLogic.GetBoard().IsEmpty(2, 2));
    EXPECT_EQ(world.reports.lines, std::vector<std::string> { "sell flower_1 3 Coins balance 13" });

    std::vector<std::string> heard;
    auto listening = world.boardLogic.OnUpdate({ 2, 2 }).Subscribe(
        [&](const BoardLogic::ItemPtr& item, const Item::Event* cause) {
            heard.push_back(item->Id() + (dynamic_cast<const Item::SpawnedFromUndoSale*>(cause) ? " undo" : " other"));
        });
    EXPECT_TRUE(world.boardLogic.UndoCommand(*sale.command));
    EXPECT_EQ(world.player.balances[ResourceType::Coins], 10);
    EXPECT_EQ(heard, std::vector<std::string> { "flower_1 undo" });
    EXPECT_EQ(world.boardLogic.Item({ 2, 2 })->Data().AllowedToShowRewardedVideo, true);

    testsupport::LogCapture capture;
    EXPECT_FALSE(world.boardLogic.UndoCommand(*sale.command));
    EXPECT_EQ(world.player.balances[ResourceType::Coins], 10);
    EXPECT_EQ(world.boardLogic.GetAllItems().size(), 1u);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1);
}

// The flower_2 sells for 6 and 2 are spent, so 4 are left when the undo needs 6. It is refused as
// a whole: no coins are taken and no item returns.
TEST(BoardCommandsTest, AnUndoIsRefusedWhenTheCoinsAreAlreadySpent)
{
    BoardWorld world;
    world.Place("flower_2", { 2, 2 });
    auto sale = world.boardLogic.SellItem(Cell { 2, 2 });
    world.player.SpendResource(ResourceType::Coins, 2);

    testsupport::LogCapture capture;
    EXPECT_FALSE(world.boardLogic.UndoCommand(*sale.command));
    EXPECT_EQ(world.player.balances[ResourceType::Coins], 4);
    EXPECT_TRUE(world.boardLogic.GetAllItems().empty());
    EXPECT_TRUE(capture.Contains("not undone"));
}

// The first undo finds its cell taken and uses another open one; the second finds the board full
// and puts the item in the stock. The price is taken back either way, so two sales at 3 and two
// undos end at 0 coins.
TEST(BoardCommandsTest, AnUndoFindsAnotherCellOrTheItemStockWhenTheSaleCellIsTaken)
{
    BoardWorld world;
    world.Place("flower_1", { 2, 2 });
    auto sale = world.boardLogic.SellItem(Cell { 2, 2 });
    world.Place("stone_1", { 2, 2 });
    world.boardLogic.GetBoard().SetLockState(0, 0, true);
    EXPECT_TRUE(world.boardLogic.UndoCommand(*sale.command));
    // With (0, 0) locked the flower lands on the next cell of the first row, although cells right
    // beside (2, 2) are free. The command's Source follows it there.
    EXPECT_EQ(world.IdAt({ 1, 0 }), "flower_1");
    EXPECT_EQ(sale.command->Source, (Cell { 1, 0 }));

    world.Place("flower_1", { 4, 4 });
    auto second = world.boardLogic.SellItem(Cell { 4, 4 });
    world.FillExcept({});
    const auto before = world.boardLogic.GetAllItems();
    EXPECT_TRUE(world.boardLogic.UndoCommand(*second.command));
    EXPECT_EQ(world.boardLogic.GetAllItems(), before);
    ASSERT_EQ(world.player.stock.size(), 1u);
    EXPECT_EQ(world.player.stock[0].Id, "flower_1");
    EXPECT_TRUE(world.player.stock[0].PutInStackTimestamp);
    EXPECT_EQ(world.player.balances[ResourceType::Coins], 0);
}

// The undo puts back a different Item object that carries the sold record, so SpentCharges = 2
// survives. A pointer taken before the sale, such as tree, still refers to the old object.
TEST(BoardCommandsTest, ASoldItemReturnsWithItsOwnRecordAndItsAbilitiesAreTold)
{
    BoardWorld world;
    // Has to come before Place, which is where the factory builds the item with its abilities.
    world.factory.RegisterAbility(
        ItemAbilityData::ActiveProducerType, [](Item& item, std::shared_ptr<ItemAbilityData> data) {
            return std::make_unique<SaleHooks>(item, std::static_pointer_cast<ItemActiveProducerAbilityData>(data));
        });
    SaleHooks::sold = SaleHooks::undone = 0;
    auto tree = world.Place("tree_1", { 3, 3 });
    tree->Data().GetAbility<ItemActiveProducerAbilityData>()->SpentCharges = 2;

    auto sale = world.boardLogic.SellItem(Cell { 3, 3 });
    EXPECT_EQ(SaleHooks::sold, 1);
    EXPECT_TRUE(world.boardLogic.UndoCommand(*sale.command));
    EXPECT_EQ(SaleHooks::undone, 1);
    const auto& back = world.boardLogic.Item({ 3, 3 });
    ASSERT_TRUE(back);
    EXPECT_NE(back, tree);
    EXPECT_EQ(back->Data().GetAbility<ItemActiveProducerAbilityData>()->SpentCharges, 2);
}

// A second destroy returns false because the cell is already empty, but undoing a command that is
// not a sale throws instead of returning false.
TEST(BoardCommandsTest, OnlyASaleCanBeUndone)
{
    BoardWorld world;
    world.Place("flower_1", { 0, 0 });
    DestroyCommand destroy({ 0, 0 }, std::make_shared<Item::DestroyedByDebugFunction>());
    EXPECT_TRUE(world.boardLogic.ExecuteCommand(destroy, false));
    EXPECT_FALSE(world.boardLogic.ExecuteCommand(destroy, false));
    EXPECT_THROW(world.boardLogic.UndoCommand(destroy), std::logic_error);
}

// The repeated commands have nothing left to do and still give true, so the result does not tell a
// caller whether anything changed.
TEST(BoardCommandsTest, CollectAndSlotStateCommandsAlwaysAnswerTrue)
{
    BoardWorld world;
    world.Place("flower_1", { 0, 0 });
    CollectCommand collect({ 0, 0 });
    EXPECT_TRUE(world.boardLogic.ExecuteCommand(collect, false));
    EXPECT_TRUE(world.boardLogic.GetBoard().IsEmpty(0, 0));
    EXPECT_TRUE(world.boardLogic.IsInvalidated());
    EXPECT_TRUE(world.boardLogic.ExecuteCommand(collect, false));

    SlotStateCommand lock(1, 1, true);
    EXPECT_TRUE(world.boardLogic.ExecuteCommand(lock, false));
    EXPECT_TRUE(world.boardLogic.ExecuteCommand(lock, false));
    EXPECT_TRUE(world.boardLogic.IsLocked({ 1, 1 }));
}

TEST(BoardCommandsTest, DebugLogLinesNameTheCommandInItsColourAndIndentByDepth)
{
    EXPECT_EQ(CommandNames::ConvertToColoredString(0x0A0B0C, "x"), "<color=#0A0B0C>x</color>");
    EXPECT_EQ(CommandNames::Merge(), "<color=#FFFFFF>MergeCommand</color>");

    BoardWorld world;
    world.Place("flower_1", { 0, 0 });
    world.Place("flower_1", { 1, 0 });
    // This setting lives outside the world, so it is set back before the checks; left on, it could
    // add lines to the logs of later tests.
    orvani::SDK::Settings().DebugLogsEnabled = true;
    testsupport::LogCapture capture;
    world.boardLogic.ResolveTwoPositions({ 0, 0 }, { 1, 0 });
    orvani::SDK::Settings().DebugLogsEnabled = false;

    std::vector<std::string> lines;
    // Cuts each line after its first closing tag, which is 8 characters long, leaving the indent
    // and the coloured name. Without a tag, npos + 8 wraps to 7, and the short piece cannot match
    // an expected entry.
    for (const auto& line : capture.Lines())
        lines.push_back(line.text.substr(0, line.text.find("</color>") + 8));
    // The merge logs first, then the two destroys and the create it runs, each one tab deeper.
    EXPECT_EQ(lines,
        (std::vector<std::string> { CommandNames::Merge(), "\t" + CommandNames::Destroy(),
            "\t" + CommandNames::Destroy(), "\t" + CommandNames::CreateItem() }));
    EXPECT_TRUE(capture.Contains(": (0, 0) and (1, 0)"));
    EXPECT_TRUE(capture.Contains(": <color=grey>[{\"Abilities\":[],\"Id\":\"flower_2\"}]</color> at (1, 0)"));
}

} // namespace
