/*
 * Checks how the composed game matches board items to story orders and what follows from a match:
 * readiness, slot highlights, album updates and the order-ready funnel. A test places items, asks
 * for matching through ApplyResult() or Validate(), and then runs a frame, because the pass
 * happens in the frame and not in the call. It then reads the orders, the recording view and the
 * recorded analytics. A second fixture swaps in a story that pins down sorting and counting.
 */
#include "GivenWorldFixture.h"
#include "progression/OrderController.h"
#include "progression/OrderHelper.h"
#include "progression/QuestAnalytics.h"
#include "shell/EventsTestSupport.h"
#include "shell/LumvaleAnalyticEvents.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace lumvale;

namespace {

std::vector<std::string> Matched(const OrderTask& task)
{
    std::vector<std::string> lines;
    for (const auto& entry : task.MatchedItems())
        lines.push_back(entry.Id + " " + std::to_string(entry.Quantity));
    return lines;
}

// Two flower_1 satisfy s2, and merged they become the one flower_2 that s1's first task needs, so
// a single merge moves readiness from one order to the other.
constexpr const char* MatcherStory = R"([
    {"id": "s1", "position": 1, "tasks": [
        {"id": "s1_a", "position": 1, "required_items": [{"id": "flower_2", "quantity": 1}],
         "rewards": [{"reward_type": "coins", "quantity": 5}]},
        {"id": "s1_b", "position": 2, "required_items": [{"id": "flower_1", "quantity": 2}],
         "rewards": [{"reward_type": "coins", "quantity": 7}]}]},
    {"id": "s2", "position": 2, "required_items": [{"id": "flower_1", "quantity": 2}],
     "rewards": [{"reward_type": "gems", "quantity": 1}]},
    {"id": "s3", "position": 3, "prerequisite_orders": ["s1"], "required_items": [{"id": "chest_1", "quantity": 1}]}])";

// The composed board, order controller and album over the story above, with the board view
// recording its highlights and the analytics events recorded.
class OrderMatchingTest : public gametest::GivenWorldFixture {
protected:
    explicit OrderMatchingTest(const char* story = MatcherStory)
        : GivenWorldFixture(story)
    { }

    BoardLogic& Board() { return game->Board(); }
    OrderController& Orders() { return game->Orders(); }
    PostcardAlbum& Album() { return game->Album(); }

    // The user-funnel events as "funnel <screen> <step> details=<details>".
    std::vector<std::string> FunnelLines() const
    {
        std::vector<std::string> lines;
        for (const auto& e : analytics.events) {
            if (e.Name != LumvaleAnalyticEvents::UserFunnelEventName)
                continue;
            std::string details;
            // A funnel event without a payload, or without the details key, still gives a line; it
            // ends in an empty "details=".
            if (e.Payload && e.Payload->contains(QuestReport::PayloadDetails))
                details = e.Payload->at(QuestReport::PayloadDetails).value_or("");
            lines.push_back(
                "funnel " + e.ScreenName.value_or("") + " " + e.ArgumentValue.value_or("") + " details=" + details);
        }
        return lines;
    }

    eventstest::RecordingTracker& analytics = eventstest::InstallRecordingAnalytics();
};

TEST_F(OrderMatchingTest, AMergeMakesAnOrderReadyAndTheItemLeavingUndoesIt)
{
    Place("flower_1", { 0, 0 });
    Place("flower_1", { 1, 0 });
    Board().ApplyResult();
    RunFrame();
    auto s1 = CurrentOrder("s1");
    auto s2 = CurrentOrder("s2");
    ASSERT_TRUE(s1 && s2);
    EXPECT_TRUE(s2->CurrentTask().IsReady());
    EXPECT_FALSE(s1->CurrentTask().IsReady());
    EXPECT_EQ(view.Mode({ 0, 0 }), SlotHighlightMode::InReadyOrder);

    int updates = 0;
    auto updated = Album().OrdersUpdated.Subscribe([&](Order*) { ++updates; });
    ASSERT_TRUE(Board().ResolveTwoPositions({ 0, 0 }, { 1, 0 }));
    EXPECT_FALSE(s1->CurrentTask().IsReady()) << "matching waits for the late tick";
    RunFrame();
    EXPECT_TRUE(s1->CurrentTask().IsReady());
    EXPECT_FALSE(s2->CurrentTask().IsReady());
    // An entry with nothing left on the board stays in the list with quantity 0 instead of
    // dropping out.
    EXPECT_EQ(Matched(s2->CurrentTask()), (std::vector<std::string> { "flower_1 0" }));
    EXPECT_EQ(view.Mode({ 1, 0 }), SlotHighlightMode::InReadyOrder);
    EXPECT_EQ(view.Mode({ 0, 0 }), SlotHighlightMode::None);
    EXPECT_EQ(updates, 0) << "one order gained what the other lost";

    Board().Set({ 1, 0 }, nullptr, nullptr);
    Board().ApplyResult();
    RunFrame();
    EXPECT_FALSE(s1->CurrentTask().IsReady());
    EXPECT_EQ(view.Mode({ 1, 0 }), SlotHighlightMode::None);
    // In the merge s2 fell from 2 of 2 to 0 of 2 while s1 rose from 0 of 1 to 1 of 1. Here s1
    // falls back to 0 and no other order gains, so one update is sent.
    EXPECT_EQ(updates, 1);

    // Nothing changed progress: no update for the carousel.
    Board().ApplyResult();
    RunFrame();
    EXPECT_EQ(updates, 1);
}

