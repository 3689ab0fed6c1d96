/*
 * Checks the order in which a FrameLoop runs a frame and what happens when its work changes that
 * frame from within. Callbacks append to a trace, and the loop advances a manual clock by fixed
 * steps, so order and timing can be compared exactly. Ticks stay registered through Registration
 * objects, while timers and posted work run once. The later tests cover failing callbacks,
 * registrations that outlive their loop, and the clocks themselves.
 */
#include "platform/core/FrameLoop.h"
#include "platform/core/Awaitables.h"
#include "platform/core/TaskScope.h"
#include "support/LogCapture.h"
#include "support/LoopFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Task;

class FrameLoopTest : public testsupport::LoopFixture {
protected:
    std::vector<std::string> trace;
};

TEST_F(FrameLoopTest, AFrameRunsItsPhasesInOrder)
{
    // The results must be kept, since dropping a registration removes its entry. Timer and posted
    // work are added last but run early: the phase decides the order, not the time of adding.
    auto input = loop.AddInput([&] { trace.push_back("input"); });
    auto tick = loop.AddTick([&] { trace.push_back("tick"); });
    auto late = loop.AddLateTick([&] { trace.push_back("late"); });
    auto end = loop.AddEndOfFrame([&] { trace.push_back("end"); });
    loop.SetRender([&] { trace.push_back("render"); });
    // Even a delay of zero waits for the timer phase of the next frame.
    loop.After(0.0, [&] { trace.push_back("timer"); });
    loop.Post([&] { trace.push_back("ready"); });
    RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string> { "input", "timer", "ready", "tick", "late", "end", "render" }));
    EXPECT_EQ(loop.FrameCount(), 1);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), static_cast<float>(FrameSeconds));
}

// The name is taken by value so that the suspended coroutine owns its copy after the caller's
// temporary is gone.
Task<> Named(double seconds, std::string name, std::vector<std::string>* trace)
{
    co_await engine::Delay(seconds);
    trace->push_back(name);
    co_await engine::NextFrame();
    trace->push_back(name + " next");
}

TEST_F(FrameLoopTest, ResumeOrderIsStableUnderRunFrames)
{
    // Within a frame, waits resume by due time, then by creation: "a next" and "c next" were due at 0.2,
    // before "b" at 0.3, though all three come due in the third frame.
    const std::vector<std::string> expected { "a", "c", "a next", "c next", "b", "b next", "d", "d next" };
    for (int run = 0; run < 3; ++run) {
        // A new loop for every run starts its clock afresh. The scope is declared after it and is
        // therefore destroyed while the loop still exists.
        testsupport::ManualLoop fresh;
        std::vector<std::string> order;
        engine::TaskScope scope;
        scope.Run(Named(0.2, "a", &order));
        scope.Run(Named(0.3, "b", &order));
        scope.Run(Named(0.2, "c", &order));
        scope.Run(Named(0.5, "d", &order));
        // At 0.3 seconds the first five entries are due; "b next" needs one more frame, and "d"
        // waits until 0.5.
        fresh.RunFrames(3, 0.1);
        EXPECT_EQ(order, (std::vector<std::string>(expected.begin(), expected.begin() + 5)));
        fresh.RunFrames(4, 0.1);
        EXPECT_EQ(order, expected) << "run " << run;
    }
}

TEST_F(FrameLoopTest, ATickListToleratesChangesWhileItRuns)
{
    std::optional<engine::FrameLoop::Registration> second;
    std::optional<engine::FrameLoop::Registration> added;
    std::optional<engine::FrameLoop::Registration> self;
    auto first = loop.AddTick([&] {
        trace.push_back("first");
        // The second tick has not had its turn yet in this frame, so it is skipped; the one added
        // below first runs in the next frame.
        second.reset();
        if (!added)
            added = loop.AddTick([&] { trace.push_back("added"); });
    });
    second = loop.AddTick([&] { trace.push_back("second"); });
    self = loop.AddTick([&] {
        trace.push_back("self");
        self.reset();
    });
    RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string> { "first", "self" }));
    trace.clear();
    RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string> { "first", "added" }));
}

TEST_F(FrameLoopTest, PostedWorkRunsInOrderAndWorkPostedWhileRunningWaitsAFrame)
{
    loop.Post([&] {
        trace.push_back("one");
        // Joins the queue for the next frame, so work that posts itself again cannot keep one
        // frame running for ever.
        loop.Post([&] { trace.push_back("three"); });
    });
    loop.Post([&] { trace.push_back("two"); });
    RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string> { "one", "two" }));
    RunFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string> { "one", "two", "three" }));
}

