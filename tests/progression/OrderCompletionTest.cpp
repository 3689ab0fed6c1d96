/*
 * Exercises what completing an order task does to the album, the stored cloud keys, the player's
 * coins, the ads and the analytics. A test fills the board, runs a matching pass and pulls the
 * ribbon, then hands the task to CompleteOrderTask. The sequence this creates in sequences.made is
 * driven by hand with ShowTask and Finish, so effects at completion and effects during the
 * sequence are checked apart. The kill tests replay the storage writes of one completion and start
 * again from each of them.
 */
#include "MatcherTestSupport.h"
#include "board/PlayerModel.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace lumvale;

namespace {

// Adds an event log to the shared fixture, and the means to cut a completion off between two
// storage writes. Events subscribed through Record land in one list, so their relative order
// across four signals can be compared as a single string.
class OrderCompletionTest : public matchertest::MatcherFixture {
protected:
    // Puts the items on the board, matches and pulls the ribbon of the order's current task.
    OrderTask& PullReadyRibbon(const std::string& orderId, const std::vector<std::pair<std::string, Cell>>& items)
    {
        for (const auto& [id, cell] : items)
            Place(id, cell);
        // Validate only requests a matching pass; the pass itself runs in the following frame, so
        // without RunFrame the task would not be ready yet.
        controller.Validate();
        RunFrame();
        auto order = CurrentOrder(orderId);
        EXPECT_TRUE(order && order->CurrentTask().IsReady());
        // Pulling the ribbon pauses matching until CompleteOrderAnimationFinished, so a test that
        // needs another pass afterwards must call that first.
        controller.CompleteOrderRibbonPulled(*order);
        return order->CurrentTask();
    }
    // A random order "r1" of the gardener for one chest_1, paying 10 coins, added to the album and
    // its ribbon pulled with the chest on the board.
    OrderTask& PullRandomOrderRibbon()
    {
        // The order goes by its "internal_id", so lookups use "r1" and not "cfg_r1". The config
        // has no "tasks"; its required items form a single task, which is reported as "r1_1".
        auto config = std::make_shared<OrderConfig>(
            nlohmann::json::parse(R"({"id": "cfg_r1", "internal_id": "r1", "expert": "gardener",
            "position": 1, "required_items": [{"id": "chest_1", "quantity": 1}],
            "rewards": [{"reward_type": "coins", "quantity": 10}]})")
                .get<OrderConfig>());
        album.AppendRandomOrder(std::make_shared<OrderData>(OrderType::Random, config));
        // Saved here so that the stored album already holds the order before the step under test
        // makes its first write.
        album.Save();
        return PullReadyRibbon("r1", { { "chest_1", { 4, 4 } } });
    }
    // A key or member that was never written reads as JSON null, whose size is 0 and which counts
    // as empty, so callers need no existence check first.
    nlohmann::json Unclaimed() { return cloud.keys[PlayerModel::PlayerDataKey]["UnclaimedOrders"]; }
    std::string Events()
    {
        std::string text;
        for (const auto& event : events)
            text += event + ";";
        return text;
    }
    // Call it before the step under test, or that step's events are missed. A full completion
    // raises the four signals in the order they are subscribed here.
    void Record()
    {
        subscriptions.push_back(album.OrderTaskCompleted.Subscribe(
            [this](OrderTask& task) { events.push_back("task " + task.Config().Id); }));
        subscriptions.push_back(
            album.OrderCompletedInModel.Subscribe([this](Order& order) { events.push_back("model " + order.Id()); }));
        subscriptions.push_back(album.OrderTaskRewardCompleted.Subscribe(
            [this](OrderTask& task) { events.push_back("reward " + task.Config().Id); }));
        subscriptions.push_back(
            album.OrderCompleted.Subscribe([this](Order& order) { events.push_back("completed " + order.Id()); }));
    }

