/*
 * Checks when a spawner adds random orders to a postcard album, which config it picks and what
 * adding one sets off. The fixture sets up one postcard with story and random orders; each test
 * loads an album and builds spawners around it, with scripted draws in place of chance. The
 * spawner acts on direct calls and on the album's OrderCompleted event. Caps and chances come from
 * the remote settings. Added orders are saved to the cloud store, so a later LoadAlbum brings them
 * back unless the store is cleared.
 */
#include "progression/RandomOrderSpawner.h"
#include "StoryFixture.h"
#include "board/UnixTimestamp.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace lumvale;

namespace {

class RandomOrderSpawnerTest : public storytest::AlbumFixture {
protected:
    RandomOrderSpawnerTest()
    {
        AddPreview("p1", 1);
        // The configs of A are listed a1, a3, a2, so file sequence and position differ. With A and
        // B unlocked the candidates are a1, a3, a2, b1, which makes index 3 stand for b1. The
        // three configs of A share the id ra and are told apart by internal_id. s2 waits for s1,
        // so one story order is current at a time.
        configs.Add(R"({"id": "p1", "position": 1, "unlock_level": 1,
            "story_orders": [
                {"id": "s1", "required_items": [{"id": "chest_1", "quantity": 1}]},
                {"id": "s2", "prerequisite_orders": ["s1"], "required_items": [{"id": "flower_2", "quantity": 1}]}],
            "random_orders": [
                {"id": "ra", "internal_id": "a1", "expert": "A", "position": 1,
                 "required_items": [{"id": "flower_1", "quantity": 2}],
                 "rewards": [{"reward_type": "coins", "quantity": 5}]},
                {"id": "ra", "internal_id": "a3", "expert": "A", "position": 3, "repeatable": true, "required_items": [{"id": "flower_1", "quantity": 1}]},
                {"id": "ra", "internal_id": "a2", "expert": "A", "position": 2, "required_items": [{"id": "flower_1", "quantity": 1}]},
                {"id": "rb", "internal_id": "b1", "expert": "B", "position": 1, "required_items": [{"id": "flower_1", "quantity": 1}]},
                {"id": "rc", "internal_id": "c1", "expert": "C", "position": 1, "required_items": [{"id": "flower_1", "quantity": 1}]},
                {"id": "rd", "internal_id": "d1", "expert": "D", "position": 1, "required_items": [{"id": "flower_1", "quantity": 1}]},
                {"id": "re", "internal_id": "e1", "expert": "E", "position": 1, "required_items": [{"id": "flower_1", "quantity": 1}]}]})");
        // C, D and E stay locked, yet their orders can be placed through AddRandomOrder to fill
        // slots without using up A or B.
        experts.unlocked = { "A", "B" };
        // The eight chances all differ, so the number returned shows which setting was read.
        remote->Apply({ { "max_count_of_random_orders", 4 }, { "total_count_of_orders", 7 },
            { "story_order_completed_new_order_chance", 0.25 },
            { "story_order_completed_postcard_completed_new_order_chance", 0.5 },
            { "random_order_completed_new_order_chance", 0.75 },
            { "random_order_completed_postcard_completed_new_order_chance", 0.875 },
            { "start_session_new_order_chance", 0.125 }, { "start_session_postcard_completed_new_order_chance", 0.375 },
            { "first_today_session_new_order_chance", 0.625 },
            { "first_today_session_postcard_completed_new_order_chance", 1.0 },
            { "expert_prioritization_story_order_number", 2 } });
    }

    // The reference points into configs and is dead once the RandomOrders of p1 are cleared.
    const OrderConfig& Config(const std::string& internalId)
    {
        for (const auto& config : configs.postcards.at("p1").RandomOrders)
            if (config.RandomOrderId == internalId)
                return config;
        throw std::out_of_range(internalId);
    }
    static std::vector<std::string> RandomIds(const PostcardAlbum& album)
    {
        std::vector<std::string> ids;
        for (const auto& order : album.RandomOrders())
            ids.push_back(order->Id());
        return ids;
    }
    // The list pointer is dereferenced unchecked, so the album must come with a list. Entries are
    // appended, and their sequence is the one in which the spawner takes the experts.
    static void Prioritize(PostcardAlbum& album, const std::string& expertId)
    {
        album.Data().PrioritizedTaskOrders->push_back(
            std::make_shared<TaskPrioritizationInformation>(RequiredItemConfig("flower_2", 1), expertId));
    }

