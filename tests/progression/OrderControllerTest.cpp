/*
 * Checks how the controller turns board contents into order progress, slot highlights and funnel
 * events. A test changes the board, requests a pass through ApplyResult or Validate, and calls
 * RunFrame, because matching runs once in the late tick and not at the change itself. Results are
 * then read from the tasks, from the view's slot modes and from the recorder. The tests with their
 * own postcard use three orders that compete for the same items.
 */
#include "MatcherTestSupport.h"
#include "progression/OrderHelper.h"

#include <gtest/gtest.h>

using namespace lumvale;

namespace {

// Renders the entries as "id quantity" in the task's own order, so one comparison covers both
// order and counts. An entry with nothing matched still appears, as "flower_1 0".
std::vector<std::string> Matched(const OrderTask& task)
{
    std::vector<std::string> lines;
    for (const auto& entry : task.MatchedItems())
        lines.push_back(entry.Id + " " + std::to_string(entry.Quantity));
    return lines;
}

// Inherits the base constructors so that a derived fixture can pass in a postcard of its own.
class OrderControllerTest : public matchertest::MatcherFixture {
protected:
    using MatcherFixture::MatcherFixture;

    // Keeps the recorded order, so back() is the latest funnel step.
    std::vector<std::string> FunnelLines() const
    {
        std::vector<std::string> lines;
        for (const auto& line : recorder.events)
            if (line.starts_with("funnel"))
                lines.push_back(line);
        return lines;
    }
};

TEST_F(OrderControllerTest, AMergeMakesAnOrderReadyAndTheItemLeavingUndoesIt)
{
    Place("flower_1", { 0, 0 });
    Place("flower_1", { 1, 0 });
    boardLogic.ApplyResult();
    RunFrame();
    auto s1 = CurrentOrder("s1");
    auto s2 = CurrentOrder("s2");
    ASSERT_TRUE(s1 && s2);
    EXPECT_TRUE(s2->CurrentTask().IsReady());
    EXPECT_FALSE(s1->CurrentTask().IsReady());
    EXPECT_EQ(view.Mode({ 0, 0 }), SlotHighlightMode::InReadyOrder);

    int updates = 0;
    auto updated = album.OrdersUpdated.Subscribe([&](Order*) { ++updates; });
    // Merges the two flower_1 into one flower_2 at the target slot {1, 0}. That takes away both
    // items s2 needs and supplies the one s1 needs.
    ASSERT_TRUE(boardLogic.ResolveTwoPositions({ 0, 0 }, { 1, 0 }));
    EXPECT_FALSE(s1->CurrentTask().IsReady()) << "matching waits for the late tick";
    RunFrame();
    EXPECT_TRUE(s1->CurrentTask().IsReady());
    EXPECT_FALSE(s2->CurrentTask().IsReady());
    EXPECT_EQ(Matched(s2->CurrentTask()), (std::vector<std::string> { "flower_1 0" }));
    EXPECT_EQ(view.Mode({ 1, 0 }), SlotHighlightMode::InReadyOrder);
    EXPECT_EQ(view.Mode({ 0, 0 }), SlotHighlightMode::None);
    // One order became ready and one stopped being ready in the same pass, so the number of ready
    // orders is still 1.
    EXPECT_EQ(updates, 0) << "one order gained what the other lost";

    // This time s1 loses its item and no other order gains, so the update is raised.
    boardLogic.Set({ 1, 0 }, nullptr, nullptr);
    boardLogic.ApplyResult();
    RunFrame();
    EXPECT_FALSE(s1->CurrentTask().IsReady());
    EXPECT_EQ(view.Mode({ 1, 0 }), SlotHighlightMode::None);
    EXPECT_EQ(updates, 1);

    // Nothing changed progress: no update for the carousel.
    boardLogic.ApplyResult();
    RunFrame();
    EXPECT_EQ(updates, 1);
}

TEST_F(OrderControllerTest, ManyBoardChangesInOneFrameMakeOnePass)
{
    int passes = 0;
    auto changed = CurrentOrder("s1")->StateChanged.Subscribe([&](const Order&) { ++passes; });
    // Uses up any pass still due from the setup, so that the counter, reset next, sees just the
    // changes made below.
    RunFrame();
    passes = 0;
    for (int i = 0; i < 5; ++i) {
        Place("flower_1", { i, 2 });
        controller.Validate();
    }
    RunFrame();
    // A second frame with no new request shows that the five requests left no further pass
    // waiting.
    RunFrame();
    EXPECT_EQ(passes, 1);
}

TEST_F(OrderControllerTest, BubbledAndImmovableItemsNeitherCountNorGlowAndLockedOnesCountWithoutGlowing)
{
    Place("flower_1", { 0, 0 }, { "bubble" });
    Place("flower_1", { 1, 0 }, { "immovable" });
    Place("flower_1", { 2, 0 });
    controller.Validate();
    RunFrame();
    auto s2 = CurrentOrder("s2");
    // Three flower_1 lie on the board but one counts. s2 needs two, so it stays unready and the
    // counted item gets the weaker InOrder mode.
    EXPECT_EQ(Matched(s2->CurrentTask()), (std::vector<std::string> { "flower_1 1" }));
    EXPECT_EQ(view.Mode({ 0, 0 }), SlotHighlightMode::None);
    EXPECT_EQ(view.Mode({ 1, 0 }), SlotHighlightMode::None);
    EXPECT_EQ(view.Mode({ 2, 0 }), SlotHighlightMode::InOrder);

    Place("flower_1", { 3, 0 });
    // The locked item brings the count to 2 and makes s2 ready. It does not glow itself, but the
    // free item at {2, 0} changes to InReadyOrder.
    boardLogic.SetLockState(3, 0, true);
    controller.Validate();
    RunFrame();
    EXPECT_TRUE(s2->CurrentTask().IsReady());
    EXPECT_EQ(view.Mode({ 3, 0 }), SlotHighlightMode::None);
    EXPECT_EQ(view.Mode({ 2, 0 }), SlotHighlightMode::InReadyOrder);
}

TEST_F(OrderControllerTest, AtMostTheRequiredNumberOfItemsGlowInSlotOrder)
{
    for (int x = 0; x < 3; ++x)
        Place("flower_1", { x, 1 });
    boardLogic.SetLockState(1, 1, true);
    controller.Validate();
    RunFrame();
    // Two count (the locked one too), so s2 is ready; only unlocked ones glow, two at most.
    EXPECT_EQ(view.Mode({ 0, 1 }), SlotHighlightMode::InReadyOrder);
    EXPECT_EQ(view.Mode({ 1, 1 }), SlotHighlightMode::None);
    EXPECT_EQ(view.Mode({ 2, 1 }), SlotHighlightMode::InReadyOrder);

    // The slots x = 0 and x = 2 already use up the two glows that s2 allows, so a fourth item,
    // later in slot order, stays dark.
    Place("flower_1", { 3, 1 });
    controller.Validate();
    RunFrame();
    EXPECT_EQ(view.Mode({ 3, 1 }), SlotHighlightMode::None);
}

TEST_F(OrderControllerTest, ARibbonDeliveryPausesMatchingUntilTheAnimationEnds)
{
    Place("flower_1", { 0, 0 });
    Place("flower_1", { 1, 0 });
    controller.Validate();
    RunFrame();
    auto s2 = CurrentOrder("s2");
    ASSERT_TRUE(s2->CurrentTask().IsReady());

    controller.CompleteOrderRibbonPulled(*s2);
    EXPECT_EQ(view.Mode({ 0, 0 }), SlotHighlightMode::None);
    EXPECT_EQ(view.Mode({ 1, 0 }), SlotHighlightMode::None);
    // Takes away an item the order needs. A pass would now make s2 unready, so the task staying
    // ready proves that matching is paused.
    boardLogic.Set({ 0, 0 }, nullptr, nullptr);
    boardLogic.ApplyResult();
    RunFrame();
    EXPECT_TRUE(s2->CurrentTask().IsReady()) << "no pass while the ribbon delivers";

    // The board change made during the pause is picked up in the next frame without another
    // Validate.
    controller.CompleteOrderAnimationFinished();
    RunFrame();
    EXPECT_FALSE(s2->CurrentTask().IsReady());
    EXPECT_FALSE(controller.IsPaused());
}

// Three orders that are all current from the start. Positions differ from the order in the list (a
// is 2, b is 1), which separates rules based on position from rules based on list order, and c
// asks for flower_1 in two entries.
class TwoOrdersTest : public OrderControllerTest {
protected:
    TwoOrdersTest()
        : OrderControllerTest(R"({"id": "p1", "position": 1, "unlock_level": 1, "story_orders": [
            {"id": "a", "position": 2, "required_items": [{"id": "flower_1", "quantity": 2}]},
            {"id": "b", "position": 1, "required_items": [{"id": "flower_1", "quantity": 2}]},
            {"id": "c", "position": 3, "required_items": [
                {"id": "flower_1", "quantity": 2}, {"id": "flower_2", "quantity": 1}, {"id": "flower_1", "quantity": 1}]}]})")
    { }
};

