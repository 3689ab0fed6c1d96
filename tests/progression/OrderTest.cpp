/*
 * Exercises a single order, built from JSON or from a prepared config: how tasks come out of it,
 * how matched counts become progress and readiness, how landed items are counted, and which quest
 * events starting and completing produce. Orders come from the fixture's order factory, whose
 * quest recorder turns events into lines that the tests compare as text. The clock is manual, so
 * start times and quest lengths are exact numbers. A last group checks the delivery object that
 * tracks a ribbon socket while the carousel moves.
 */
#include "OrderTestSupport.h"
#include "board/UnixTimestamp.h"
#include "progression/OrderTaskDelivery.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace lumvale;
using ordertest::OrderFixture;

namespace {

using State = OrderTask::StateOfCompleteness;

class OrderTest : public OrderFixture { };

TEST_F(OrderTest, AnOrderWithoutTasksHasOneTaskOfItsOwnItems)
{
    // The JSON has no "tasks" member, so the order forms one task from its own lists. The task's
    // id is the order's id joined to its position: "o1" and 1 give "o1_1".
    auto order = MakeOrder(OrderType::Story, R"({"id": "o1",
        "required_items": [{"id": "A", "quantity": 2}, {"id": "B", "quantity": 1}],
        "rewards": [{"reward_type": "coins", "quantity": 5}]})");
    ASSERT_EQ(order->TaskCount(), 1);
    const auto& task = order->CurrentTask();
    EXPECT_EQ(task.Config().Id, "o1_1");
    // Position counts from 1 and Index from 0, so the same first task shows 1 here and 0 below.
    EXPECT_EQ(task.Config().Position, 1);
    EXPECT_EQ(task.Index(), 0);
    // Units are summed over the entries, not the entries counted: 2 of A and 1 of B make 3.
    EXPECT_EQ(task.boardItemsRequiredCount(), 3);
    EXPECT_EQ(task.Reward()->Collectables.size(), 1u);
    // The order's own record is written back as it was read.
    EXPECT_FALSE(nlohmann::json(*order->Data().Config).contains("tasks"));
    // The task's lists are the record's own: the matcher's sort in place reaches the saved order.
    auto& required = order->CurrentTask().RequiredItems();
    // Reversing the list through the task turns A, B into B, A. Reading B back from the order's
    // serialized config proves that both work on one vector.
    std::reverse(required.begin(), required.end());
    EXPECT_EQ(nlohmann::json(*order->Data().Config)["required_items"][0]["id"], "B");
    // Addresses are compared because an equal copy would also pass a comparison by value, yet
    // would miss later changes in place.
    EXPECT_EQ(&*order->CurrentTask().RewardConfigs(), &*order->Data().Config->Rewards);

    auto empty = MakeOrder(OrderType::Story, R"({"id": "o2"})");
    ASSERT_EQ(empty->TaskCount(), 1);
    EXPECT_TRUE(empty->CurrentTask().RequiredItems().empty());
    // A matched item that the order does not require must change nothing. With zero required units
    // the progress stays 0, and the task is not ready even though nothing is missing.
    empty->CurrentTask().SetMatchedItemState({ "A", 3 });
    EXPECT_EQ(empty->CurrentTask().Progress(), 0.0f);
    EXPECT_FALSE(empty->CurrentTask().IsReady());
}

// Required entries and what the matcher found for each (one count per entry, at its position).
struct MatchCase {
    const char* name;
    std::vector<RequiredItemConfig> required;
    // Fed to the task in this order. When an id is named twice, its first record belongs to the
    // first entry and its second record to the second, so the sequence matters.
    std::vector<RequiredItemConfig> matched;
    // The mean of the entries' shares, with each share capped at 1, not matched units over all
    // units. A at 1 of 2 and B at 4 of 4 give (0.5 + 1) / 2 = 0.75, where counting units would
    // give 5 / 6. A at 5 of 2 still counts as 1.
    float progress;
    bool ready;
    State state;
};

