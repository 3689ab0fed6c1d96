/*
 * Checks when expert items wanted by coming story orders are recorded as prioritised entries on
 * the album, and when those entries are dropped again. The fixture lays out one postcard with a
 * chain of four orders and attaches a TaskPrioritizer to a loaded album, a player, a board and an
 * inventory. A test completes orders, raises the album's completion event or calls the prioritizer
 * directly, and then compares the entries and the number of status changes.
 */
#include "progression/TaskPrioritizer.h"
#include "StoryFixture.h"
#include "board/Item.h"

#include <gtest/gtest.h>

using namespace lumvale;

namespace {

// Items held in a list, for both the board and the inventory.
class StandInItems final : public IItemBoard, public IItemInventory {
public:
    std::optional<Cell> TryGetItemCoordinates(const Item&) const override { return std::nullopt; }
    void ForEachItem(const std::function<void(const Item&)>& visit) const override
    {
        for (const auto& item : items)
            visit(*item);
    }
    std::vector<std::shared_ptr<Item>> items;
};

class TaskPrioritizerTest : public storytest::AlbumFixture {
protected:
    TaskPrioritizerTest()
    {
        AddPreview("p1", 1);
        // s3 needs 2 of the expert's flower_2; s4 needs 1 more.
        configs.Add(R"({"id": "p1", "position": 1, "unlock_level": 1, "story_orders": [
            {"id": "s1", "required_items": [{"id": "chest_1", "quantity": 1}]},
            {"id": "s2", "prerequisite_orders": ["s1"], "required_items": [{"id": "flower_1", "quantity": 1}]},
            {"id": "s3", "prerequisite_orders": ["s2"], "required_items": [{"id": "flower_2", "quantity": 2}]},
            {"id": "s4", "prerequisite_orders": ["s3"], "required_items": [{"id": "flower_2", "quantity": 1}]}]})");
        // Only flower_2 belongs to an expert, so the chest of s1 and the flower_1 of s2 give no
        // entries.
        experts.expertOfItem = { { "flower_2", "A" } };
        // The limit counts the uncompleted orders standing before the wanted one. Once s1 is done,
        // s2 and s3 stand before s4, which is just in reach.
        remote->Apply({ { "expert_prioritization_story_order_number", 2 } });
    }

    std::shared_ptr<Item> MakeItem(const char* id) { return itemFactory.Create(ItemData(catalog.FindItemConfig(id))); }
    void Stock(const char* id) { player->AddStockedItem(ItemData(catalog.FindItemConfig(id)), false, true); }
    // Writes each entry as expert, item and quantity, such as "A:flower_2x2". The list is optional
    // and is dereferenced unchecked, so a test has to know that it is present.
    static std::vector<std::string> Entries(const PostcardAlbum& album)
    {
        std::vector<std::string> entries;
        for (const auto& entry : *album.Data().PrioritizedTaskOrders)
            entries.push_back(
                entry->ExpertId + ":" + entry->ExpertsItems.Id + "x" + std::to_string(entry->ExpertsItems.Quantity));
        return entries;
    }
    // The count is reset and the subscription made before the prioritizer exists, so a change
    // raised by its constructor would be counted too.
    std::unique_ptr<TaskPrioritizer> Attach(PostcardAlbum& album)
    {
        changes = 0;
        statusChanged = album.PrioritizationStatusChanged.Subscribe([this] { ++changes; });
        return std::make_unique<TaskPrioritizer>(album, *player, board, inventory);
    }

    Item::Factory itemFactory { ItemServices { &catalog, &registry, nullptr, nullptr, nullptr, nullptr } };
    StandInItems board;
    StandInItems inventory;
    int changes = 0;
    engine::Subscription statusChanged;
};

TEST_F(TaskPrioritizerTest, PrioritisationSurvivesAReloadAndStopsOnceTheItemsAreHeld)
{
    {
        // This scope ends the first album and its prioritizer, so the second album can know the
        // entries only from what Save wrote.
        auto album = LoadAlbum();
        auto prioritizer = Attach(*album);
        Complete(*album, "s1");
        // Complete edits only the data; this event is what makes the prioritizer look ahead.
        album->OrderCompletedInModel.Invoke(*StoryOrder(*album, "s1"));
        // s3 is one uncompleted order away, s4 two: both within the limit.
        EXPECT_EQ(Entries(*album), (std::vector<std::string> { "A:flower_2x2", "A:flower_2x1" }));
        EXPECT_EQ(changes, 1);
        album->Save();
    }

    auto album = LoadAlbum();
    auto prioritizer = Attach(*album);
    ASSERT_EQ(Entries(*album), (std::vector<std::string> { "A:flower_2x2", "A:flower_2x1" }));
    // The same check after the restart finds its entries already there.
    prioritizer->CheckIfStoryOrderShouldBePrioritized(*StoryOrder(*album, "s1"));
    EXPECT_EQ(Entries(*album).size(), 2u);
    EXPECT_EQ(changes, 0);

    // A bubbled flower on the board does not count; the one in the inventory and those in the stock do.
    auto bubbled = itemFactory.Create(ItemData(catalog.FindItemConfig("flower_2")).AddAbilities({ "bubble" }));
    ASSERT_FALSE(bubbled->IsActive());
    board.items = { bubbled, MakeItem("flower_1") };
    inventory.items = { MakeItem("flower_2") };
    Stock("flower_2");
    EXPECT_EQ(Entries(*album).size(), 2u);
    EXPECT_EQ(changes, 0);

    // 2 held for 3 needed: a random order's completion checks again and changes nothing.
    album->OrderCompletedInModel.Invoke(*MakeOrder(OrderType::Random, R"({"internal_id": "r", "expert": "A"})"));
    EXPECT_EQ(Entries(*album).size(), 2u);

    board.items.push_back(MakeItem("flower_2"));
    Stock("chest_1");
    EXPECT_TRUE(Entries(*album).empty());
    // Both entries leave in a single status change.
    EXPECT_EQ(changes, 1);
    album->Save();
    EXPECT_TRUE(cloud.keys[PostcardAlbumData::StorageKey]["prioritized_task_orders"].empty());
}