TEST_F(TwoOrdersTest, EachTaskCountsTheWholeBoardAndSmallerEntriesOfAnIdAreServedFirst)
{
    // Three flower_1 make both a and b ready although together they need four: matching reserves
    // nothing for one order against another.
    for (int x = 0; x < 3; ++x)
        Place("flower_1", { x, 4 });
    controller.Validate();
    RunFrame();
    EXPECT_TRUE(CurrentOrder("a")->CurrentTask().IsReady());
    EXPECT_TRUE(CurrentOrder("b")->CurrentTask().IsReady());

    auto& c = CurrentOrder("c")->CurrentTask();
    std::vector<std::string> required;
    for (const auto& entry : c.RequiredItems())
        required.push_back(entry.Id + " " + std::to_string(entry.Quantity));
    // Entries are sorted by rising quantity, so c's flower_1 entry of 1 comes before its entry of
    // 2.
    EXPECT_EQ(required, (std::vector<std::string> { "flower_2 1", "flower_1 1", "flower_1 2" }));
    // Within one task the items are used up: the entry of 1 sees all three flower_1 and takes one,
    // which leaves two for the entry of 2.
    EXPECT_EQ(Matched(c), (std::vector<std::string> { "flower_2 0", "flower_1 3", "flower_1 2" }));
    EXPECT_FALSE(c.IsReady());

    Place("flower_2", { 6, 8 });
    controller.Validate();
    RunFrame();
    EXPECT_TRUE(c.IsReady());
    EXPECT_FLOAT_EQ(c.Progress(), 1.0f);
}