TEST_F(OrderTest, ProgressReadinessAndCompletenessFollowTheMatchedCounts)
{
    const std::vector<MatchCase> cases {
        { "nothing matched yet", { { "A", 2 }, { "B", 4 } }, {}, 0.0f, false, State::NotCompleted },
        { "none on the board", { { "A", 2 }, { "B", 4 } }, { { "A", 0 }, { "B", 0 } }, 0.0f, false,
            State::NotCompleted },
        { "half of one, all of the other", { { "A", 2 }, { "B", 4 } }, { { "A", 1 }, { "B", 4 } }, 0.75f, false,
            State::PartiallyCompleted },
        { "more than needed", { { "A", 2 }, { "B", 4 } }, { { "A", 5 }, { "B", 4 } }, 1.0f, true, State::Completed },
        // The matcher serves the smaller entry first: three A give 3 and then 2.
        { "one id in two entries, enough", { { "A", 1 }, { "A", 2 } }, { { "A", 3 }, { "A", 2 } }, 1.0f, true,
            State::Completed },
        // Two A: the first entry takes one, the second gets the one left. Not ready.
        { "one id in two entries, too few", { { "A", 1 }, { "A", 2 } }, { { "A", 2 }, { "A", 1 } }, 0.75f, false,
            State::PartiallyCompleted },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The config is built directly so that the case's entries keep their positions, which the
        // matched counts are tied to.
        auto config = std::make_shared<OrderConfig>();
        config->Id = "o";
        config->RequiredItems = c.required;
        auto order = orderFactory.Create(std::make_shared<OrderData>(OrderType::Story, config));
        auto& task = order->CurrentTask();
        for (const auto& m : c.matched)
            task.SetMatchedItemState(m);
        EXPECT_FLOAT_EQ(task.Progress(), c.progress);
        EXPECT_EQ(task.IsReady(), c.ready);
        EXPECT_EQ(task.GetCompletenessState(), c.state);
    }
}

TEST_F(OrderTest, MatchCountsAreReadPerEntry)
{
    auto order = MakeOrder(
        OrderType::Story, R"({"id": "o", "required_items": [{"id": "A", "quantity": 1}, {"id": "A", "quantity": 2}]})");
    auto& task = order->CurrentTask();
    // Both records carry the id A. The first fills entry 0 and the second fills entry 1, so the
    // later one must not overwrite the earlier one.
    task.SetMatchedItemState({ "A", 2 });
    task.SetMatchedItemState({ "A", 1 });
    EXPECT_EQ(task.GetMatchCount(task.RequiredItems()[0]), 2);
    EXPECT_EQ(task.GetMatchCount(task.RequiredItems()[1]), 1);
    // A record that is not one of the task's entries reads the first count of its id.
    EXPECT_EQ(task.GetMatchCount(RequiredItemConfig { "A", 9 }), 2);
    EXPECT_EQ(task.GetMatchCount(RequiredItemConfig { "B", 1 }), 0);
    // Once the counts are dropped, an entry reads 0 again, the same as before any match.
    task.CleanUpMatchedItems();
    EXPECT_EQ(task.GetMatchCount(task.RequiredItems()[0]), 0);
}

// The task counts one arrival per landed unit. On reaching the required number it raises
// BoardItemsFlightComplete and starts again from zero, so a task that needs two units raises twice
// over four arrivals.
TEST_F(OrderTest, DeliveryCompletesOnceEveryRequiredUnitHasFlown)
{
    struct Case {
        const char* name;
        const char* required;
        int arrivals;
        int raised;
        // The counter after the last arrival: 0 when that arrival completed a delivery, otherwise
        // the arrivals so far. Two of three units leave 2, and a task that requires nothing counts
        // its arrivals without raising the event.
        int countAfter;
    };
    const std::vector<Case> cases {
        { "three of one id", R"([{"id": "A", "quantity": 3}])", 3, 1, 0 },
        { "two ids", R"([{"id": "A", "quantity": 2}, {"id": "B", "quantity": 1}])", 2, 0, 2 },
        // Every unit of an id named twice flies and counts.
        { "one id named twice", R"([{"id": "A", "quantity": 1}, {"id": "A", "quantity": 2}])", 3, 1, 0 },
        { "two deliveries in a row", R"([{"id": "A", "quantity": 2}])", 4, 2, 0 },
        { "nothing required", R"([])", 2, 0, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's array is spliced into a whole order. The temporary string lives until the end
        // of this statement, so the pointer from c_str() is valid for the call.
        auto order = MakeOrder(
            OrderType::Story, (std::string(R"({"id": "o", "required_items": )") + c.required + "}").c_str());
        auto& task = order->CurrentTask();
        int raised = 0;
        auto subscription = task.BoardItemsFlightComplete.Subscribe([&](const OrderTask&) { ++raised; });
        for (int i = 0; i < c.arrivals; ++i)
            task.SetBoardItemFlightComplete();
        EXPECT_EQ(raised, c.raised);
        EXPECT_EQ(task.boardItemFlightCompleteCount(), c.countAfter);
    }
}

// The tasks differ in their items, and t1 alone has a reward, so an event that took its data from
// the wrong task would show in the compared lines.
constexpr const char* TwoTaskOrder = R"({"id": "o1", "tasks": [
    {"id": "t1", "position": 1, "required_items": [{"id": "A", "quantity": 2}, {"id": "B", "quantity": 1}],
     "rewards": [{"reward_type": "coins", "quantity": 3}]},
    {"id": "t2", "position": 2, "required_items": [{"id": "C", "quantity": 1}]}]})";