TEST_F(TaskPrioritizerTest, ACompletedExpertItemOrderIsNotOfferedAgain)
{
    auto album = LoadAlbum();
    auto prioritizer = Attach(*album);
    Complete(*album, "s1");
    Complete(*album, "s2");
    Complete(*album, "s3");
    // With s1 to s3 done only s4 is still open, so the 2 flowers of s3 are not asked for.
    album->OrderCompletedInModel.Invoke(*StoryOrder(*album, "s3"));
    EXPECT_EQ(Entries(*album), (std::vector<std::string> { "A:flower_2x1" }));

    Complete(*album, "s4");
    // Clearing the list by hand raises no status change, so the count below stays at the 1 from
    // recording the entry of s4.
    album->Data().PrioritizedTaskOrders->clear();
    album->OrderCompletedInModel.Invoke(*StoryOrder(*album, "s4"));
    EXPECT_TRUE(Entries(*album).empty());
    EXPECT_EQ(changes, 1);
}

TEST_F(TaskPrioritizerTest, EntriesForOneItemNeedTheSumOfTheirQuantities)
{
    auto album = LoadAlbum();
    auto prioritizer = Attach(*album);
    const auto first = std::make_shared<TaskPrioritizationInformation>(RequiredItemConfig("flower_2", 1), "A");
    const auto second = std::make_shared<TaskPrioritizationInformation>(RequiredItemConfig("flower_2", 2), "A");
    const auto other = std::make_shared<TaskPrioritizationInformation>(RequiredItemConfig("flower_1", 1), "B");
    board.items = { MakeItem("flower_2"), MakeItem("flower_2"), MakeItem("flower_1") };

    // 2 held: the first entry takes 1, the second then lacks 1.
    EXPECT_EQ(prioritizer->GetCompletedPrioritizedTasks({ first, second, other }),
        (TaskPrioritizer::Entries { first, other }));
    // Only unsatisfied entries are recorded; B's is held already.
    prioritizer->StartPrioritizationIfNeeded({ first, second, other });
    EXPECT_EQ(Entries(*album), (std::vector<std::string> { "A:flower_2x2" }));

    // An expert's entries leave together, once all of them are held: B's at once, A's with a third
    // flower.
    album->Data().PrioritizedTaskOrders->push_back(first);
    album->Data().PrioritizedTaskOrders->push_back(other);
    prioritizer->StopPrioritizationIfNeeded();
    EXPECT_EQ(Entries(*album), (std::vector<std::string> { "A:flower_2x2", "A:flower_2x1" }));
    // One change for recording A's entry and one for dropping B's. A needs 2 + 1 flowers and has
    // 2, so both of its entries stay.
    EXPECT_EQ(changes, 2);
    board.items.push_back(MakeItem("flower_2"));
    prioritizer->StopPrioritizationIfNeeded();
    EXPECT_TRUE(Entries(*album).empty());
    EXPECT_EQ(changes, 3);
}

TEST_F(TaskPrioritizerTest, ARecordSavedBeforePrioritisationIsMigratedAtStart)
{
    {
        auto album = LoadAlbum();
        // Done with no prioritizer attached and no event raised, so nothing is recorded for s3 and
        // s4.
        Complete(*album, "s1");
        album->Save();
    }
    // Without this key the saved record looks like one written before the list existed, and the
    // loaded optional stays unset. That is what the migration goes by.
    cloud.keys[PostcardAlbumData::StorageKey].erase("prioritized_task_orders");
    auto album = LoadAlbum();
    ASSERT_FALSE(album->Data().PrioritizedTaskOrders);
    auto prioritizer = Attach(*album);

    // Works from the orders already completed and ends with the same entries as the completion
    // event of s1 does in the first test.
    prioritizer->MigratePrioritizationIfNeeded();
    EXPECT_EQ(Entries(*album), (std::vector<std::string> { "A:flower_2x2", "A:flower_2x1" }));

    // A present list, even an empty one, is left alone.
    album->Data().PrioritizedTaskOrders->clear();
    prioritizer->MigratePrioritizationIfNeeded();
    EXPECT_TRUE(Entries(*album).empty());
}

} // namespace
