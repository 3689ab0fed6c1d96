#include "progression/PostcardAlbum.h"
#include "OrderTestSupport.h"
#include "board/UnixTimestamp.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace lumvale;

namespace {

class PostcardAlbumTest : public ordertest::PostcardFixture {
protected:
    PostcardAlbumTest()
    {
        // p3 is listed here but gets no file below, so it is a postcard the album knows by name
        // and cannot open. Its unlock level of 5 differs from the 1 of the other two.
        configs.previews = {
            Preview("p1", 1, 1, "bundle_p1"),
            Preview("p2", 2, 1, "bundle_p2"),
            Preview("p3", 3, 5, ""),
        };
        // s2 waits for s1, while s0 stands last in the file but has no prerequisite, so s0 and s1
        // are on offer at first. s0 brings its own task list; s1 and s2 get a single task made
        // from their items, such as s1_1.
        configs.Add(R"({"id": "p1", "position": 1, "unlock_level": 1, "story_orders": [
            {"id": "s1", "required_items": [{"id": "flower_1", "quantity": 1}]},
            {"id": "s2", "prerequisite_orders": ["s1"], "required_items": [{"id": "flower_2", "quantity": 1}]},
            {"id": "s0", "tasks": [{"id": "s0_a", "required_items": [{"id": "chest_1", "quantity": 2}]}]}]})");
        configs.Add(R"({"id": "p2", "position": 2, "unlock_level": 1, "story_orders": [
            {"id": "t1", "required_items": [{"id": "flower_1", "quantity": 3}]}]})");
        // p1 can be played at once. p2 is reachable but not downloaded, so an album stays on p1
        // until a test finishes that download or adds p2 to the downloaded set.
        downloader.builtIn = { "p1" };
        downloader.bundled = { "p2" };
    }

    static PostcardPreviewConfig Preview(std::string id, int position, int unlockLevel, std::string bundle)
    {
        PostcardPreviewConfig entry;
        entry.Id = std::move(id);
        entry.Position = position;
        entry.UnlockLevel = unlockLevel;
        entry.BundleId = std::move(bundle);
        return entry;
    }

    // Leaves the album unloaded, for tests that must subscribe before Load raises its events or
    // that ask for the current id without loading.
    std::unique_ptr<PostcardAlbum> MakeAlbum() { return NewAlbum(); }
    std::unique_ptr<PostcardAlbum> LoadAlbum()
    {
        auto album = MakeAlbum();
        album->Load();
        return album;
    }

    static std::vector<std::string> Ids(const std::vector<std::shared_ptr<Order>>& orders)
    {
        std::vector<std::string> ids;
        for (const auto& order : orders)
            ids.push_back(order->Id());
        return ids;
    }
    // Marks every story order of the current postcard completed.
    static void CompleteStory(PostcardAlbum& album)
    {
        // Writes the state of finished orders straight into the data: a task index equal to the
        // task count, and the id in the completed list. No task is really completed, so no quest
        // lines appear, and nothing is stored until the album saves.
        for (const auto& order : album.CurrentPostcard()->StoryOrders()) {
            order->Data().TaskIndex = order->TaskCount();
            album.CurrentPostcard()->Data().CompletedOrderIds.push_back(order->Id());
        }
    }
    // Returns a reference to the stored value, so a test can also plant a saved album before
    // loading one.
    nlohmann::json& Stored() { return cloud.keys[PostcardAlbumData::StorageKey]; }
    int Writes() { return cloud.writes[PostcardAlbumData::StorageKey]; }
};

