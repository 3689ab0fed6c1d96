/*
 * Checks how an item builds its abilities from its data records, passes taps, ticks and storage
 * times on to them, and answers questions about merging and selling. Tests replace the factory's
 * makers with recording abilities before creating an item, then drive it by direct calls or by
 * running frames of a simulated loop. Items reach the catalogue, registry, board, inventory and
 * loop through the factory's services, so a change to any of these in the fixture shows in the
 * item's answers. Being placed on the board and being in the tick list are separate states,
 * entered by separate calls.
 */
#include "board/Item.h"
#include "BoardTestSupport.h"
#include "board/ItemRegistry.h"
#include "board/UnixTimestamp.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace lumvale;

namespace {

// An ability that records what reaches it and answers taps as told.
class RecordingAbility final : public ItemAbility {
public:
    // The vector belongs to the test and is shared by all its recording abilities, which keeps the
    // order of calls across them. It has to outlive the items.
    RecordingAbility(Item& item, std::shared_ptr<ItemAbilityData> data, std::vector<std::string>& calls, bool takesTaps)
        : ItemAbility(item, std::move(data))
        , calls_(calls)
        , takesTaps_(takesTaps)
    { }
    bool ProcessClick(Cell cell) override
    {
        // Noted before answering, so a refused tap leaves a trace too.
        Note("click", cell);
        return takesTaps_;
    }
    void ProcessTick(Cell cell) override { Note("tick", cell); }

private:
    void Note(const char* what, Cell cell)
    {
        // Gives entries such as "active_producer click 2,3".
        calls_.push_back(
            std::string(Data().Type()) + " " + what + " " + std::to_string(cell.x) + "," + std::to_string(cell.y));
    }
    std::vector<std::string>& calls_;
    bool takesTaps_;
};

// Moves its chest countdown by the stored time, as a chest does.
class PausingLockAbility final : public ItemAbilityOf<ItemLockAbilityData> {
public:
    using ItemAbilityOf::ItemAbilityOf;
    void TakeFromInventory(double delay) override
    {
        // Without a running countdown there is nothing to move, but the delay is still recorded
        // below.
        if (TypedData().FinishAt)
            *TypedData().FinishAt += delay;
        inventoryDelays.push_back(delay);
    }
    void TakeFromStack(double delay) override { stackDelays.push_back(delay); }
    void PutInInventory() override { ++putIn; }
    void ProcessTick(Cell) override { ++ticks; }

    // Static because the factory creates the ability out of the test's reach. The values last from
    // one test to the next, so a test must reset them before use.
    static inline std::vector<double> inventoryDelays;
    static inline std::vector<double> stackDelays;
    static inline int putIn = 0;
    static inline int ticks = 0;
};

class ItemTest : public ::testing::Test {
protected:
    ItemTest()
        : catalog(*ItemCatalog::Load(boardtest::ReadDataFile("catalog.json")))
        , registry(catalog, {})
        , factory(ItemServices { &catalog, &registry, &board, &inventory, &time.loop })
    {
        // Runs once every member exists; the cloud is still empty, so nothing is discovered at the
        // start of a test.
        registry.Load();
    }

    // Creates the item without putting it on the board. The extra abilities come in addition to
    // those its config brings.
    std::shared_ptr<Item> Make(const std::string& id, std::vector<std::string> extra = {})
    {
        ItemData data(&catalog.GetItemConfig(id));
        data.AddAbilities(extra);
        return factory.Create(std::move(data));
    }
    // Places the item but does not call OnCreate, so it gets no ticks from the loop until a test
    // makes that call.
    std::shared_ptr<Item> Place(const std::string& id, Cell cell, std::vector<std::string> extra = {})
    {
        auto item = Make(id, std::move(extra));
        board.Place(item, cell);
        return item;
    }