TEST_F(OrderMatchingTest, ManyBoardChangesInOneFrameMakeOnePass)
{
    int passes = 0;
    auto changed = CurrentOrder("s1")->StateChanged.Subscribe([&](const Order&) { ++passes; });
    RunFrame();
    // Drops whatever the first frame's pass counted, so just the changes made in the loop are
    // measured.
    passes = 0;
    for (int i = 0; i < 5; ++i) {
        Place("flower_1", { i, 2 });
        Orders().Validate();
    }
    RunFrame();
    RunFrame();
    EXPECT_EQ(passes, 1);
}

TEST_F(OrderMatchingTest, BubbledAndImmovableItemsNeitherCountNorGlowAndLockedOnesCountWithoutGlowing)
{
    Place("flower_1", { 0, 0 }, { "bubble" });
    Place("flower_1", { 1, 0 }, { "immovable" });
    Place("flower_1", { 2, 0 });
    Orders().Validate();
    RunFrame();
    auto s2 = CurrentOrder("s2");
    // Three flower_1 lie on the board, but the bubbled and the immovable one are left out, which
    // makes 1 of 2: the free one glows as InOrder, not as InReadyOrder.
    EXPECT_EQ(Matched(s2->CurrentTask()), (std::vector<std::string> { "flower_1 1" }));
    EXPECT_EQ(view.Mode({ 0, 0 }), SlotHighlightMode::None);
    EXPECT_EQ(view.Mode({ 1, 0 }), SlotHighlightMode::None);
    EXPECT_EQ(view.Mode({ 2, 0 }), SlotHighlightMode::InOrder);

    Place("flower_1", { 3, 0 });
    // The lock affects the glow and not the count: 1 free and 1 locked make 2 of 2, so the order
    // is ready and the free item's highlight changes with it.
    Board().SetLockState(3, 0, true);
    Orders().Validate();
    RunFrame();
    EXPECT_TRUE(s2->CurrentTask().IsReady());
    EXPECT_EQ(view.Mode({ 3, 0 }), SlotHighlightMode::None);
    EXPECT_EQ(view.Mode({ 2, 0 }), SlotHighlightMode::InReadyOrder);
}

TEST_F(OrderMatchingTest, AtMostTheRequiredNumberOfItemsGlowInSlotOrder)
{
    for (int x = 0; x < 3; ++x)
        Place("flower_1", { x, 1 });
    Board().SetLockState(1, 1, true);
    Orders().Validate();
    RunFrame();
    // Two count (the locked one too), so s2 is ready; only unlocked ones glow, two at most.
    EXPECT_EQ(view.Mode({ 0, 1 }), SlotHighlightMode::InReadyOrder);
    EXPECT_EQ(view.Mode({ 1, 1 }), SlotHighlightMode::None);
    EXPECT_EQ(view.Mode({ 2, 1 }), SlotHighlightMode::InReadyOrder);

    // Now three unlocked items compete for the two places s2 can light; x = 0 and x = 2 come first
    // in slot order, so x = 3 stays dark.
    Place("flower_1", { 3, 1 });
    Orders().Validate();
    RunFrame();
    EXPECT_EQ(view.Mode({ 3, 1 }), SlotHighlightMode::None);
}

TEST_F(OrderMatchingTest, ARibbonDeliveryPausesMatchingUntilTheAnimationEnds)
{
    Place("flower_1", { 0, 0 });
    Place("flower_1", { 1, 0 });
    Orders().Validate();
    RunFrame();
    auto s2 = CurrentOrder("s2");
    ASSERT_TRUE(s2->CurrentTask().IsReady());

    // The highlights go at once, without a frame, while the matched state is frozen: the item
    // removed next is not noticed until the pause ends.
    Orders().CompleteOrderRibbonPulled(*s2);
    EXPECT_EQ(view.Mode({ 0, 0 }), SlotHighlightMode::None);
    EXPECT_EQ(view.Mode({ 1, 0 }), SlotHighlightMode::None);
    Board().Set({ 0, 0 }, nullptr, nullptr);
    Board().ApplyResult();
    RunFrame();
    EXPECT_TRUE(s2->CurrentTask().IsReady()) << "no pass while the ribbon delivers";

    // No Validate() is needed after the pause: the next frame's pass sees the one flower_1 left at
    // { 1, 0 }, which is 1 of 2.
    Orders().CompleteOrderAnimationFinished();
    RunFrame();
    EXPECT_FALSE(s2->CurrentTask().IsReady());
    EXPECT_FALSE(Orders().IsPaused());
}