TEST_F(PostcardAlbumTest, AFirstStartCreatesTheAlbumAndStartsTheFirstOrders)
{
    std::vector<std::string> started;
    // The recorder is shared with the rest of the fixture, so the album's uploads are counted from
    // this point and not from zero.
    const auto playerUploads = recorder.uploads;
    auto album = MakeAlbum();
    // Subscribed before Load, because the first orders are started inside it.
    auto subscription = album->NewOrderStarted.Subscribe([&](Order& order) { started.push_back(order.Id()); });
    album->Load();

    EXPECT_EQ(album->Data().CurrentPostcardId, "p1");
    EXPECT_EQ(album->GetCurrentPostcardId(), "p1");
    // The next postcard's record is prepared as well.
    ASSERT_EQ(album->Data().Postcards.size(), 2u);
    EXPECT_EQ(album->Data().Postcards[1]->Id, "p2");
    ASSERT_TRUE(album->Data().PrioritizedTaskOrders);
    // s0 starts before s1 although the file lists it last, and s2 is absent because s1 is not
    // completed.
    EXPECT_EQ(started, (std::vector<std::string> { "s0", "s1" }));
    // Each order writes its own line first and then the line of its first task, whose details name
    // the order.
    EXPECT_EQ(quests.lines,
        (std::vector<std::string> {
            R"(Quest_New order_id=s0 Home story_order {"details":"1"})",
            R"(Quest_New task_id=s0_a Home story_order {"details":"s0","item1":"chest_1-2"})",
            R"(Quest_New order_id=s1 Home story_order {"details":"1"})",
            R"(Quest_New task_id=s1_1 Home story_order {"details":"s1","item1":"flower_1-1"})",
        }));
    EXPECT_EQ(liveOps.triggers,
        (std::vector<std::string> { R"(order_unlocked {"order_id":"s0"})", R"(order_unlocked {"order_id":"s1"})" }));
    EXPECT_EQ(liveOps.attributes["last_completed_postcard_id"], "none");
    EXPECT_EQ(liveOps.attributes["current_postcard_id"], "p1");
    EXPECT_EQ(liveOps.attributes["current_story_orders"], nlohmann::json::parse(R"(["s0", "s1"])"));
    EXPECT_EQ(liveOps.attributes["last_completed_story_order_id"], "none");
    // The first save, then one per started order; each starts an upload.
    EXPECT_EQ(Writes(), 3);
    EXPECT_EQ(recorder.uploads - playerUploads, 3);
    EXPECT_EQ(Stored()["current_postcard_id"], "p1");
    // flower_1 is wanted by s1, which has started, so it is now discovered to level 1. flower_2 is
    // wanted by s2 alone, which has not started, so it stays at 0.
    EXPECT_EQ(registry.GetDiscoveryLevel("flower_1"), 1);
    EXPECT_EQ(registry.GetDiscoveryLevel("flower_2"), 0);
    EXPECT_EQ(Ids(album->GetCurrentOrders()), (std::vector<std::string> { "s0", "s1" }));
}

TEST_F(PostcardAlbumTest, ASavedAlbumLoadsEqualAndDoesNotStartItsOrdersAgain)
{
    auto first = LoadAlbum();
    Advance(100);
    // StoryOrders keeps the order of the file, so index 0 is s1, although s0 was started first.
    auto& s1 = *first->CurrentPostcard()->StoryOrders()[0];
    s1.CompleteCurrentTask(false);
    // Completing the task does not list the order as completed here, so the id is added by hand.
    // That entry is the prerequisite s2 waits for.
    first->CurrentPostcard()->Data().CompletedOrderIds.push_back(s1.Id());
    // Unlocking starts s2, now on offer, and saves.
    first->UnlockPostcard();
    const auto saved = Stored();
    // A start time shows that s2 was started and saved, so the reload below also covers an order
    // that began after the first load.
    ASSERT_NE(saved["postcards"][0]["story_orders"][1]["started_at"], 0);
    // Cleared so that any line written by the second load would show.
    quests.lines.clear();

    auto second = LoadAlbum();
    EXPECT_EQ(nlohmann::json(second->Data()), saved);
    EXPECT_TRUE(quests.lines.empty());
    EXPECT_EQ(second->CurrentPostcardId(), "p1");
    // s1 has one task, so the index 1 lies past its end and means completed. The reload must not
    // turn it back.
    EXPECT_EQ(second->CurrentPostcard()->StoryOrders()[0]->CurrentTaskIndex(), 1);
}

TEST_F(PostcardAlbumTest, ATimeThatFitsNoFieldMakesTheSavedAlbumUnreadable)
{
    const auto fresh = nlohmann::json(LoadAlbum()->Data());
    // Three ways for a number not to be a time in whole seconds: 1e51 is far above the 64-bit
    // range, -9.3e18 lies just below its lower end of about -9.22e18, and 0.5 is not whole.
    for (const auto& [member, value] :
        { std::pair { "start_time", nlohmann::json(1e51) }, std::pair { "complete_time", nlohmann::json(-9.3e18) },
            std::pair { "start_time", nlohmann::json(0.5) } }) {
        SCOPED_TRACE(member);
        auto saved = fresh;
        saved["postcards"][0][member] = value;
        Stored() = saved;
        testsupport::LogCapture log;

        auto album = LoadAlbum();

        // The bad record is reported once and the album starts afresh. The clock has not moved, so
        // even the start times equal those of the first album.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, PostcardAlbumData::StorageKey), 1);
        EXPECT_EQ(nlohmann::json(album->Data()), fresh);
    }
}