TEST_F(OrderTest, StartingATaskIsRecordedAndReportedOnce)
{
    auto order = MakeOrder(OrderType::Story, TwoTaskOrder);
    const auto start = UnixTimestamp::GetTotalSeconds();
    // The second call comes 30 seconds later. It must neither move the recorded start time nor
    // write a second line, so starting an order again is harmless to its data.
    order->StartOrder();
    Advance(30);
    order->StartOrder();

    EXPECT_EQ(order->Data().TasksStartedAt->at(0), start);
    ASSERT_EQ(quests.lines.size(), 1u);
    EXPECT_EQ(quests.lines[0], R"(Quest_New task_id=t1 Home story_order {"details":"o1","item1":"A-2","item2":"B-1"})");
    // Rewards are not part of the recorded line, so they are checked on the stored event itself.
    ASSERT_TRUE(quests.events[0].Rewards);
    EXPECT_EQ(quests.events[0].Rewards->size(), 1u);
}

TEST_F(OrderTest, CompletingStoryTasksReportsTheirLengthAndStartsTheNext)
{
    auto order = MakeOrder(OrderType::Story, TwoTaskOrder);
    order->StartOrder();
    Advance(40);
    std::vector<bool> indexChanges;
    // The flag is the argument given on completion, passed through to the listeners. It also
    // decides the reported screen: false gives Game_Screen and true gives Home.
    auto subscription = order->TaskIndexChanged.Subscribe([&](bool fromPopup) { indexChanges.push_back(fromPopup); });

    // Completing through the task moves the order on just as CompleteCurrentTask does. The index
    // becomes 1 and the start of t2 is recorded in the same step.
    order->CurrentTask().Complete(false);
    EXPECT_EQ(order->CurrentTaskIndex(), 1);
    EXPECT_EQ(order->Data().TasksStartedAt->at(1), UnixTimestamp::GetTotalSeconds());
    Advance(5);
    // t2 started when t1 completed, so its length is 5 seconds and not the 45 since the order
    // started. The index then moves past the last task, which makes the order complete.
    order->CompleteCurrentTask(true);

    EXPECT_TRUE(order->AllTasksCompleted());
    EXPECT_EQ(indexChanges, (std::vector<bool> { false, true }));
    // The last completion records no start and announces no new quest.
    EXPECT_EQ(order->Data().TasksStartedAt->size(), 2u);
    // A completion is written before the start of the next task. The two lengths are the 40 and 5
    // seconds the clock was advanced.
    EXPECT_EQ(quests.lines,
        (std::vector<std::string> {
            R"(Quest_New task_id=t1 Home story_order {"details":"o1","item1":"A-2","item2":"B-1"})",
            R"(Quest_Complete task_id=t1 Game_Screen story_order {"details":"o1","quest_length":"40"})",
            R"(Quest_New task_id=t2 Game_Screen story_order {"details":"o1","item1":"C-1"})",
            R"(Quest_Complete task_id=t2 Home story_order {"details":"o1","quest_length":"5"})",
        }));
}