    // Tests queue the draws: values for the chance roll, indices for picking from a list. Anything
    // left in a queue shows that an expected draw was not made.
    storytest::ScriptedRandom random;
};

TEST_F(RandomOrderSpawnerTest, SpawnsWithinCapsByChanceAndPrioritisedExpertsFirst)
{
    struct Case {
        const char* name;
        // Both caps are compared with the count before the new order is added. With 2 random
        // orders held, a cap of 2 still lets a third in; with 3 held nothing is added and no draw
        // is made.
        int maxRandom;
        int maxTotal;
        float chance;
        std::vector<std::string> active; // random orders (by internal id) held before the call
        std::vector<std::string> locked;
        std::vector<std::string> prioritized; // expert ids, in entry order
        std::map<std::string, std::int32_t> orderIndex;
        // A roll passes when the value is not above the chance: 0.5 against 0.5 passes, 0.6 does
        // not.
        std::vector<float> values;
        std::vector<int> indices;
        std::vector<std::string> added;
        const char* error;
    };
    // The drawn index names an expert, not the order it receives. With A at 1, index 1 hits a3,
    // which names A, and A gets a2 at position 2. With A at 3 there is no position 4, so a second
    // draw picks among its repeatable configs and gives a3. With A at 4 nothing is added and no
    // second draw is made. While A holds a1 its configs drop out, and index 0 is b1.
    const std::vector<Case> cases = {
        { "the random cap allows equality", 2, 9, 0.5f, { "c1", "d1" }, {}, {}, {}, { 0.1f }, { 0 }, { "a1" }, "" },
        { "one over the random cap", 2, 9, 1.0f, { "c1", "d1", "e1" }, {}, {}, {}, {}, {}, {}, "" },
        // Two random orders and the one current story order make 3.
        { "the total cap allows equality", 9, 3, 0.5f, { "c1", "d1" }, {}, {}, {}, { 0.1f }, { 3 }, { "b1" }, "" },
        { "one over the total cap", 9, 2, 1.0f, { "c1", "d1" }, {}, {}, {}, {}, {}, {}, "" },
        { "a value above the chance", 4, 7, 0.5f, {}, {}, {}, {}, { 0.6f }, {}, {}, "" },
        { "a value equal to the chance", 4, 7, 0.5f, {}, {}, {}, {}, { 0.5f }, { 3 }, { "b1" }, "" },
        { "a chance of 1 always passes", 4, 7, 1.0f, {}, {}, {}, {}, { 1.0f }, { 2 }, { "a1" }, "" },
        { "a chance below 0 never passes", 4, 7, -0.1f, {}, {}, {}, {}, { 0.0f }, {}, {}, "" },
        // Candidates a1, a3, a2, b1: three of four draws name A, and A then gets its next config.
        { "A mid sequence gets its next config", 4, 7, 1.0f, {}, {}, {}, { { "A", 1 } }, { 0.2f }, { 1 }, { "a2" },
            "" },
        { "A at its last config repeats a repeatable one", 4, 7, 1.0f, {}, {}, {}, { { "A", 3 } }, { 0.2f }, { 0, 0 },
            { "a3" }, "" },
        { "A beyond its last config gets nothing", 4, 7, 1.0f, {}, {}, {}, { { "A", 4 } }, { 0.2f }, { 0 }, {}, "" },
        { "an expert with an active order is no candidate", 4, 7, 1.0f, { "a1" }, {}, {}, {}, { 0.2f }, { 0 }, { "b1" },
            "" },
        { "locked experts are no candidates", 4, 7, 1.0f, {}, { "A", "B" }, {}, {}, { 0.2f }, {}, {}, "" },
        { "a prioritised expert ignores the caps and skips the roll", 0, 0, 1.0f, { "c1" }, {}, { "B" }, {}, {}, {},
            { "b1" }, "" },
        { "prioritised experts in order of first appearance", 4, 7, 1.0f, {}, {}, { "B", "A", "B" }, {}, {}, {},
            { "b1", "a1" }, "" },
        { "a prioritised expert with an active order falls back to the roll", 4, 7, 0.5f, { "a1" }, {}, { "A" }, {},
            { 0.9f }, {}, {}, "" },
        { "a locked prioritised expert is skipped", 4, 7, 0.5f, {}, { "B" }, { "B" }, {}, { 0.1f }, { 0 }, { "a1" },
            "Misconfiguration on server, trying to create B while its locked" },
        { "a prioritised expert without configs ends the walk", 4, 7, 0.5f, {}, {}, { "Z", "B" }, {}, { 0.9f }, {}, {},
            "Misconfiguration on server, trying to create Z order but there is no any random orders for this "
            "expert" },
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Orders placed by the previous case were saved, and without this the next LoadAlbum would
        // bring them back.
        cloud.keys.clear();
        auto album = LoadAlbum();
        RandomOrderSpawner spawner(*album, experts, registry, quests, random);
        // The caps change after the spawner is built and still take effect, so they are read when
        // an order is about to be added.
        remote->Apply({ { "max_count_of_random_orders", test.maxRandom }, { "total_count_of_orders", test.maxTotal } });
        experts.unlocked = { "A", "B" };
        for (const auto& id : test.locked)
            experts.unlocked.erase(id);
        experts.orderIndex = test.orderIndex;
        // AddRandomOrder checks neither the caps nor the expert's lock: c1 is placed even with
        // both caps at 0 and C locked. It also makes no draw, so the queues can be filled
        // afterwards.
        for (const auto& id : test.active)
            spawner.AddRandomOrder(Config(id), false);
        for (const auto& id : test.prioritized)
            Prioritize(*album, id);
        random.values.assign(test.values.begin(), test.values.end());
        random.indices.assign(test.indices.begin(), test.indices.end());

        // Opened after the setup, so that just the messages of the tested call are counted.
        testsupport::LogCapture log;
        // Prioritised experts are handled before the caps and the roll. B, A, B adds b1 and a1 in
        // a single call, the repeated B adding nothing. A locked B logs an error and the roll
        // follows. Z has no configs and ends the walk, so B behind it gets nothing, and the roll
        // of 0.9 then fails.
        const auto added = spawner.TryAddNextRandomOrder(test.chance, false);

        // Held orders keep their places and new ones follow at the end.
        auto expected = test.active;
        expected.insert(expected.end(), test.added.begin(), test.added.end());
        EXPECT_EQ(RandomIds(*album), expected);
        EXPECT_EQ(added, !test.added.empty());
        EXPECT_TRUE(random.values.empty());
        EXPECT_TRUE(random.indices.empty());
        if (*test.error)
            EXPECT_EQ(log.Count(engine::LogLevel::Error, test.error), 1);
        else
            EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
}

TEST_F(RandomOrderSpawnerTest, ARandomOrderIsStartedSavedAnnouncedAndItsItemsDiscovered)
{
    auto album = LoadAlbum();
    RandomOrderSpawner spawner(*album, experts, registry, quests, random);
    std::vector<std::string> announced;
    int writesWhenAnnounced = -1;
    // The callback notes the write count at the moment of the announcement, which later shows on
    // which side of it the save falls.
    auto subscription = album->OrderAdded.Subscribe([&](Order& order) {
        announced.push_back(order.Id());
        writesWhenAnnounced = cloud.writes[PostcardAlbumData::StorageKey];
    });
    quests.lines.clear();
    quests.events.clear();
    Advance(50);

    auto& order = spawner.AddRandomOrder(Config("a1"), false);

    EXPECT_EQ(announced, (std::vector<std::string> { "a1" }));
    // Exactly one more write has happened since the callback ran, so the save comes after the
    // announcement.
    EXPECT_EQ(cloud.writes[PostcardAlbumData::StorageKey], writesWhenAnnounced + 1);
    EXPECT_EQ(order.Data().StartedAt, UnixTimestamp::GetTotalSeconds());
    // The album keeps the order's own record and not a copy, so later changes to the order's data
    // are in the next save.
    EXPECT_EQ(album->Data().RandomOrders.back().get(), &order.Data());
    const auto& stored = cloud.keys[PostcardAlbumData::StorageKey]["random_orders"];
    ASSERT_EQ(stored.size(), 1u);
    // The stored id is the internal a1. The id ra would not do, as several configs share it.
    EXPECT_EQ(stored[0]["id"], "a1");
    EXPECT_EQ(stored[0]["started_at"], order.Data().StartedAt);
    EXPECT_EQ(registry.GetDiscoveryLevel("flower_1"), 1);
    ASSERT_EQ(quests.events.size(), 1u);
    // Each item is reported as id and quantity, so two flower_1 become flower_1-2. The false
    // passed to AddRandomOrder gives Game_Screen as the place.
    EXPECT_EQ(
        quests.lines.back(), R"(Quest_New order_id=a1 Game_Screen random_order {"details":"1","item1":"flower_1-2"})");
    ASSERT_TRUE(quests.events.back().Rewards);
    EXPECT_EQ(quests.events.back().Rewards->size(), 1u);
    // A now has its one active order: B's config is the only candidate.
    random.indices = { 0 };
    // Picking a config involves no roll, so an index is queued but no value.
    const auto* next = spawner.GetNextRandomOrder();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->RandomOrderId, "b1");
    // The upper bound is exclusive: one candidate gives the range 0 to 1, with 0 as its sole
    // index.
    EXPECT_EQ(random.ranges.back(), (std::pair<int, int> { 0, 1 }));
}