    // The cloud keys as each write of the step left them: where a kill after that write leaves them.
    std::vector<std::map<std::string, nlohmann::json>> KeysAfterEachWrite(const std::function<void()>& step)
    {
        std::vector<std::map<std::string, nlohmann::json>> states;
        // Copies the full map, so a snapshot also shows the records that the write in question did
        // not touch.
        cloud.saved = [&](const std::string&) { states.push_back(cloud.keys); };
        step();
        // The callback refers to the local vector, so it has to be gone before the function
        // returns; a later write would otherwise append to a destroyed object.
        cloud.saved = nullptr;
        return states;
    }
    // A start over the keys: the player record first, then the album, as the game loads them.
    void Restart(std::map<std::string, nlohmann::json> keys)
    {
        cloud.keys = std::move(keys);
        player->Load();
        album.Load();
    }

    // Declared before the subscriptions and therefore destroyed after them, since their handlers
    // append to it.
    std::vector<std::string> events;
    std::vector<engine::Subscription> subscriptions;
};

// Finishing the first of the two tasks of s1 moves the order on without completing it, so neither
// "model" nor "completed" may appear in the log.
TEST_F(OrderCompletionTest, ATaskOfAStoryOrderWithMoreTasksQueuesItsRewardAndTheOrderGoesOn)
{
    Record();
    auto& task = PullReadyRibbon("s1", { { "flower_2", { 0, 0 } } });
    // Taken after the ribbon pull, so the comparison below counts writes made by the completion
    // itself.
    const auto albumWrites = cloud.writes[PostcardAlbumData::StorageKey];
    const auto coins = player->Coins.Value();
    int delivered = 0;
    auto flights = task.BoardItemsFlightComplete.Subscribe([&](const OrderTask&) { ++delivered; });
    album.CompleteOrderTask(task, false);

    EXPECT_EQ(Events(), "task s1_a;");
    auto s1 = CurrentOrder("s1");
    ASSERT_TRUE(s1);
    EXPECT_EQ(s1->CurrentTask().Config().Id, "s1_b");
    EXPECT_GT(cloud.writes[PostcardAlbumData::StorageKey], albumWrites);
    EXPECT_EQ(cloud.keys[PostcardAlbumData::StorageKey]["postcards"][0]["story_orders"][0]["task_index"], 1);
    ASSERT_EQ(Unclaimed().size(), 1u);
    EXPECT_EQ(Unclaimed()[0]["id"], "s1");
    // The queued reward carries 1, the index the order has moved on to: s1_a had index 0 and s1_b
    // has 1.
    EXPECT_EQ(Unclaimed()[0]["task_index"], 1);
    EXPECT_EQ(player->Coins.Value(), coins) << "a story reward waits for the story reward screen";
    EXPECT_EQ(boardLogic.Item({ 0, 0 }), nullptr) << "the delivered item left the board";
    EXPECT_EQ(delivered, 1);
    ASSERT_EQ(sequences.made.size(), 1u);
    EXPECT_TRUE(sequences.made[0]->begun);
    EXPECT_TRUE(sequences.made[0]->waitForBoardItems);
    EXPECT_EQ(session.story, 0);

    // Ads are asked for and their counters raised when the sequence shows the task, not at
    // completion. The story order counter has no entry because s1 is still running.
    sequences.made[0]->ShowTask();
    EXPECT_EQ(ads.asked, (std::vector<std::string> { "task_complete" }));
    const auto& counters = prefs.Data().AdData.InterstitialCounters.counters;
    EXPECT_EQ(counters.at("tasks_between_ads"), 1);
    EXPECT_EQ(counters.at("all_tasks_and_orders_between_ads"), 1);
    EXPECT_FALSE(counters.contains("story_orders_between_ads"));

    sequences.made[0]->Finish();
    EXPECT_EQ(Events(), "task s1_a;reward s1_a;");
}