TEST_F(PostcardAlbumTest, AFinishedPostcardMovesOnToTheNextOnceItIsDownloaded)
{
    auto album = LoadAlbum();
    // The orders were already started by Load; this adds the postcard's own start, from which the
    // 500 seconds below are measured.
    album->UnlockPostcard();
    EXPECT_EQ(quests.lines.back(), "Quest_New postcard_id=p1 Home");
    EXPECT_EQ(liveOps.triggers.back(), R"(postcard_unlocked {"postcard_id":"p1"})");
    Advance(500);
    CompleteStory(*album);
    EXPECT_EQ(album->GetPostcardStatus("p1"), PostcardStatus::Passed);
    album->SetPostcardFinishTime();

    // The completion is the last line but one, because the acquisition line is written right after
    // it.
    EXPECT_EQ(quests.lines[quests.lines.size() - 2], R"(Quest_Complete postcard_id=p1 Home {"quest_length":"500"})");
    EXPECT_EQ(quests.lines.back(), "ua Postcard_1_complete");
    EXPECT_EQ(liveOps.attributes["last_completed_postcard_id"], "p1");
    EXPECT_EQ(liveOps.attributes["date_of_last_completed_postcard"], UnixTimestamp::GetTotalSeconds());
    EXPECT_EQ(liveOps.triggers.back(), R"(postcard_completed {"postcard_id":"p1"})");

    // p2 lives in a bundle that is not downloaded yet: the album stays on p1.
    album->TryAssignNextPostcard();
    EXPECT_EQ(album->Data().CurrentPostcardId, "p1");

    std::vector<std::string> events;
    auto completed = album->PostcardCompleted().Subscribe([&](std::string id) { events.push_back("completed " + id); });
    auto assigned = album->NextPostcardAssigned.Subscribe([&](std::string id) { events.push_back("assigned " + id); });
    auto pending = album->PendingPostcardDownloadingFinished.Subscribe(
        [&](bool success) { events.push_back(success ? "pending ok" : "pending failed"); });
    // p3 is not the postcard being waited for, so its download adds nothing to the list. The
    // failed attempt for p2 reports "pending failed" and leaves p1 in place; the later success
    // assigns p2 and reports "pending ok" last.
    downloader.Finish("p3", true);
    downloader.Finish("p2", false);
    EXPECT_EQ(album->Data().CurrentPostcardId, "p1");
    downloader.Finish("p2", true);

    EXPECT_EQ(events, (std::vector<std::string> { "pending failed", "completed p2", "assigned p2", "pending ok" }));
    EXPECT_EQ(album->Data().CurrentPostcardId, "p2");
    EXPECT_EQ(Stored()["current_postcard_id"], "p2");
    EXPECT_EQ(Ids(album->GetCurrentOrders()), (std::vector<std::string> { "t1" }));
    // p3's file is not loaded: no record is made for it.
    EXPECT_EQ(album->Data().Postcards.size(), 2u);
    // The next id comes from the postcard list, so p3 is named even though it has no file and no
    // record.
    EXPECT_EQ(album->GetNextPostcardId(), "p3");
    EXPECT_TRUE(bundles.deleted.empty());
}

TEST_F(PostcardAlbumTest, LeavingABundledPostcardDeletesItsBundle)
{
    downloader.downloaded = { "p2" };
    auto album = LoadAlbum();
    CompleteStory(*album);
    album->TryAssignNextPostcard();
    ASSERT_EQ(album->Data().CurrentPostcardId, "p2");
    // p1 ships with the game: nothing to delete.
    EXPECT_TRUE(bundles.deleted.empty());

    configs.Add(R"({"id": "p3", "position": 3, "story_orders": []})");
    downloader.builtIn.insert("p3");
    // p2's story is not finished, yet the album moves on. This call looks at whether the next
    // postcard is available and leaves the question of completion to its caller.
    album->TryAssignNextPostcard();
    EXPECT_EQ(bundles.deleted, (std::vector<std::string> { "bundle_p2" }));

    // A bundled postcard whose list entry names no bundle is reported.
    configs.previews[2].BundleId.clear();
    configs.previews.push_back(Preview("p4", 4, 1, ""));
    configs.Add(R"({"id": "p4", "position": 4})");
    // p3 changes from built in to bundled while it is the current postcard. Leaving it now asks
    // for a deletion, and its list entry has no bundle to name.
    downloader.builtIn.erase("p3");
    downloader.bundled.insert("p3");
    // p4 is in neither the built-in nor the bundled set. Being downloaded is enough for the album
    // to move to it, and the missing bundle id of p3 does not stop the move.
    downloader.downloaded.insert("p4");
    testsupport::LogCapture log;
    album->TryAssignNextPostcard();
    EXPECT_EQ(album->Data().CurrentPostcardId, "p4");
    EXPECT_TRUE(log.Contains("Can't find bundle id for delete"));
}