TEST_F(RandomOrderSpawnerTest, ChancesFollowTheCompletedOrderAndTheSession)
{
    auto album = LoadAlbum();
    RandomOrderSpawner spawner(*album, experts, registry, quests, random);
    auto story = StoryOrder(*album, "s1");
    auto& randomOrder = spawner.AddRandomOrder(Config("c1"), false);
    EXPECT_FLOAT_EQ(spawner.GetRandomOrderChance(*story), 0.25f);
    EXPECT_FLOAT_EQ(spawner.GetRandomOrderChance(randomOrder), 0.75f);

    // With s1 and s2 both done the postcard is completed, and the chances move from 0.25 and 0.75
    // to 0.5 and 0.875.
    Complete(*album, "s1");
    Complete(*album, "s2");
    // No story order is current any more, one random order is.
    EXPECT_EQ(spawner.TotalOrderCount(), 1);
    EXPECT_FLOAT_EQ(spawner.GetRandomOrderChance(*story), 0.5f);
    EXPECT_FLOAT_EQ(spawner.GetRandomOrderChance(randomOrder), 0.875f);

    // With nothing on offer the chance is 1.
    album->Data().RandomOrders.clear();
    // The emptied list has to be saved, because the second album is built from the store and not
    // from this one.
    album->Save();
    auto emptyAlbum = LoadAlbum();
    RandomOrderSpawner emptySpawner(*emptyAlbum, experts, registry, quests, random);
    EXPECT_EQ(emptySpawner.TotalOrderCount(), 0);
    EXPECT_FLOAT_EQ(emptySpawner.GetRandomOrderChance(*story), 1.0f);

    // A completed postcard: the first session of the day passes at 1, a later one at 0.375.
    random.values = { 0.99f };
    random.indices = { 0 };
    emptySpawner.OnSessionStarted(true);
    EXPECT_EQ(emptyAlbum->RandomOrders().size(), 1u);
    random.values = { 0.4f };
    // The album now holds one order, so the chance of 1 for an empty offer no longer applies, and
    // 0.4 fails against 0.375.
    emptySpawner.OnSessionStarted(false);
    EXPECT_EQ(emptyAlbum->RandomOrders().size(), 1u);
    // The empty queue shows that the roll was made and lost, and that the call did not stop before
    // it.
    EXPECT_TRUE(random.values.empty());
}