TEST_F(TwoOrdersTest, TheOrderReadyFunnelReportsPositionsOneToThreeOnceEach)
{
    Place("flower_1", { 0, 0 });
    controller.Validate();
    RunFrame();
    EXPECT_TRUE(FunnelLines().empty());

    // "a" (position 2) is ready first in the pass but is not the next step; "b" (position 1) is.
    Place("flower_1", { 1, 0 });
    controller.Validate();
    RunFrame();
    EXPECT_EQ(FunnelLines(), (std::vector<std::string> { "funnel Game_Screen b_created details=flower_1" }));
    EXPECT_EQ(recorder.funnel[OrderController::FunnelManagerOrderCreatedId], 1);

    // Nothing changed on the board, but with b reported position 2 is the next step, so this pass
    // reports a, which was ready before.
    controller.Validate();
    RunFrame();
    EXPECT_EQ(FunnelLines().back(), "funnel Game_Screen a_created details=flower_1");
    Place("flower_1", { 2, 0 });
    // Completes c, which needs three flower_1 and one flower_2. The reported item is flower_2, the
    // first entry of its sorted list.
    Place("flower_2", { 3, 0 });
    controller.Validate();
    RunFrame();
    EXPECT_EQ(FunnelLines().back(), "funnel Game_Screen c_created details=flower_2");
    EXPECT_EQ(recorder.funnel[OrderController::FunnelManagerOrderCreatedId], 3);

    // The count is at 3, the last step, so another pass over the same ready orders must add no
    // line.
    const auto reported = FunnelLines().size();
    controller.Validate();
    RunFrame();
    EXPECT_EQ(FunnelLines().size(), reported);
}

TEST_F(TwoOrdersTest, RequiredItemSumsForTheShop)
{
    const auto orders = album.GetCurrentOrders();
    // Sums over the orders and ignores the board, which is empty here: flower_1 is 2 for a, 2 for
    // b and 2 + 1 for c, 7 in total.
    EXPECT_EQ(OrderHelper::GetAllRequiredItems(orders),
        (std::map<std::string, std::int32_t> { { "flower_1", 7 }, { "flower_2", 1 } }));
    EXPECT_EQ(OrderHelper::GetAllRequiredItemsSortedDescending(orders),
        (std::vector<std::string> { "flower_1", "flower_2" }));
}

} // namespace