TEST_F(PostcardAlbumTest, ALoadAfterAnUnassignedCompletionAdvances)
{
    auto first = LoadAlbum();
    CompleteStory(*first);
    first->SetPostcardFinishTime();
    // The finish is saved while p2 is still not downloaded, so storage holds a completed postcard
    // with no successor assigned. The next load has to catch up once the art is there.
    first->Save();

    downloader.downloaded = { "p2" };
    auto second = LoadAlbum();
    EXPECT_EQ(second->Data().CurrentPostcardId, "p2");
}

TEST_F(PostcardAlbumTest, PostcardStatusFollowsLevelCompletionAndDownloads)
{
    // Raised in the file while the list entry still says 1, so the NeedExperience below shows that
    // the file's level counts for the loaded postcard. It must be set before the album loads.
    configs.postcards.at("p1").UnlockLevel = 3;
    auto album = LoadAlbum();
    EXPECT_TRUE(album->GetCurrentOrders().empty());
    CompleteStory(*album);
    // Below the unlock level even a completed postcard needs experience.
    EXPECT_EQ(album->GetPostcardStatus("p1"), PostcardStatus::NeedExperience);
    EXPECT_EQ(album->GetPostcardStatus(std::nullopt), PostcardStatus::NoPostcardsAvailable);
    EXPECT_EQ(album->GetPostcardStatus("unknown"), PostcardStatus::NoPostcardsAvailable);
    EXPECT_EQ(album->GetPostcardStatus("p2"), PostcardStatus::NotDownloaded);
    // Downloading p2 takes it from NotDownloaded to None. p3, once built in, is held back by its
    // unlock level of 5 instead.
    downloader.downloaded = { "p2" };
    EXPECT_EQ(album->GetPostcardStatus("p2"), PostcardStatus::None);
    downloader.builtIn.insert("p3");
    EXPECT_EQ(album->GetPostcardStatus("p3"), PostcardStatus::NeedExperience);

    int unlocked = 0;
    auto subscription = album->CurrentPostcardUnlocked.Subscribe([&] { ++unlocked; });
    // The levels go 2, 4, 5 against an unlock level of 3. The event has to come when 3 is jumped
    // over, not just when it is met exactly, and must not come again at 5.
    player->SetLevel(2);
    player->SetLevel(4);
    player->SetLevel(5);
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(album->GetPostcardStatus("p1"), PostcardStatus::Passed);
}

TEST_F(PostcardAlbumTest, ALockedPostcardStartsItsOrdersWhenUnlocked)
{
    configs.postcards.at("p1").UnlockLevel = 2;
    auto album = LoadAlbum();
    // While the postcard is locked, live ops are told "none" instead of p1, and no order is
    // started.
    EXPECT_EQ(liveOps.attributes["current_postcard_id"], "none");
    EXPECT_TRUE(quests.lines.empty());

    player->SetLevel(2);
    album->UnlockPostcard();
    // The start time is that of the unlocking and not of the load.
    EXPECT_EQ(album->CurrentPostcard()->Data().StartTime, UnixTimestamp::GetTotalSeconds());
    EXPECT_EQ(Ids(album->GetCurrentOrders()), (std::vector<std::string> { "s0", "s1" }));
    EXPECT_NE(album->CurrentPostcard()->StoryOrders()[0]->Data().StartedAt, 0);
    // The postcard's line comes before those of its orders, the reverse of a first start, where
    // the orders begin during Load.
    EXPECT_EQ(quests.lines.front(), "Quest_New postcard_id=p1 Home");
}