TEST_F(OrderCompletionTest, TheLastTaskOfAStoryOrderCompletesItAndStartsTheOrdersItUnlocks)
{
    Record();
    // One below the milestone: completing s1 raises the count from 19 to 20, which yields the
    // "order_20_complete" line checked below.
    recorder.funnel[PostcardAlbum::FunnelManagerOrderCompleteKey] = 19;
    auto& first = PullReadyRibbon("s1", { { "flower_2", { 0, 0 } } });
    album.CompleteOrderTask(first, false);
    sequences.made[0]->Finish();
    // Ends the pause begun by the first ribbon pull. Without it no pass would run and s1_b could
    // not become ready in the second PullReadyRibbon.
    controller.CompleteOrderAnimationFinished();
    events.clear();
    quests.lines.clear();

    std::vector<std::string> started;
    auto startedSubscription = album.NewOrderStarted.Subscribe([&](Order& order) { started.push_back(order.Id()); });
    auto& last = PullReadyRibbon("s1", { { "flower_1", { 0, 1 } }, { "flower_1", { 1, 1 } } });
    album.CompleteOrderTask(last, true);

    // The reward and completed events are still absent here; they follow when the sequence
    // finishes.
    EXPECT_EQ(Events(), "task s1_b;model s1;");
    EXPECT_EQ(album.CurrentPostcard()->Data().CompletedOrderIds, (std::vector<std::string> { "s1" }));
    EXPECT_EQ(CurrentOrder("s1"), nullptr);
    EXPECT_EQ(started, (std::vector<std::string> { "s3" }));
    EXPECT_EQ(session.story, 1);
    EXPECT_EQ(liveOps.attributes["last_completed_story_order_id"], "s1");
    EXPECT_NE(std::find(liveOps.triggers.begin(), liveOps.triggers.end(), R"(order_completed {"order_id":"s1"})"),
        liveOps.triggers.end());
    EXPECT_EQ(
        std::count_if(quests.lines.begin(), quests.lines.end(),
            [](const std::string& line) { return line.starts_with("Quest_Complete order_id=s1 Home story_order"); }),
        1);
    EXPECT_NE(std::find(quests.lines.begin(), quests.lines.end(), "ua order_20_complete"), quests.lines.end());
    EXPECT_EQ(recorder.funnel[PostcardAlbum::FunnelManagerOrderCompleteKey], 20);
    EXPECT_EQ(recorder.funnel["order_complete_"], 1);
    EXPECT_NE(std::find(recorder.events.begin(), recorder.events.end(), "funnel Game_Screen order_complete_1"),
        recorder.events.end());
    // The true passed to CompleteOrderTask is stored in this flag and also keeps the sequence from
    // waiting for board items.
    EXPECT_TRUE(album.Data().Postcards[0]->StoryOrders[0]->FinishedFromOrderPopup);
    // One entry for each finished task: s1_a from the setup and s1_b from this step.
    EXPECT_EQ(Unclaimed().size(), 2u);
    ASSERT_EQ(sequences.made.size(), 2u);
    EXPECT_FALSE(sequences.made[1]->waitForBoardItems) << "from the order popup";

    sequences.made[1]->ShowTask();
    // The first sequence was finished without ShowTask, so both requests come from this one. No
    // placement is listed in ads.shown, so after the task placement the order placement is tried
    // as well.
    EXPECT_EQ(ads.asked, (std::vector<std::string> { "task_complete", "story_order_complete" }));
    EXPECT_EQ(prefs.Data().AdData.InterstitialCounters.counters.at("story_orders_between_ads"), 1);
    sequences.made[1]->Finish();
    EXPECT_EQ(Events(), "task s1_b;model s1;reward s1_b;completed s1;");
}

