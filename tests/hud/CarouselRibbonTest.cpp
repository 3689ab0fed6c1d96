// The order ribbon's pull, its states and its sockets, and the reward sequence's endings, on the
// board view's canvas with orders made from configuration text.
#include "BoardViewFixture.h"

#include "hud/CarouselOrderRewardSequence.h"
#include "hud/CarouselOrderRibbonPresenter.h"
#include "hud/CarouselPorts.h"
#include "platform/ui/Label.h"
#include "progression/Order.h"
#include "progression/QuestAnalytics.h"
#include "screenkit/OrvaniButton.h"

#include <stdexcept>

namespace {

using namespace hudtest;
using SocketState = CarouselOrderRibbonSocketPresenter::State;

// Order::Factory needs somewhere to send its analytics; this one drops each report, so orders can
// be made here with nothing recorded.
class NoQuestReports final : public IQuestAnalytics {
public:
    void LogQuestEvent(const QuestReport&) override { }
    void LogUserAcquisition(const std::string&) override { }
};

class CarouselRibbonTest : public BoardViewFixture {
protected:
    std::shared_ptr<Order> MakeOrder(OrderType type, const char* json)
    {
        // Malformed text throws out of the parse and fails the test, so no case runs on a
        // half-read order.
        auto config = std::make_shared<OrderConfig>(nlohmann::json::parse(json).get<OrderConfig>());
        return orders.Create(std::make_shared<OrderData>(type, config));
    }
    CarouselOrderRibbonPresenter& Ribbon(std::shared_ptr<Order> order, std::int32_t index = 0)
    {
        auto& ribbon = CarouselOrderRibbonPresenter::Create(
            std::move(order), canvas->GetTransform(), index, nullptr, view->Collection(), {});
        // The fixture keeps the subscription, so every ribbon made in a test adds to the same
        // pulls counter. A test that counts per case has to zero it first.
        subscriptions.push_back(ribbon.PlayerPulledCompletedOrderRibbon.Subscribe([this](Order&) { ++pulls; }));
        return ribbon;
    }
    // The matcher's result for the current task: counts per required entry.
    static void Match(Order& order, const std::vector<std::int32_t>& counts)
    {
        auto& task = order.CurrentTask();
        // Clearing first makes each call state the whole match, with nothing carried over from the
        // call before. An entry without a count stays cleared, and there must be no more counts
        // than required entries, because one index reads both lists.
        task.CleanUpMatchedItems();
        for (std::size_t i = 0; i < counts.size(); ++i)
            task.SetMatchedItemState({ task.RequiredItems()[i].Id, counts[i] });
        // The counts went straight into the task, so the order's event is raised by hand to tell
        // its listeners.
        order.StateChanged.Invoke(order);
    }
    // Begins a drag and feeds it one vertical delta per step, negative being down. The drag is
    // left open on purpose: OnEndDrag zeroes the elapsed distance, so the caller checks the
    // distance first and ends the drag itself.
    static void Pull(CarouselOrderRibbonPresenter& ribbon, const std::vector<float>& steps)
    {
        engine::PointerEventData data;
        ribbon.OnBeginDrag(data);
        for (const float step : steps) {
            data.delta = { 0, step };
            ribbon.OnDrag(data);
        }
    }

    // Must stay above orders, which is built with it; members are initialised in the order they
    // are declared.
    NoQuestReports quests;
    Order::Factory orders { *rewards, quests };
    int pulls = 0;
    std::vector<engine::Subscription> subscriptions;
};

// Two required entries, so a match takes two counts: { 3, 1 } fills both, { 1, 0 } fills neither
// and { 0, 1 } fills the berry alone.
constexpr const char* TwoItems = R"({"id":"o1","expert":"ivo","required_items":[{"id":"flower_2","quantity":3},
    {"id":"berry_1","quantity":1}],"rewards":[{"reward_type":"coins","quantity":10}]})";