TEST_F(PostcardAlbumTest, OrdersAreDisplayedByCompletenessThenByAge)
{
    // Replaces the p1 file with three orders that need the same items, so just their matched
    // counts and start times can set them apart.
    configs.Add(R"({"id": "p1", "position": 1, "story_orders": [
        {"id": "a", "required_items": [{"id": "flower_1", "quantity": 2}]},
        {"id": "b", "required_items": [{"id": "flower_1", "quantity": 2}]},
        {"id": "c", "required_items": [{"id": "flower_1", "quantity": 2}]}]})");
    auto first = LoadAlbum();
    // Random orders of two experts, the prioritised one's not ready.
    auto& data = first->Data();
    for (const auto& [id, expert, startedAt] :
        std::vector<std::tuple<std::string, std::string, int>> { { "r_old", "baker", 10 }, { "r_new", "baker", 20 },
            { "r_prio", "potter", 30 }, { "r_ready", "baker", 40 } }) {
        auto config = std::make_shared<OrderConfig>();
        config->RandomOrderId = id;
        config->Expert = expert;
        config->RequiredItems = std::vector<RequiredItemConfig> { { "flower_1", 1 } };
        auto order = std::make_shared<OrderData>(OrderType::Random, config);
        order->StartedAt = startedAt;
        data.RandomOrders.push_back(order);
    }
    // Links the expert potter to a prioritised item. r_prio is potter's order, so it should come
    // before the baker's unmatched orders although they are older.
    data.PrioritizedTaskOrders->push_back(
        std::make_shared<TaskPrioritizationInformation>(RequiredItemConfig { "vase_1", 1 }, "potter"));
    auto storyStart = 100;
    // Overwrites the start times from the load, which all fell in the same second, with 100, 101
    // and 102 for a, b and c.
    for (const auto& order : data.Postcards[0]->StoryOrders)
        order->StartedAt = storyStart++;
    // The random orders exist just as data so far. Saving lets the second album build real orders
    // from them.
    first->Save();

    auto album = LoadAlbum();
    // Matched counts are set on the second album's orders, looked up by id; an id that is not on
    // offer would be skipped without notice.
    const auto set = [&](const std::string& id, std::int32_t count) {
        for (const auto& order : album->GetCurrentOrders())
            if (order->Id() == id)
                order->CurrentTask().SetMatchedItemState({ "flower_1", count });
    };
    for (const auto& id : { "c", "r_old", "r_new", "r_prio" })
        set(id, 0);
    set("a", 1);
    set("b", 1);
    set("r_ready", 1);

    // Story orders come first: b (101) and a (100) have 1 of 2 items, the newer ahead, and c has
    // none. Among the random ones r_ready leads, then the prioritised r_prio, then r_old (10)
    // before r_new (20), the older ahead.
    EXPECT_EQ(Ids(album->GetCurrentOrderedOrders()),
        (std::vector<std::string> { "b", "a", "c", "r_ready", "r_prio", "r_old", "r_new" }));
    // The buffer form empties the buffer first and lists the same.
    std::vector<std::shared_ptr<Order>> buffer { album->GetCurrentOrders().front() };
    album->GetCurrentOrderedOrders(buffer);
    EXPECT_EQ(Ids(buffer), (std::vector<std::string> { "b", "a", "c", "r_ready", "r_prio", "r_old", "r_new" }));
}

TEST_F(PostcardAlbumTest, AMissingCurrentPostcardFileKeepsThePlayersPlace)
{
    auto first = LoadAlbum();
    first->Data().CurrentPostcardId = "p3";
    first->Save();
    // Counted after the save, so a write during the next load would show as a difference.
    const auto writes = Writes();

    // p3 has neither a record nor a loaded file.
    auto album = LoadAlbum();
    // There is no postcard object, but the saved id stays p3 and nothing is written, so the
    // player's place is not overwritten by a fallback to p1.
    EXPECT_FALSE(album->CurrentPostcard());
    EXPECT_EQ(album->Data().CurrentPostcardId, "p3");
    EXPECT_TRUE(album->GetCurrentOrders().empty());
    EXPECT_EQ(Writes(), writes);
    EXPECT_EQ(album->CurrentPostcardId(), "p3");
}

TEST_F(PostcardAlbumTest, TheSavedCurrentIdIsReadBeforeLoading)
{
    auto album = MakeAlbum();
    // Nothing has been saved yet, so the id falls back to the first postcard of the list. With an
    // empty list there is nothing to fall back to, and the call throws.
    EXPECT_EQ(album->CurrentPostcardId(), "p1");
    configs.previews.clear();
    EXPECT_THROW(album->CurrentPostcardId(), std::runtime_error);
}

TEST_F(PostcardAlbumTest, LaterPostcardsLogNoAcquisitionEvent)
{
    // At position 1 finishing p1 logs "ua Postcard_1_complete"; at position 6 it must log no such
    // line.
    configs.postcards.at("p1").Position = 6;
    auto album = LoadAlbum();
    album->SetPostcardFinishTime();
    // Searching backwards from position 0 can match just at the start of the line, so this tests
    // for the prefix the recorder gives acquisition events.
    for (const auto& line : quests.lines)
        EXPECT_EQ(line.rfind("ua ", 0), std::string::npos) << line;
}

} // namespace