// Order a is listed first but has position 2, and b has position 1, so following the list can be
// told from following the positions. Order c names flower_1 twice, with 2 and 1.
class TwoOrdersTest : public OrderMatchingTest {
protected:
    TwoOrdersTest()
        : OrderMatchingTest(R"([
            {"id": "a", "position": 2, "required_items": [{"id": "flower_1", "quantity": 2}]},
            {"id": "b", "position": 1, "required_items": [{"id": "flower_1", "quantity": 2}]},
            {"id": "c", "position": 3, "required_items": [
                {"id": "flower_1", "quantity": 2}, {"id": "flower_2", "quantity": 1}, {"id": "flower_1", "quantity": 1}]}])")
    { }
};

TEST_F(TwoOrdersTest, EachTaskCountsTheWholeBoardAndSmallerEntriesOfAnIdAreServedFirst)
{
    for (int x = 0; x < 3; ++x)
        Place("flower_1", { x, 4 });
    Orders().Validate();
    RunFrame();
    // The two orders need 4 flower_1 together and 3 are there, yet both are ready: orders do not
    // reserve items from each other.
    EXPECT_TRUE(CurrentOrder("a")->CurrentTask().IsReady());
    EXPECT_TRUE(CurrentOrder("b")->CurrentTask().IsReady());

    auto& c = CurrentOrder("c")->CurrentTask();
    std::vector<std::string> required;
    for (const auto& entry : c.RequiredItems())
        required.push_back(entry.Id + " " + std::to_string(entry.Quantity));
    // Sorted by quantity ascending; flower_2 and flower_1 tie at 1 and keep their order from the
    // story.
    EXPECT_EQ(required, (std::vector<std::string> { "flower_2 1", "flower_1 1", "flower_1 2" }));
    // Matched amounts are not capped at the requirement: the entry needing 1 sees the 3 on the
    // board, and after it takes 1 the entry needing 2 sees the remaining 2.
    EXPECT_EQ(Matched(c), (std::vector<std::string> { "flower_2 0", "flower_1 3", "flower_1 2" }));
    EXPECT_FALSE(c.IsReady());

    Place("flower_2", { 6, 8 });
    Orders().Validate();
    RunFrame();
    EXPECT_TRUE(c.IsReady());
    EXPECT_FLOAT_EQ(c.Progress(), 1.0f);
}

TEST_F(TwoOrdersTest, TheOrderReadyFunnelReportsPositionsOneToThreeOnceEach)
{
    Place("flower_1", { 0, 0 });
    Orders().Validate();
    RunFrame();
    EXPECT_TRUE(FunnelLines().empty());

    // "a" (position 2) is ready first in the pass but is not the next step; "b" (position 1) is.
    Place("flower_1", { 1, 0 });
    Orders().Validate();
    RunFrame();
    EXPECT_EQ(FunnelLines(), (std::vector<std::string> { "funnel Game_Screen b_created details=flower_1" }));
    EXPECT_EQ(game->Funnel().GetAttribute(OrderController::FunnelManagerOrderCreatedId), 1);

    // The board is unchanged, but another pass is needed: one position is reported per pass, so a
    // (position 2) follows b (position 1) here.
    Orders().Validate();
    RunFrame();
    EXPECT_EQ(FunnelLines().back(), "funnel Game_Screen a_created details=flower_1");
    Place("flower_1", { 2, 0 });
    Place("flower_2", { 3, 0 });
    Orders().Validate();
    RunFrame();
    // The detail is flower_2, the first entry of c after sorting, though the story lists flower_1
    // first.
    EXPECT_EQ(FunnelLines().back(), "funnel Game_Screen c_created details=flower_2");
    EXPECT_EQ(game->Funnel().GetAttribute(OrderController::FunnelManagerOrderCreatedId), 3);

    const auto reported = FunnelLines().size();
    Orders().Validate();
    RunFrame();
    EXPECT_EQ(FunnelLines().size(), reported);
}

TEST_F(TwoOrdersTest, RequiredItemSumsForTheShop)
{
    // flower_1 adds up to 2 for a, 2 for b and 2 + 1 for c, which gives 7 and puts it ahead of
    // flower_2 with 1.
    const auto orders = Album().GetCurrentOrders();
    EXPECT_EQ(OrderHelper::GetAllRequiredItems(orders),
        (std::map<std::string, std::int32_t> { { "flower_1", 7 }, { "flower_2", 1 } }));
    EXPECT_EQ(OrderHelper::GetAllRequiredItemsSortedDescending(orders),
        (std::vector<std::string> { "flower_1", "flower_2" }));
}

} // namespace