TEST_F(RandomOrderSpawnerTest, TheEndOfACompletedOrderRollsAndSavesWhenNothingIsAdded)
{
    auto album = LoadAlbum();
    RandomOrderSpawner spawner(*album, experts, registry, quests, random);
    auto story = StoryOrder(*album, "s1");
    const auto writes = cloud.writes[PostcardAlbumData::StorageKey];

    random.values = { 0.3f }; // above the story chance of 0.25
    // The spawner is not called directly. It has listened to this event since it was built, so it
    // must exist before the event is raised.
    album->OrderCompleted.Invoke(*story);
    EXPECT_TRUE(album->RandomOrders().empty());
    // When an order is added, AddRandomOrder does the saving. Here none is added, and the one
    // write shows that the handler saves in that case as well.
    EXPECT_EQ(cloud.writes[PostcardAlbumData::StorageKey], writes + 1);

    random.values = { 0.2f };
    // 0.2 is within the chance of 0.25, and index 3 is b1, since A and B are both free.
    random.indices = { 3 };
    // This flag on the completed order decides the place reported for the new one: Home instead of
    // Game_Screen.
    story->CalledFromPopUp = true;
    quests.lines.clear();
    album->OrderCompleted.Invoke(*story);
    EXPECT_EQ(RandomIds(*album), (std::vector<std::string> { "b1" }));
    ASSERT_EQ(quests.lines.size(), 1u);
    // rfind with position 0 can match just at the beginning, so this is a test of the prefix; the
    // details after it are left open.
    EXPECT_EQ(quests.lines[0].rfind("Quest_New order_id=b1 Home random_order", 0), 0u) << quests.lines[0];
}