// A pull counts when the ribbon is released, and only if the order is ready, the ribbon is
// interactable and the drag got far enough. Two steps of -150 add up to -300 but are held at -250,
// which is enough; two of -120 stop at -240, which is not.
TEST_F(CarouselRibbonTest, APullCompletesOnlyAReadyInteractableRibbonDrawnToItsTarget)
{
    struct Case {
        const char* name;
        std::vector<float> steps;
        bool ready;
        bool interactable;
        // The distance after clamping, not the plain sum of the steps: 80 and 40 upward stay at 0,
        // while -200 and then 120 leave -80.
        float elapsed;
        int pulls;
    };
    const Case cases[] = {
        { "240 down snaps back", { -120, -120 }, true, true, -240, 0 },
        { "to the clamp completes", { -150, -150 }, true, true, -250, 1 },
        { "ready but busy", { -300 }, true, false, -250, 0 },
        { "not ready", { -300 }, false, true, -250, 0 },
        { "upward from rest", { 80, 40 }, true, true, 0, 0 },
        { "down then back up", { -200, 120 }, true, true, -80, 0 },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The counter is shared by all the cases, so each starts it afresh.
        pulls = 0;
        const auto order = MakeOrder(OrderType::Random, TwoItems);
        auto& ribbon = Ribbon(order);
        Frames(1);
        Match(*order, test.ready ? std::vector { 3, 1 } : std::vector { 1, 0 });
        ribbon.SetInteractable(test.interactable);
        // Read after the match and the interactable flag are set, so the comparisons below measure
        // the drag alone.
        const auto rest = ribbon.BottomOffset();
        Pull(ribbon, test.steps);
        EXPECT_FLOAT_EQ(ribbon.DragElapsedDistance(), test.elapsed);
        // The ribbon moves one to one with the clamped distance.
        EXPECT_FLOAT_EQ(ribbon.BottomOffset(), rest + test.elapsed);
        engine::PointerEventData data;
        ribbon.OnEndDrag(data);
        EXPECT_EQ(pulls, test.pulls);
        // An incomplete release is judged by readiness and distance, not by the interactable flag.
        // The busy case is ready and reaches -250, so it counts neither as a pull nor as an
        // incomplete release.
        EXPECT_EQ(ribbon.ReleaseIncompleteCount(), test.ready && test.elapsed <= -250 ? 0 : 1);
        // The distance is cleared at the release itself, while the ribbon may still be on its way
        // back; its offset is therefore checked only after the frames below.
        EXPECT_FLOAT_EQ(ribbon.DragElapsedDistance(), 0);
        // The elastic bounce-back ends where the ribbon rested.
        Frames(60);
        EXPECT_NEAR(ribbon.BottomOffset(), rest, 0.01f);
        engine::Destroy(ribbon.GetGameObject());
        Frames(1);
    }
}

// A drag stops at the clamp, so a target of -300 could never be reached and no order could be
// completed. A target of exactly -250 is valid, because the drag can get that far.
TEST_F(CarouselRibbonTest, ATargetBeyondTheClampIsAContentError)
{
    CarouselOrderRibbonPresenter::Settings settings;
    settings.dragTargetDistance = -300;
    EXPECT_THROW(settings.Validate(), std::invalid_argument);
    settings.dragTargetDistance = -250;
    EXPECT_NO_THROW(settings.Validate());
}

TEST_F(CarouselRibbonTest, SocketsFollowTheMatchAndTheRibbonShowsCompleteOnlyWhenReady)
{
    const auto order = MakeOrder(OrderType::Random, TwoItems);
    auto& ribbon = Ribbon(order);
    // One socket for each required entry, in the order of the configuration: flowers first, then
    // the berry.
    ASSERT_EQ(ribbon.Sockets().size(), 2u);
    auto& flowers = *ribbon.Sockets()[0];
    // Changes while the sockets open are shown once they have opened.
    Match(*order, { 2, 0 });
    EXPECT_TRUE(flowers.IsOpening());
    Frames(30);
    EXPECT_FALSE(flowers.IsOpening());
    EXPECT_EQ(flowers.CurrentState(), SocketState::PartialCompletion);
    // Two of three flowers were matched during the opening, yet the socket reports one change,
    // from Normal straight to PartialCompletion.
    EXPECT_EQ(flowers.LastShownChange(), std::pair(SocketState::Normal, SocketState::PartialCompletion));
    EXPECT_EQ(ribbon.Sockets()[1]->CurrentState(), SocketState::Normal);
    EXPECT_FALSE(ribbon.CompleteButton().GetGameObject().ActiveInHierarchy());

    Match(*order, { 3, 1 });
    EXPECT_EQ(ribbon.CurrentState(), CarouselOrderRibbonPresenter::State::ReadyForCollection);
    // No frames run after this match: once the sockets are open, a change shows within the event
    // itself.
    EXPECT_EQ(flowers.LastShownChange(), std::pair(SocketState::PartialCompletion, SocketState::ReadyForCollection));
    EXPECT_EQ(ribbon.Sockets()[1]->CurrentState(), SocketState::ReadyForCollection);
    EXPECT_TRUE(ribbon.CompleteButton().GetGameObject().ActiveInHierarchy());

    // The berry is still matched but the flowers are gone. One unfilled entry is enough to take
    // the whole ribbon back to Normal and hide its button.
    Match(*order, { 0, 1 });
    EXPECT_EQ(ribbon.CurrentState(), CarouselOrderRibbonPresenter::State::Normal);
    EXPECT_EQ(flowers.LastShownChange(), std::pair(SocketState::ReadyForCollection, SocketState::Normal));
    EXPECT_FALSE(ribbon.CompleteButton().GetGameObject().ActiveInHierarchy());
}

