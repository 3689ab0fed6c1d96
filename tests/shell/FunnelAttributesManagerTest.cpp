/*
 * Checks that funnel steps are logged a limited number of times, that their counters persist in
 * storage, and that the producer cooldown report builds on them. Events go through the installed
 * analytics service into a recording tracker, which the tests read back. Building a second
 * FunnelAttributesManager stands for a restart, since it has only the stored counters to go by.
 */
#include "EventsTestSupport.h"
#include "ShellTestSupport.h"

#include "services/storage/SimpleStorage.h"
#include "shell/FunnelAttributesManager.h"
#include "shell/ProducerRechargeableEventManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace lumvale;

namespace {

class FunnelAttributesManagerTest : public shelltest::ShellFixture {
protected:
    // The tracker is owned by the installed service, so this reference must not be used once the
    // analytics slot has been cleared.
    eventstest::RecordingTracker& recorded = eventstest::InstallRecordingAnalytics();
};

TEST_F(FunnelAttributesManagerTest, StepLoggedOnceSurvivesARestart)
{
    {
        // The inner scope destroys the first manager, so the next one can know of the step only
        // through storage. The single event carries 42, the length given by the first call.
        FunnelAttributesManager funnel;
        EXPECT_TRUE(funnel.LogStepOnce("item_stack", "item_stack", "Game_Screen", 42));
        EXPECT_FALSE(funnel.LogStepOnce("item_stack", "item_stack", "Game_Screen", 50));
    }
    FunnelAttributesManager reloaded;
    EXPECT_FALSE(reloaded.LogStepOnce("item_stack", "item_stack", "Game_Screen", 60));
    ASSERT_EQ(recorded.events.size(), 1u);
    EXPECT_EQ(recorded.events[0].ArgumentValue, "item_stack");
    EXPECT_EQ(recorded.events[0].Payload->at("funnel_length"), "42");
}

TEST_F(FunnelAttributesManagerTest, CountedStepStopsAtItsLimit)
{
    FunnelAttributesManager funnel;
    // Five calls against a limit of 3: the first three log the prefix with 1, 2 and 3 appended,
    // the last two log nothing, and the stored counter stays at 3.
    for (int i = 0; i < 5; ++i)
        funnel.LogStepUpTo("order_complete_", 3, "Home", 10);
    std::vector<std::string> steps;
    for (const auto& e : recorded.events)
        steps.push_back(e.ArgumentValue.value_or(""));
    EXPECT_EQ(steps, (std::vector<std::string> { "order_complete_1", "order_complete_2", "order_complete_3" }));
    EXPECT_EQ(FunnelAttributesManager().GetAttribute("order_complete_"), 3);
}

TEST_F(FunnelAttributesManagerTest, ReadingAnUnknownCounterWritesNothing)
{
    FunnelAttributesManager funnel;
    EXPECT_EQ(funnel.GetAttribute("no_more_energy"), 0);
    EXPECT_FALSE(orvani::SimpleStorage::Instance().LoadJson(FunnelAttributesManager::StorageKey).has_value());
    funnel.SetAttribute("chest_received_", 2);
    const auto stored = orvani::SimpleStorage::Instance().LoadJson(FunnelAttributesManager::StorageKey);
    ASSERT_TRUE(stored.has_value());
    // The earlier read had already added its counter in memory with 0, so the first write stores
    // it along with the one being set.
    EXPECT_EQ(*stored, (nlohmann::json { { "chest_received_", 2 }, { "no_more_energy", 0 } }));
}

TEST_F(FunnelAttributesManagerTest, StepIsNotCountedWithoutAnAnalyticsService)
{
    orvani::SDK::AnalyticsSlot().Clear();
    FunnelAttributesManager funnel;
    EXPECT_FALSE(funnel.LogStepOnce("item_stack", "item_stack", "Game_Screen", 1));
    EXPECT_EQ(funnel.GetAttribute("item_stack"), 0);
}

// A board whose producers the test sets directly. The count is deliberately 2 above the list size,
// so a report that used the size of the list instead would show: three producers give 5.
class FakeBoard final : public ProducerRechargeableEventManager::IBoardProducers {
public:
    std::vector<Producer> BoardProducers() const override { return producers; }
    std::int32_t ProducersCount() const override { return static_cast<std::int32_t>(producers.size()) + 2; }
    std::vector<Producer> producers;
};

TEST_F(FunnelAttributesManagerTest, AllProducersRechargingIsReportedAsTheBoardIs)
{
    struct Case {
        const char* name;
        std::vector<ProducerRechargeableEventManager::IBoardProducers::Producer> producers;
        std::vector<std::string> expected;
    };
    // A lone producer is not reported even while recharging, and one idle producer among several
    // is enough to prevent the report. The reporting case must stay last, because the checks after
    // the loop read its events and reuse its producers.
    const std::vector<Case> cases {
        { "one producer", { { "tool_1", true } }, {} },
        { "second not recharging", { { "tool_1", true }, { "tool_2", false }, { "tool_3", true } }, {} },
        { "all recharging", { { "tool_1", true }, { "tool_2", true }, { "tool_3", true } },
            { "User_Funnel", "Game_Event" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorded.events.clear();
        FunnelAttributesManager funnel;
        FakeBoard board;
        board.producers = c.producers;
        // The callback supplies the funnel length, which shows up as "77" in the payload of the
        // step.
        ProducerRechargeableEventManager reporter(board, funnel, [] { return std::int64_t { 77 }; });
        reporter.OnProducerCooldown();
        EXPECT_EQ(eventstest::Names(recorded), c.expected);
    }
    const auto& funnelStep = recorded.events.at(0);
    EXPECT_EQ(funnelStep.ArgumentValue, "producer_cooldown_all_1");
    EXPECT_EQ(*funnelStep.Payload,
        (orvani::analytics::TextMap {
            { "funnel_length", "77" }, { "item_id1", "tool_1" }, { "item_id2", "tool_2" }, { "item_id3", "tool_3" } }));
    EXPECT_EQ(recorded.events.at(1).Payload->at("producer_cooldown_all"), "5");

    // Later cooldowns: the funnel step is already counted, the game event goes every time.
    recorded.events.clear();
    // A new manager picks up the step counted in the loop from storage, so only the game event is
    // left to send.
    FunnelAttributesManager funnel;
    FakeBoard board;
    board.producers = cases.back().producers;
    ProducerRechargeableEventManager(board, funnel, [] { return std::int64_t { 80 }; }).OnProducerCooldown();
    EXPECT_EQ(eventstest::Names(recorded), (std::vector<std::string> { "Game_Event" }));
}

} // namespace