    // Members are constructed in this order, whatever the initializer list says. The registry
    // needs the catalogue, and the factory takes the addresses of those before it, so the factory
    // has to stay last.
    boardtest::ClockAndLoop time;
    boardtest::MemoryCloudKeys cloud;
    boardtest::StandInBoard board;
    boardtest::StandInInventory inventory;
    ItemCatalog catalog;
    ItemRegistry registry;
    Item::Factory factory;
};

TEST_F(ItemTest, AbilitiesFollowTheRecordsAndTheLaterRecordFillsTheSlot)
{
    ItemData data;
    data.Id = "flower_1";
    data.AddAbilities({ "bubble", "immovable", "bubble" });
    auto item = factory.Create(std::move(data));
    ASSERT_EQ(item->Abilities().size(), 3u);
    // Both bubbles stay in the list, at 0 and 2, and the slot points to the later one.
    EXPECT_EQ(item->Bubble, item->Abilities()[2].get());
    // The ability works on the very record held in the item's data, not on a copy, so changes made
    // through either are seen by both.
    EXPECT_EQ(&item->Bubble->Data(), (*item->Data().Abilities)[2].get());
    EXPECT_EQ(item->Immovable, item->Abilities()[1].get());
    EXPECT_EQ(item->Id(), "flower_1");
    EXPECT_FALSE(item->ActiveProducer);
    EXPECT_FALSE(item->IsActive());
}

TEST_F(ItemTest, TapGoesToTheFirstAbilityThatTakesIt)
{
    std::vector<std::string> calls;
    // Makers must be registered before the item exists, as its abilities are built on creation.
    // The tutorial maker takes taps and the producer one refuses them.
    factory.RegisterAbility(ItemAbilityData::TutorialProducerType,
        [&](Item& item, auto record) { return std::make_unique<RecordingAbility>(item, record, calls, true); });
    factory.RegisterAbility(ItemAbilityData::ActiveProducerType,
        [&](Item& item, auto record) { return std::make_unique<RecordingAbility>(item, record, calls, false); });
    auto tree = Place("tree_1", { 2, 3 });
    // The only ability is asked and refuses, so the item as a whole reports the tap as not taken.
    EXPECT_FALSE(tree->ProcessClick({ 2, 3 }));
    tree->AddAbilityOnTheTop("tutorial_producer");
    EXPECT_EQ(tree->TutorialProducer, tree->Abilities().front().get());
    EXPECT_TRUE(tree->ProcessClick({ 2, 3 }));
    // The second tap stops at the new front ability. Had it gone on, there would be a third entry
    // from the producer.
    EXPECT_EQ(calls, (std::vector<std::string> { "active_producer click 2,3", "tutorial_producer click 2,3" }));
}

TEST_F(ItemTest, TicksOnlyWhileOnTheBoardAndInTheTickList)
{
    std::vector<std::string> calls;
    factory.RegisterAbility(ItemAbilityData::ActiveProducerType,
        [&](Item& item, auto record) { return std::make_unique<RecordingAbility>(item, record, calls, false); });
    auto tree = Place("tree_1", { 4, 8 });
    time.loop.RunFrames(1, 0.016);
    // On the board but not yet in the tick list: no tick.
    EXPECT_TRUE(calls.empty());

    tree->OnCreate();
    time.loop.RunFrames(2, 0.016);
    EXPECT_EQ(calls, (std::vector<std::string> { "active_producer tick 4,8", "active_producer tick 4,8" }));

    // The opposite case: still in the tick list but off the board, so again no tick.
    board.Remove(*tree);
    time.loop.RunFrames(1, 0.016);
    EXPECT_EQ(calls.size(), 2u);

    board.Place(tree, { 0, 0 });
    // Back on the board but out of the tick list, which completes the proof that both conditions
    // are needed.
    tree->OnDestroy();
    time.loop.RunFrames(1, 0.016);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ItemTest, InventoryStayPausesTimersByTheTimeStored)
{
    PausingLockAbility::inventoryDelays.clear();
    PausingLockAbility::stackDelays.clear();
    PausingLockAbility::putIn = PausingLockAbility::ticks = 0;
    factory.RegisterAbility(ItemAbilityData::LockType, [](Item& item, std::shared_ptr<ItemAbilityData> record) {
        // The cast relies on this maker being registered for the lock type, so that it is handed
        // lock records only.
        return std::make_unique<PausingLockAbility>(item, std::static_pointer_cast<ItemLockAbilityData>(record));
    });
    auto chest = Place("chest_1", { 1, 1 });
    chest->OnCreate();
    const double start = 1'767'225'600'000.0;
    chest->Data().GetAbility<ItemLockAbilityData>()->FinishAt = start + 60'000;

    // Into the inventory: off the board and out of the tick list.
    chest->PutInInventory();
    board.Remove(*chest);
    chest->OnDestroy();
    EXPECT_EQ(chest->Data().PutInInventoryTimestamp, start);
    EXPECT_EQ(PausingLockAbility::putIn, 1);
    // Ten frames of 60 seconds move the clock by 600 seconds, which is the 600'000 ms expected as
    // the delay.
    time.loop.RunFrames(10, 60.0);
    EXPECT_EQ(PausingLockAbility::ticks, 0);

    board.Place(chest, { 5, 5 });
    // Also puts the item back in the tick list: OnCreate is not called again, yet the next frame
    // ticks it.
    chest->TakeFromInventory();
    EXPECT_EQ(PausingLockAbility::inventoryDelays, (std::vector<double> { 600'000.0 }));
    // The original 60'000 ms remaining plus the 600'000 ms stored gives 660'000 after the start,
    // so the stay used up none of the countdown.
    EXPECT_EQ(chest->Data().GetAbility<ItemLockAbilityData>()->FinishAt, start + 660'000);
    EXPECT_FALSE(chest->Data().PutInInventoryTimestamp);
    time.loop.RunFrames(1, 0.016);
    EXPECT_EQ(PausingLockAbility::ticks, 1);

    // A second take without a stay changes nothing, and does not tick twice a frame.
    chest->TakeFromInventory();
    EXPECT_EQ(PausingLockAbility::inventoryDelays.size(), 1u);
    time.loop.RunFrames(1, 0.016);
    EXPECT_EQ(PausingLockAbility::ticks, 2);

    // No stack time is stored, so the ability is not told anything.
    chest->TakeFromStack();
    EXPECT_TRUE(PausingLockAbility::stackDelays.empty());
    // Whole milliseconds of this size are held exactly in a double and no frame runs in between,
    // so the difference is exactly 1'500 and can be compared with EXPECT_EQ.
    chest->Data().PutInStackTimestamp = UnixTimestamp::GetTotalMilliseconds() - 1'500.0;
    chest->TakeFromStack();
    EXPECT_EQ(PausingLockAbility::stackDelays, (std::vector<double> { 1'500.0 }));
    EXPECT_FALSE(chest->Data().PutInStackTimestamp);
}

TEST_F(ItemTest, RemovingAbilitiesRebuildsAndReportsDuplicates)
{
    testsupport::LogCapture log;
    auto flower = Make("flower_1", { "bubble", "unsellable", "bubble" });
    const auto* before = &flower->Abilities();
    // The flower has no such ability. That is no error, but the list is still rebuilt, as its
    // changed address shows.
    flower->RemoveAbility("immovable");
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_NE(&flower->Abilities(), before);
    EXPECT_EQ(flower->Abilities().size(), 3u);

    flower->RemoveAbility("bubble");
    // Removing by type takes out both bubbles and logs one error, because more than one was found.
    // Three abilities become one.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Unexpected abilities count bubble"), 1);
    EXPECT_FALSE(flower->IsBubble());
    ASSERT_EQ(flower->Abilities().size(), 1u);
    // The slot must follow the rebuild, or it would still point to an ability of the old list.
    EXPECT_EQ(flower->Unsellable, flower->Abilities()[0].get());
}

// A bubble that pops itself mid-tick: the walk goes on over the abilities it started with.
TEST_F(ItemTest, AbilityRemovedDuringTheTickWalkStaysValid)
{
    class PoppingBubble final : public ItemAbility {
    public:
        using ItemAbility::ItemAbility;
        void ProcessTick(Cell) override
        {
            // Replaces the item's ability list while this object is still running. The next line
            // uses the object again, so the tick walk has to keep the old list alive until it
            // ends.
            Owner().RemoveAbility("bubble");
            EXPECT_EQ(Data().Type(), "bubble");
        }
    };
    std::vector<std::string> calls;
    factory.RegisterAbility(ItemAbilityData::BubbleType,
        [](Item& item, auto record) { return std::make_unique<PoppingBubble>(item, record); });
    factory.RegisterAbility(ItemAbilityData::UnsellableType,
        [&](Item& item, auto record) { return std::make_unique<RecordingAbility>(item, record, calls, false); });
    auto flower = Place("flower_1", { 0, 2 }, { "bubble", "unsellable" });
    // Called directly, so the item need not be in the tick list.
    flower->Tick();
    // The ability after the popped one is ticked exactly once: neither lost with the old list nor
    // ticked again from the new one.
    EXPECT_EQ(calls, (std::vector<std::string> { "unsellable tick 0,2" }));
    EXPECT_FALSE(flower->IsBubble());
}

TEST_F(ItemTest, MergeAndStateQueries)
{
    auto a = Make("flower_1");
    auto b = Make("flower_1");
    auto top = Make("flower_3");
    auto blocked = Make("flower_1", { "block_merge" });
    auto bubbled = Make("flower_1", { "bubble" });
    EXPECT_TRUE(a->CanMerge(*b));
    EXPECT_FALSE(a->CanMerge(*Make("flower_2")));
    // Equal ids are not enough: flower_3 has nothing to merge into.
    EXPECT_FALSE(top->CanMerge(*Make("flower_3")));
    EXPECT_FALSE(a->CanMerge(*blocked));
    // A bubble prevents the actual merge, yet IsMergeable further down stays true for the same
    // item, whereas block_merge turns both off.
    EXPECT_FALSE(bubbled->CanMerge(*a));
    EXPECT_TRUE(a->IsMergeable());
    EXPECT_FALSE(top->IsMergeable());
    EXPECT_FALSE(blocked->IsMergeable());
    EXPECT_TRUE(bubbled->IsMergeable());
    EXPECT_TRUE(Make("chest_1")->IsLockable());
    EXPECT_TRUE(Make("chest_1")->IsChest());
    EXPECT_TRUE(Make("tree_1")->IsActiveProducer());
    EXPECT_TRUE(Make("well_1")->IsPassiveProducer());
    EXPECT_TRUE(Make("well_1")->IsProducer());
    EXPECT_TRUE(Make("coins_1")->IsCollectable());

    ItemData ghost;
    ghost.Id = "ghost";
    // An item can be created under an unknown id; asking for its config is what throws.
    EXPECT_THROW(factory.Create(ghost)->Config(), std::out_of_range);
}

TEST_F(ItemTest, SellabilityRules)
{
    struct Case {
        const char* name;
        // Stored as a function and not as a finished item, because the loop resets the shared
        // state before each case is arranged.
        std::function<std::shared_ptr<Item>()> arrange;
        bool sellable;
    };
    const Case cases[] = {
        { "plain item",
            [&] {
                return Place("flower_1", { 0, 0 });
            },
            true },
        { "immovable",
            [&] {
                return Place("flower_1", { 0, 0 }, { "immovable" });
            },
            false },
        { "bubbled",
            [&] {
                return Place("flower_1", { 0, 0 }, { "bubble" });
            },
            false },
        { "unsellable",
            [&] {
                return Place("flower_1", { 0, 0 }, { "unsellable" });
            },
            false },
        { "gift bag",
            [&] {
                return Place("flower_1", { 0, 0 }, { "gift_bag" });
            },
            false },
        { "collectable",
            [&] {
                return Place("coins_1", { 0, 0 });
            },
            false },
        { "closed chest",
            [&] {
                return Place("chest_1", { 0, 0 });
            },
            false },
        { "open chest",
            [&] {
                return Place("chest_open_1", { 0, 0 });
            },
            true },
        { "limited producer",
            [&] {
                // tree_2 is not endless, so it can be sold even as the only copy.
                return Place("tree_2", { 0, 0 });
            },
            true },
        { "only endless producer at the top of what is unlocked",
            [&] {
                // tree_1 is endless, there is no other copy and nothing higher is unlocked, so
                // selling it would leave the player without this producer.
                return Place("tree_1", { 0, 0 });
            },
            false },
        { "endless self-spawner alone",
            [&] {
                return Place("well_1", { 0, 0 });
            },
            false },
        { "endless producer with a second movable copy",
            [&] {
                Place("tree_1", { 1, 0 });
                return Place("tree_1", { 0, 0 });
            },
            true },
        { "endless producer whose second copy is bubbled",
            [&] {
                // A bubbled copy does not count as the spare that would allow the sale.
                Place("tree_1", { 1, 0 }, { "bubble" });
                return Place("tree_1", { 0, 0 });
            },
            false },
        { "endless producer with one more in the inventory",
            [&] {
                // One stored copy is not enough, although one more on the board is; the next case
                // shows that two stored copies are.
                inventory.items.push_back(Make("tree_1"));
                return Place("tree_1", { 0, 0 });
            },
            false },
        { "endless producer with two in the inventory",
            [&] {
                inventory.items.push_back(Make("tree_1"));
                inventory.items.push_back(Make("tree_1"));
                return Place("tree_1", { 0, 0 });
            },
            true },
        { "endless producer below an unlocked level",
            [&] {
                // With tree_2 unlocked, tree_1 is no longer the highest tier reached and may go
                // without a spare.
                registry.DiscoverItems(ItemRegistry::DiscoveryLevel::Unlocked, { "tree_2" });
                return Place("tree_1", { 0, 0 });
            },
            true },
    };
    for (const auto& c : cases) {
        cloud.keys.clear();
        // Assigned in place, because the factory's services hold the address of this board.
        board = boardtest::StandInBoard();
        inventory.items.clear();
        // Reading the emptied cloud again drops discoveries made by an earlier case.
        registry.Load();
        EXPECT_EQ(c.arrange()->IsSellable(), c.sellable) << c.name;
    }
}

TEST_F(ItemTest, LastTierCheckNeedsALine)
{
    ItemData data;
    data.Id = "ghost";
    auto ghost = factory.Create(std::move(data));
    EXPECT_THROW(ghost->CheckIfItOnlyLastTier(), std::out_of_range);
    auto flower = Make("flower_1");
    // flower_2 and flower_3 lie above it but are undiscovered, so the check is about the highest
    // tier reached, not the end of the line.
    EXPECT_TRUE(flower->CheckIfItOnlyLastTier());
    registry.DiscoverItems(ItemRegistry::DiscoveryLevel::Silhouette, { "flower_3" });
    // A silhouette does not count as reached; the Full level below does.
    EXPECT_TRUE(flower->CheckIfItOnlyLastTier());
    registry.DiscoverItems(ItemRegistry::DiscoveryLevel::Full, { "flower_3" });
    EXPECT_FALSE(flower->CheckIfItOnlyLastTier());
    EXPECT_TRUE(Make("flower_3")->CheckIfItOnlyLastTier());
}

} // namespace