TEST_F(RandomOrderSpawnerTest, AnUnlockedExpertGetsItsFirstOrderOnce)
{
    auto album = LoadAlbum();
    RandomOrderSpawner spawner(*album, experts, registry, quests, random);
    // With both caps at 0 and c1 held, an order from the ordinary roll would be refused.
    remote->Apply({ { "max_count_of_random_orders", 0 }, { "total_count_of_orders", 0 } });
    spawner.AddRandomOrder(Config("c1"), false);

    // Neither the caps nor a chance apply; the lowest position comes first.
    spawner.OnExpertUnlocked("A");
    // a1 has position 1 and so comes before a2 and a3. No draw is queued, as the choice does not
    // depend on chance.
    EXPECT_EQ(RandomIds(*album), (std::vector<std::string> { "c1", "a1" }));

    testsupport::LogCapture log;
    // A second call finds a1 still active, logs a message and leaves the album as it was.
    spawner.OnExpertUnlocked("A");
    EXPECT_EQ(album->RandomOrders().size(), 2u);
    EXPECT_TRUE(log.Contains("Attempt to add first order of expert A which already has active order"));

    // An expert without configs in this postcard gets nothing.
    spawner.OnExpertUnlocked("Z");
    EXPECT_EQ(album->RandomOrders().size(), 2u);
}

TEST_F(RandomOrderSpawnerTest, ActiveRandomOrdersComeBackFromTheirSavedCopies)
{
    {
        // The inner scope ends the first album and its spawner, so what the second album knows
        // comes from the store.
        auto album = LoadAlbum();
        RandomOrderSpawner spawner(*album, experts, registry, quests, random);
        spawner.AddRandomOrder(Config("a1"), false);
    }
    // A later file no longer has the config; the saved copy still makes the order.
    configs.postcards.at("p1").RandomOrders.clear();
    auto album = LoadAlbum();
    ASSERT_EQ(RandomIds(*album), (std::vector<std::string> { "a1" }));
    // The item is read from the saved copy, which shows that the whole config is stored with the
    // order and not just its id.
    EXPECT_EQ(album->RandomOrders()[0]->CurrentTask().RequiredItems()[0].Id, "flower_1");
}

} // namespace