TEST_F(CarouselRibbonTest, TheTaskCounterShowsOnlyForOrdersOfSeveralTasks)
{
    const auto single = MakeOrder(OrderType::Random, TwoItems);
    const auto story = MakeOrder(OrderType::Story, R"({"id":"s1","tasks":[
        {"id":"t1","required_items":[{"id":"tree_1","quantity":1}]},
        {"id":"t2","required_items":[{"id":"tree_1","quantity":1}]},
        {"id":"t3","required_items":[{"id":"tree_1","quantity":1}]}]})");
    // The index counts from zero, so 1 is the second of three tasks and the label reads "2/3". It
    // is set before the ribbon is created.
    story->Data().TaskIndex = 1;
    auto& first = Ribbon(single);
    auto& second = Ribbon(story);
    const auto counter = [](const CarouselOrderRibbonPresenter& ribbon) -> const engine::Label* {
        // Passing true includes inactive children; without it the hidden counter of the
        // single-task order would not be found.
        for (const auto* label : ribbon.GetComponentsInChildren<engine::Label>(true))
            if (label->GetGameObject().Name() == "TaskCount")
                return label;
        return nullptr;
    };
    ASSERT_TRUE(counter(first) && counter(second));
    EXPECT_FALSE(counter(first)->GetGameObject().ActiveSelf());
    EXPECT_TRUE(counter(second)->GetGameObject().ActiveSelf());
    EXPECT_EQ(counter(second)->Text(), "2/3");
}

TEST_F(CarouselRibbonTest, AClosingRibbonWaitsForItsTaskItemsOnlyWhenItsTaskWasPulled)
{
    for (const bool pulled : { true, false }) {
        SCOPED_TRACE(pulled ? "pulled" : "gone for another reason");
        const auto order = MakeOrder(OrderType::Random, TwoItems);
        auto& ribbon = Ribbon(order);
        // The handle turns false once the ribbon is destroyed, which a plain reference could not
        // tell.
        const engine::Handle<CarouselOrderRibbonPresenter> handle(&ribbon);
        Frames(30);
        ribbon.CloseThenDestroy(pulled);
        Frames(60);
        // After the same 60 frames a pulled ribbon is still alive, waiting for its items, while
        // the other has already gone.
        EXPECT_EQ(static_cast<bool>(handle), pulled);
        if (pulled) {
            // No items fly in this test, so their arrival is announced by hand; only then may the
            // pulled ribbon finish closing.
            order->CurrentTask().BoardItemsFlightComplete.Invoke(order->CurrentTask());
            Frames(60);
            EXPECT_FALSE(handle);
        }
    }
}

TEST_F(CarouselRibbonTest, TheRewardSequenceEndsInCompleteOnEveryPathButTheBurstWaitsForItsLanding)
{
    auto& ports = view->GetGameObject().AddComponent<CarouselPorts>();
    struct Case {
        const char* name;
        OrderType type;
        const char* json;
        // Whether the sequence holds back until the task's board items have landed.
        bool awaitItems;
        // Needs a random order, a reward with content and awaited items together; each of the
        // other cases lacks one of them.
        bool waitsForBurst;
    };
    const Case cases[] = {
        { "random order with a reward", OrderType::Random, TwoItems, true, true },
        { "from the order popup", OrderType::Random, TwoItems, false, false },
        { "empty reward", OrderType::Random,
            R"({"id":"o2","expert":"ivo","required_items":[{"id":"tree_1","quantity":1}]})", true, false },
        { "story order", OrderType::Story, R"({"id":"s2","required_items":[{"id":"tree_1","quantity":1}],
            "rewards":[{"reward_type":"coins","quantity":10}]})",
            true, false },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto order = MakeOrder(test.type, test.json);
        auto& task = order->CurrentTask();
        auto sequence = ports.Sequences().Create(order, task, test.awaitItems);
        std::vector<std::string> events;
        // All three listeners write to one list, so the test checks the order of the events as
        // well as their number. They subscribe before Begin, since a sequence that awaits nothing
        // may report early.
        auto taskComplete = sequence->TaskComplete().Subscribe(
            [&](IOrderRewardSequence&, const IOrderRewardSequence::CompletionEventArgs&) { events.push_back("task"); });
        auto complete = sequence->Complete().Subscribe([&](IOrderRewardSequence&) { events.push_back("complete"); });
        auto landed = task.Reward()->ItemsFlightComplete.Subscribe([&](const Reward&) { events.push_back("landed"); });
        sequence->Begin();
        if (test.awaitItems) {
            // Begin alone must report nothing while the board items are still under way.
            EXPECT_TRUE(events.empty());
            task.BoardItemsFlightComplete.Invoke(task);
        }
        Frames(240);
        const std::vector<std::string> expected = test.waitsForBurst
            ? std::vector<std::string> { "task", "landed", "complete" }
            : std::vector<std::string> { "task", "complete" };
        EXPECT_EQ(events, expected);
        // Checked in every case, so the event data has to be present even when the reward is empty
        // or no landing is awaited.
        ASSERT_TRUE(task.Reward()->AdditionalAnalyticsEventData);
        EXPECT_EQ(task.Reward()->AdditionalAnalyticsEventData->Subtype, "task");
    }
}

} // namespace
