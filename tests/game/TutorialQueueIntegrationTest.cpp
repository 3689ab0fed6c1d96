/*
 * Feeds stub tutorials to a TutorialQueue and checks which one starts, in what order and at which
 * stored step. Two of the tests build their own queue on the loaded game's navigation, so their
 * overlays share its screen stack, and each case has to end with no overlay on top before the next
 * begins. The others watch a stub's readiness event with no queue of the test's own, and query the
 * queue and factory the game itself set up.
 */
#include "TutorialGameFixture.h"

#include "onboarding/TutorialQueue.h"

#include <map>
#include <vector>

namespace {

using namespace gametest;

class TutorialQueueIntegrationTest : public TutorialGameFixture { };

struct QueueCase {
    const char* name;
    // "A+" announces A ready, "A-" not ready, "done" completes the playing tutorial from its step,
    // "A!" completes A through the queue.
    std::vector<std::string> script;
    // The stubs' letters in the order they started.
    std::string shown;
};

TEST_F(TutorialQueueIntegrationTest, ShowsOneReadyTutorialAtATimeByPriorityThenReadiness)
{
    // In the first case A starts at once while B and C wait. When A is done, C goes ahead of B,
    // though B was ready earlier, because C is stubbed with priority First: "ACB".
    const std::vector<QueueCase> cases {
        { "a ready tutorial shows at once, the others wait", { "A+", "B+", "C+", "done", "done", "done" }, "ACB" },
        { "equal priorities keep the order they became ready", { "B+", "A+", "done", "done" }, "BA" },
        { "withdrawn while another plays, it is not shown", { "A+", "B+", "B-", "done" }, "A" },
        { "still ready when the other closes, it shows next", { "A+", "B+", "done" }, "AB" },
        { "completed through the queue while playing, the next one shows", { "A+", "B+", "A!" }, "AB" },
        { "completed through the queue before it plays, it never shows", { "A+", "B+", "B!", "done" }, "A" },
        { "a completed one announcing again is not shown", { "A+", "done", "A-", "A+" }, "A" },
    };
    LoadGame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TutorialQueue queue(App().Navigation());
        std::string shown;
        std::map<char, std::shared_ptr<StubTutorial>> stubs {
            { 'A', Stub(TutorialType::Chest) },
            { 'B', Stub(TutorialType::Shop) },
            { 'C', Stub(TutorialType::Inventory, Tutorial::TutorialPriority::First) },
        };
        // The map hands the stubs over in the order A, B, C, so a result of "BA" can only come
        // from readiness, not from the order of enqueuing.
        for (auto& [name, stub] : stubs) {
            stub->onStart = [&shown, name] { shown += name; };
            queue.Enqueue(stub);
        }
        for (const auto& step : c.script) {
            if (step == "done") {
                for (auto& [name, stub] : stubs)
                    if (queue.CurrentPlayingTutorial() == stub.get())
                        stub->Complete();
            } else if (step[1] == '!') {
                queue.CompleteTutorial(stubs.at(step[0])->Type());
            } else {
                stubs.at(step[0])->Ready(step[1] == '+');
            }
            // Lets a closing overlay finish before the next step; one that is open and staying
            // passes. The wait after the script is stricter and needs the overlay gone.
            ASSERT_TRUE(
                RunReal([&] { return Top<TutorialScreen>() == nullptr || !Top<TutorialScreen>()->IsClosing(); }));
            RunFrames(40);
        }
        EXPECT_EQ(shown, c.shown);
        // Whatever still plays ends, so the next case starts from the lobby.
        for (auto& [name, stub] : stubs)
            stub->Complete();
        ASSERT_TRUE(RunReal([&] { return Top<TutorialScreen>() == nullptr; }));
        RunFrames(5);
    }
}

TEST_F(TutorialQueueIntegrationTest, ReadinessIsAnnouncedOncePerChange)
{
    LoadGame();
    auto stub = Stub(TutorialType::Chest);
    int raised = 0;
    auto counted = stub->ReadyToStart.Subscribe([&](Tutorial&, bool) { ++raised; });
    stub->Ready(true);
    stub->Ready(true);
    stub->Ready(false);
    // The first true and the false are changes; the repeated true is not.
    EXPECT_EQ(raised, 2);
}

TEST_F(TutorialQueueIntegrationTest, StartResumesTheStoredStepAndRefusesOneTheTutorialHasNot)
{
    struct StepCase {
        std::int32_t stored;
        std::int32_t startsAt; // -1: completed at once
    };
    // The stub's last step is 3, so 3 still starts and 4 is refused. A stored -1 means not begun
    // and starts at 0, while -2 and below are refused like 4.
    const std::vector<StepCase> cases { { -1, 0 }, { 2, 2 }, { 3, 3 }, { 4, -1 }, { -2, -1 }, { -40, -1 } };
    auto& game = LoadGame();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        TutorialQueue queue(App().Navigation());
        auto kind = TutorialType::Chest;
        // Has to come before Stub, which loads the step as it builds the tutorial. Loading keeps
        // even an impossible step unchanged; it is refused at the start.
        game.Player().SetTutorialStep(kind, c.stored);
        auto stub = Stub(kind, Tutorial::TutorialPriority::Last, 3);
        EXPECT_EQ(stub->StepIndex(), c.stored);
        queue.Enqueue(stub);
        stub->Ready(true);
        RunFrames(5);
        // Holds for refused steps too, because the stub counts before it calls Tutorial::Start.
        ASSERT_EQ(stub->starts, 1);
        if (c.startsAt < 0) {
            EXPECT_TRUE(stub->IsCompleted());
            EXPECT_TRUE(log.Contains("has no step"));
        } else {
            EXPECT_FALSE(stub->IsCompleted());
            EXPECT_EQ(stub->StepIndex(), c.startsAt);
            // The step is also written back to the player, so a stored -1 has become 0.
            EXPECT_EQ(game.Player().GetTutorialStep(kind), c.startsAt);
            stub->Complete();
        }
        ASSERT_TRUE(RunReal([&] { return Top<TutorialScreen>() == nullptr; }));
        RunFrames(5);
        EXPECT_FALSE(queue.IsAnyTutorialActive()) << "the queue moves on";
    }
}

TEST_F(TutorialQueueIntegrationTest, TheStartUpEnqueuesWhatIsNotCompletedAndTheFactoryKnowsItsKinds)
{
    auto& game = LoadGame();
    auto* order = Tutorials().Queue().GetTutorial(TutorialType::Order);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->StepIndex(), -1);
    EXPECT_FALSE(order->IsReadyToStart()) << "the lobby is on top";
    Tutorials().Queue().CompleteTutorial(TutorialType::Order);
    EXPECT_EQ(Tutorials().Queue().GetTutorial(TutorialType::Order), nullptr);
    EXPECT_TRUE(game.Player().IsTutorialCompleted(TutorialType::Order));
    try {
        // The cast gives the factory a value that is none of its kinds. Should Create return, FAIL
        // is reached.
        Tutorials().Factory().Create(static_cast<TutorialType>(42));
        FAIL() << "an unknown kind was made";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Unknown tutorial: '42'");
    }
}

} // namespace