TEST_F(OrderCompletionTest, ARandomOrderPaysAtOnceAndLeavesTheAlbumBeforeItsSequenceEnds)
{
    Record();
    auto& task = PullRandomOrderRibbon();
    const auto coins = player->Coins.Value();
    album.CompleteOrderTask(task, false);

    EXPECT_EQ(Events(), "task r1_1;model r1;");
    EXPECT_TRUE(album.RandomOrders().empty());
    EXPECT_TRUE(cloud.keys[PostcardAlbumData::StorageKey]["random_orders"].empty());
    EXPECT_EQ(player->Coins.Value(), coins + 10);
    EXPECT_TRUE(Unclaimed().empty());
    EXPECT_EQ(session.random, 1);
    EXPECT_EQ(boardLogic.Item({ 4, 4 }), nullptr);

    sequences.made[0]->ShowTask();
    // A random order asks under its own placement alone, yet it still adds to the combined
    // counter.
    EXPECT_EQ(ads.asked, (std::vector<std::string> { "random_order_complete" }));
    const auto& counters = prefs.Data().AdData.InterstitialCounters.counters;
    EXPECT_EQ(counters.at("random_orders_between_ads"), 1);
    EXPECT_EQ(counters.at("all_tasks_and_orders_between_ads"), 1);
    // The order has already left the album, but Finish still reports its task and the order
    // itself, so both objects must outlive the album entry.
    sequences.made[0]->Finish();
    EXPECT_EQ(Events(), "task r1_1;model r1;reward r1_1;completed r1;");
}

TEST_F(OrderCompletionTest, AShownTaskInterstitialAsksForNoOther)
{
    // With this placement counted as shown, the "story_order_complete" request that would
    // otherwise follow must not be made.
    ads.shown = { "task_complete" };
    auto& task = PullReadyRibbon("s2", { { "flower_1", { 0, 0 } }, { "flower_1", { 1, 0 } } });
    album.CompleteOrderTask(task, false);
    sequences.made[0]->ShowTask();
    EXPECT_EQ(ads.asked, (std::vector<std::string> { "task_complete" }));
}

TEST_F(OrderCompletionTest, OnlyTheFirstThreeStoryOrdersLogAFunnelStep)
{
    // The count already stands at the limit, so the completion must neither raise it to 4 nor log
    // a step.
    recorder.funnel["order_complete_"] = 3;
    auto& task = PullReadyRibbon("s2", { { "flower_1", { 0, 0 } }, { "flower_1", { 1, 0 } } });
    album.CompleteOrderTask(task, false);
    EXPECT_EQ(recorder.funnel["order_complete_"], 3);
    EXPECT_EQ(std::count_if(recorder.events.begin(), recorder.events.end(),
                  [](const std::string& line) { return line.starts_with("funnel Game_Screen order_complete_"); }),
        0);
}

TEST_F(OrderCompletionTest, ATaskThatIsNotTheOrdersCurrentOneIsRefused)
{
    testsupport::LogCapture log;
    auto s1 = CurrentOrder("s1");
    // The task at index 1, while the order is still at index 0. The refusal must leave the index
    // alone, make no sequence and log its reason.
    auto& later = *s1->Tasks()[1];
    album.CompleteOrderTask(later, false);
    EXPECT_EQ(s1->CurrentTaskIndex(), 0);
    EXPECT_TRUE(sequences.made.empty());
    EXPECT_TRUE(log.Contains("is not the current task"));
}

} // namespace