TEST_F(FrameLoopTest, TimersCanBeCancelledIncludingByAnEarlierTimerOfTheSameFrame)
{
    engine::TimerId later = 0;
    // The callback captures the id by reference, because it is assigned only after this timer
    // exists. Both are due at 0.1 and run in order of creation, so the first can still cancel the
    // second.
    loop.After(0.1, [&] {
        trace.push_back("first");
        loop.CancelTimer(later);
    });
    later = loop.After(0.1, [&] { trace.push_back("second"); });
    auto gone = loop.After(0.1, [&] { trace.push_back("cancelled"); });
    EXPECT_TRUE(loop.CancelTimer(gone));
    // A timer already cancelled is reported as false.
    EXPECT_FALSE(loop.CancelTimer(gone));
    RunFrames(10, 0.1);
    EXPECT_EQ(trace, (std::vector<std::string> { "first" }));
}

// Spent timers are reused for later ones: a reused timer must keep its own due time, kind and
// callback, and a cancelled one must let go of what its callback holds at once.
TEST_F(FrameLoopTest, ReusedTimersKeepTheirOwnDueTimeAndCancelReleasesTheCallback)
{
    auto held = std::make_shared<int>(0);
    // Later rounds can receive timers spent in earlier ones, so a leftover due time, kind or
    // callback would show up there.
    for (int round = 0; round < 3; ++round) {
        trace.clear();
        const auto cancelled = loop.After(0.05, [held] {});
        EXPECT_TRUE(loop.CancelTimer(cancelled));
        // Back to the test's own reference: the copy captured by the callback is already gone,
        // without waiting for a frame.
        EXPECT_EQ(held.use_count(), 1);
        loop.After(0.3, [&] { trace.push_back("late"); });
        loop.After(
            0.1, [&] { trace.push_back("real"); }, engine::TimeKind::Real);
        loop.After(0.2, [&] { trace.push_back("frame"); });
        // One step of 0.1 seconds reaches only the real-time timer. The three that follow reach
        // 0.4 seconds into the round, past 0.2 and 0.3.
        RunFrames(1, 0.1);
        EXPECT_EQ(trace, (std::vector<std::string> { "real" }));
        RunFrames(3, 0.1);
        EXPECT_EQ(trace, (std::vector<std::string> { "real", "frame", "late" })) << "round " << round;
    }
}

TEST_F(FrameLoopTest, AThrowingEntryIsLoggedAndTheFrameGoesOn)
{
    testsupport::LogCapture log;
    auto bad = loop.AddTick([] { throw std::runtime_error("tick failed"); });
    auto good = loop.AddLateTick([&] { trace.push_back("late"); });
    RunFrames(2);
    // Two frames give two log entries: the failing tick stays registered, and the late phase runs
    // in both frames regardless.
    EXPECT_EQ(log.Count(engine::LogLevel::Exception, "tick failed"), 2);
    EXPECT_EQ(trace.size(), 2u);
}

TEST_F(FrameLoopTest, RegistrationsOutliveTheirLoopSafely)
{
    // Declared outside the block so that it is still held after the loop has been destroyed.
    engine::FrameLoop::Registration orphan;
    {
        engine::ManualClock other;
        engine::FrameLoop shortLived(other);
        orphan = shortLived.AddTick([] {});
    }
    // Must work without the loop and leave the registration empty.
    orphan.Reset();
    EXPECT_FALSE(orphan);
}

TEST(FrameLoopClockTest, RunFramesNeedsAManualClockAndLocalTimeFollowsTheOffset)
{
    engine::SystemClock system;
    engine::FrameLoop loop(system);
    // The system clock cannot be moved forward by steps, so the call is refused with an exception.
    EXPECT_THROW(loop.RunFrames(1, 0.1), std::logic_error);

    engine::ManualClock manual(engine::DateTime::FromParts(2026, 3, 1, 23, 30));
    manual.SetLocalOffset(std::chrono::hours(2));
    // 23:30 plus two hours is 01:30 on the next day. The text still ends in Z, because the offset
    // is added to the value and not stored with it.
    EXPECT_EQ(manual.LocalNow().ToIso8601(), "2026-03-02T01:30:00Z");
    // Ninety seconds move UTC from 23:30:00 to 23:31:30; the local offset does not affect it.
    manual.Advance(90);
    EXPECT_EQ(manual.UtcNow().ToIso8601(), "2026-03-01T23:31:30Z");
    EXPECT_DOUBLE_EQ(manual.RealtimeSinceStartup(), 90.0);
}

} // namespace