TEST_F(OrderTest, CompletionTimeFallsBackToTheOrderStartAndOtherwiseIsNotReported)
{
    auto random
        = MakeOrder(OrderType::Random, R"({"internal_id": "r1", "required_items": [{"id": "A", "quantity": 1}]})");
    // Starting the order writes the single line counted below; completing it must add none.
    random->StartOrder();
    random->CompleteCurrentTask(false);
    // Random orders report no completion here.
    EXPECT_EQ(quests.lines.size(), 1u);

    // A copy kept for an unclaimed reward has no task start times.
    auto data
        = std::make_shared<OrderData>(OrderData::CopyOf(*MakeOrder(OrderType::Story, TwoTaskOrder)->SharedData()));
    // With no start time for the task, the order's own start is used: set to now and read 12
    // seconds later, it gives 12. The -1 below cannot be a result, so it shows that the value was
    // really written.
    data->StartedAt = UnixTimestamp::GetTotalSeconds();
    auto copy = orderFactory.Create(data);
    Advance(12);
    std::int64_t seconds = -1;
    EXPECT_TRUE(copy->GetTaskCompletionTime(seconds));
    EXPECT_EQ(seconds, 12);

    // This order was not started, so neither the task nor the order has a start time. The missing
    // length is logged, but the order still moves on and t2's start is the last line.
    auto unknown = MakeOrder(OrderType::Story, TwoTaskOrder);
    testsupport::LogCapture log;
    unknown->CompleteCurrentTask(false);
    EXPECT_TRUE(log.Contains("Can't calculate task completion time"));
    EXPECT_EQ(quests.lines.back(), R"(Quest_New task_id=t2 Game_Screen story_order {"details":"o1","item1":"C-1"})");
}

TEST_F(OrderTest, ATaskWithoutRequiredItemsIsNotAnnounced)
{
    auto order = MakeOrder(OrderType::Story, R"({"id": "empty"})");
    testsupport::LogCapture log;
    order->StartOrder();
    EXPECT_TRUE(log.Contains("Trying to get in order empty required items but there are no any"));
    EXPECT_TRUE(quests.lines.empty());
    // The start time is recorded even though no quest line is written, so the order still counts
    // as started.
    EXPECT_EQ(order->Data().TasksStartedAt->size(), 1u);
}

TEST_F(OrderTest, ASavedNegativeTaskIndexRestartsTheOrder)
{
    auto data = std::make_shared<OrderData>(OrderType::Story, ParseOrder(TwoTaskOrder));
    // A negative index names no task. The factory resets it to 0 while creating the order, which
    // is why the log capture is opened before Create.
    data->TaskIndex = -2;
    testsupport::LogCapture log;
    auto order = orderFactory.Create(data);
    EXPECT_EQ(order->CurrentTaskIndex(), 0);
    EXPECT_EQ(order->CurrentTask().Config().Id, "t1");
    EXPECT_TRUE(log.Contains("restarts at its first task"));
}

} // namespace

namespace {

// A ribbon whose socket moves with the carousel, and goes when the ribbon closes.
class MovingSockets final : public lumvale::IOrderRibbonSockets {
public:
    // Answers for item A alone, and just while the ribbon is open. The position is computed from x
    // on each call, so a target that asks again sees the carousel's movement.
    std::optional<engine::Vector3> RibbonSocketPosition(const lumvale::Order&, const std::string& itemId) const override
    {
        if (!open || itemId != "A")
            return std::nullopt;
        return engine::Vector3 { x, 50, 0 };
    }
    float x = 10;
    bool open = true;
};

TEST_F(OrderTest, ADeliveredItemFollowsItsRibbonSocketAndKeepsTheLastPointOnceTheRibbonCloses)
{
    auto order = MakeOrder(OrderType::Story, R"({"id": "o1", "required_items": [{"id": "A", "quantity": 1}]})");
    MovingSockets sockets;
    // The delivery is given a plain pointer to the sockets, so they are declared first and are
    // destroyed after it.
    const OrderTaskDelivery delivery(order, order->CurrentTask(), &sockets);
    EXPECT_FALSE(delivery.RibbonSocketTarget("B"));

    auto target = delivery.RibbonSocketTarget("A");
    ASSERT_TRUE(target);
    EXPECT_EQ(target->point, (engine::Vector3 { 10, 50, 0 }));
    sockets.x = 30;
    EXPECT_EQ(target->Refresh(), (engine::Vector3 { 30, 50, 0 }));
    // A closed ribbon has no position to give, so Refresh returns the last point it obtained, x at
    // 30, and the target stops being live. An item in flight thus still has somewhere to land.
    sockets.open = false;
    EXPECT_EQ(target->Refresh(), (engine::Vector3 { 30, 50, 0 }));
    EXPECT_FALSE(target->IsLive());

    // Without a carousel there is nowhere to fly.
    const OrderTaskDelivery unseen(order, order->CurrentTask(), nullptr);
    EXPECT_FALSE(unseen.RibbonSocketTarget("A"));
}

} // namespace