namespace {

TEST_F(OrderCompletionTest, DebugOperationsCompleteAndRollBackTheStoryWithoutTheBoard)
{
    // Completes s1 and s2 and leaves the last of the three story orders open. Unlike the ribbon
    // path, it creates no sequence.
    album.CompleteTillLastOrder();
    EXPECT_EQ(album.CurrentPostcard()->Data().CompletedOrderIds, (std::vector<std::string> { "s1", "s2" }));
    EXPECT_EQ(album.CurrentPostcard()->GetUncompletedStoryOrders().size(), 1u);
    EXPECT_EQ(cloud.keys[PostcardAlbumData::StorageKey]["postcards"][0]["completed_orders"],
        nlohmann::json::array({ "s1", "s2" }));
    EXPECT_TRUE(sequences.made.empty());

    // The argument is the number of completed orders to keep: 1 keeps s1 and reopens s2. The story
    // order records go back to task 0 with no start time.
    album.SetCurrentPostcardOrder(1);
    EXPECT_EQ(album.CurrentPostcard()->Data().CompletedOrderIds, (std::vector<std::string> { "s1" }));
    for (const auto& record : album.CurrentPostcard()->Data().StoryOrders) {
        EXPECT_EQ(record->TaskIndex, 0);
        EXPECT_EQ(record->StartedAt, 0);
    }

    const auto coins = player->Coins.Value();
    // Stops before the order it is given: index 2 is the third order, so s1 and s2 end up
    // completed.
    album.CompleteTillOrderImmediately(*album.CurrentPostcard()->StoryOrders()[2], true);
    EXPECT_EQ(album.CurrentPostcard()->Data().CompletedOrderIds, (std::vector<std::string> { "s1", "s2" }));
    EXPECT_EQ(player->Coins.Value(), coins) << "s2 pays gems";
    // CompleteTillLastOrder counted two orders and s2 counts again after the rollback, 2 + 1 = 3;
    // rolling back takes nothing off the session count.
    EXPECT_EQ(session.story, 3);
}

} // namespace

namespace {

// The album stores the completion first and "player_data" the reward second: a kill after either
// write, and a second start after that, find the task and its reward together, paid once.
TEST_F(OrderCompletionTest, AKillAfterAnyWriteOfAStoryTaskKeepsTheTaskAndItsQueuedRewardTogether)
{
    auto& task = PullReadyRibbon("s1", { { "flower_2", { 0, 0 } } });
    const auto states = KeysAfterEachWrite([&] { album.CompleteOrderTask(task, false); });
    // With fewer than two snapshots there would be no state between the album's write and the
    // player's to start from.
    ASSERT_GE(states.size(), 2u);
    for (std::size_t i = 0; i < states.size(); ++i) {
        SCOPED_TRACE("killed after write " + std::to_string(i + 1));
        // The first start loads the snapshot, the second loads the keys as the first one left
        // them, which reveals a recovery that runs twice. Restart takes its map by value, so
        // passing cloud.keys, which it then overwrites, works.
        for (int start = 0; start < 2; ++start) {
            Restart(start == 0 ? states[i] : cloud.keys);
            auto s1 = CurrentOrder("s1");
            ASSERT_TRUE(s1);
            // Either outcome is allowed as long as both records agree: index 1 with one queued
            // reward, or index 0 with none.
            const bool done = s1->CurrentTaskIndex() == 1;
            EXPECT_EQ(Unclaimed().size(), done ? 1u : 0u);
            // A leftover entry would be found again by the next start, so loading has to clear it.
            EXPECT_FALSE(cloud.keys[PostcardAlbumData::StorageKey].contains("pending_order_rewards"));
        }
    }
}

TEST_F(OrderCompletionTest, AKillAfterAnyWriteOfARandomTaskPaysItsRewardOnceWithTheCompletion)
{
    auto& task = PullRandomOrderRibbon();
    const auto coins = player->Coins.Value();
    const auto states = KeysAfterEachWrite([&] { album.CompleteOrderTask(task, false); });
    ASSERT_GE(states.size(), 2u);
    for (std::size_t i = 0; i < states.size(); ++i) {
        SCOPED_TRACE("killed after write " + std::to_string(i + 1));
        for (int start = 0; start < 2; ++start) {
            Restart(start == 0 ? states[i] : cloud.keys);
            const bool done = album.RandomOrders().empty();
            // A snapshot without the order must give coins + 10 on both starts, even if its player
            // record was written before the payment. One that still has the order gives the old
            // amount.
            EXPECT_EQ(player->Coins.Value(), coins + (done ? 10 : 0));
        }
    }
}

} // namespace
