/*
 * Checks how tasks wait, finish, fail and get cancelled on a manually driven loop. Small
 * coroutines write to a shared trace when they resume and, through Probe, when their locals are
 * destroyed, so a test can tell a coroutine that is merely suspended from one that has been
 * released. A cancelled wait does not resume the code after it; the suspended frames live until
 * their owner lets go, which is the test's Task variable or a TaskScope.
 */
#include "platform/core/Awaitables.h"
#include "platform/core/TaskScope.h"
#include "support/LogCapture.h"
#include "support/LoopFixture.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::CancellationToken;
using engine::CancellationTokenSource;
using engine::Task;
using engine::TaskCompletionSource;

// Marks the end of a coroutine's locals, whether it returned or was destroyed while suspended. The
// trace is borrowed and must outlive the coroutine.
struct Probe {
    std::vector<std::string>* trace;
    std::string name;
    ~Probe() { trace->push_back("~" + name); }
};

class AwaitablesTest : public testsupport::LoopFixture {
protected:
    std::vector<std::string> trace;
};

Task<> Leaf(CancellationToken token, std::vector<std::string>* trace)
{
    Probe probe { trace, "leaf" };
    co_await engine::Delay(1.0, token);
    trace->push_back("leaf resumed");
}

Task<> Branch(CancellationToken token, std::vector<std::string>* trace)
{
    Probe probe { trace, "branch" };
    // The Leaf task is a temporary of this expression, so on release it is destroyed before the
    // local probe: "~leaf" comes ahead of "~branch".
    co_await Leaf(token, trace);
    trace->push_back("branch resumed");
}

TEST_F(AwaitablesTest, ADelayCompletesOnTheFrameItsTimeIsReached)
{
    auto task = engine::Delay(0.5);
    // Four frames reach 0.4 seconds; the fifth reaches 0.5. A delay of zero needs no frame at all.
    RunFrames(4, 0.1);
    EXPECT_FALSE(task.IsCompleted());
    RunFrames(1, 0.1);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(engine::Delay(0).IsCompletedSuccessfully());
}

TEST_F(AwaitablesTest, CancellingDuringADelayNeverResumesUserCodeAndRunsDestructorsWhenReleased)
{
    CancellationTokenSource source;
    auto task = Branch(source.Token(), &trace);
    RunFrames(3, 0.1);
    source.Cancel();
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_THROW(task.Result(), engine::TaskCanceledException);
    // Three seconds, well past the one second delay, to show that its timer no longer wakes the
    // coroutine.
    RunFrames(30, 0.1);
    EXPECT_TRUE(trace.empty());
    // Overwriting the task drops the suspended coroutines, and only then do the destructors run.
    task = Task<>();
    EXPECT_EQ(trace, (std::vector<std::string> { "~leaf", "~branch" }));
}

TEST_F(AwaitablesTest, CancellingDuringADelayInAScopeRunsDestructorsAtOnce)
{
    engine::TaskScope scope;
    scope.Run(Branch(scope.Token(), &trace));
    CancellationTokenSource other;
    scope.Run(Branch(other.Token(), &trace));
    RunFrames(2, 0.1);
    // The scope owns this branch and lets go of it as soon as it is cancelled, so the trace fills
    // without a further frame. The other branch is untouched.
    other.Cancel();
    EXPECT_EQ(trace, (std::vector<std::string> { "~leaf", "~branch" }));
    EXPECT_EQ(scope.Count(), 1u);
    // The remaining branch finishes normally: the leaf resumes and loses its locals before the
    // branch goes on.
    RunFrames(30, 0.1);
    EXPECT_EQ(
        trace, (std::vector<std::string> { "~leaf", "~branch", "leaf resumed", "~leaf", "branch resumed", "~branch" }));
    EXPECT_EQ(scope.Count(), 0u);
}

TEST_F(AwaitablesTest, AnAlreadyCancelledTokenCancelsBeforeAnyWait)
{
    CancellationTokenSource source;
    source.Cancel();
    // The coroutine starts running at the call, so both probes exist by the time Delay sees the
    // cancelled token.
    auto task = Branch(source.Token(), &trace);
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_TRUE(engine::NextFrame(source.Token()).IsCanceled());
    EXPECT_TRUE(engine::WaitUntil([] { return false; }, source.Token()).IsCanceled());
    task = Task<>();
    EXPECT_EQ(trace, (std::vector<std::string> { "~leaf", "~branch" }));
}

Task<int> AwaitSource(TaskCompletionSource<int>* source, std::vector<std::string>* trace)
{
    Probe probe { trace, "awaiter" };
    int value = co_await source->GetTask();
    trace->push_back("resumed");
    co_return value;
}

TEST_F(AwaitablesTest, ACancelledSourceCancelsItsAwaitersWithoutResumingThem)
{
    TaskCompletionSource<int> source;
    auto task = AwaitSource(&source, &trace);
    source.SetCanceled();
    EXPECT_TRUE(task.IsCanceled());
    // Not even a destructor has run, because the task still holds the suspended coroutine.
    EXPECT_TRUE(trace.empty());
}

TEST_F(AwaitablesTest, NextFrameAndWaitUntilResumeFromTheLoop)
{
    auto next = engine::NextFrame();
    EXPECT_FALSE(next.IsCompleted());
    RunFrames(1);
    EXPECT_TRUE(next.IsCompletedSuccessfully());

    int checks = 0;
    bool ready = false;
    auto waited = engine::WaitUntil([&] {
        ++checks;
        return ready;
    });
    RunFrames(3);
    EXPECT_FALSE(waited.IsCompleted());
    ready = true;
    RunFrames(1);
    EXPECT_TRUE(waited.IsCompletedSuccessfully());
    // One check at the call, three in the frames that found false, and one in the frame that found
    // true.
    EXPECT_EQ(checks, 5);
}

TEST_F(AwaitablesTest, RealTimeDelaysFollowTheRealClock)
{
    auto task = engine::Delay(1.0, {}, engine::TimeKind::Real);
    // Moving the clock does not complete the delay by itself; due timers are handled when a frame
    // runs.
    clock.Advance(1.0);
    EXPECT_FALSE(task.IsCompleted());
    loop.RunFrame();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

Task<int> ValueAfter(double seconds, int value)
{
    co_await engine::Delay(seconds);
    co_return value;
}

Task<int> FailAfter(double seconds)
{
    co_await engine::Delay(seconds);
    throw std::runtime_error("late failure");
}

TEST_F(AwaitablesTest, WhenAllKeepsOrderAndReportsTheFirstFaultInListOrder)
{
    std::vector<Task<int>> tasks;
    // The tasks finish in the order 3, 2, 1, yet the results keep the order of the list.
    tasks.push_back(ValueAfter(0.3, 1));
    tasks.push_back(ValueAfter(0.1, 2));
    tasks.push_back(Task<int>::FromResult(3));
    auto all = engine::WhenAll(std::move(tasks));
    RunFrames(3, 0.1);
    ASSERT_TRUE(all.IsCompletedSuccessfully());
    EXPECT_EQ(all.Result(), (std::vector<int> { 1, 2, 3 }));

    std::vector<Task<int>> failing;
    failing.push_back(ValueAfter(0.2, 1));
    failing.push_back(FailAfter(0.1));
    auto faulted = engine::WhenAll(std::move(failing));
    // The second task has failed by 0.1 seconds, but the combined task waits until the first has
    // finished too.
    RunFrames(1, 0.1);
    EXPECT_FALSE(faulted.IsCompleted());
    RunFrames(1, 0.1);
    EXPECT_TRUE(faulted.IsFaulted());
}

TEST_F(AwaitablesTest, WhenAnyGivesTheFirstToFinishAndReleasesTheRest)
{
    CancellationTokenSource never;
    std::vector<Task<>> tasks;
    tasks.push_back(Leaf(never.Token(), &trace));
    tasks.push_back(engine::Delay(0.2));
    auto any = engine::WhenAny(std::move(tasks));
    RunFrames(2, 0.1);
    ASSERT_TRUE(any.IsCompletedSuccessfully());
    // The result is the position in the list, here the 0.2 second delay.
    EXPECT_EQ(any.Result(), 1u);
    EXPECT_TRUE(trace.empty());
    // The unfinished Leaf is kept, without being resumed, until the combined task is released.
    any = Task<std::size_t>();
    EXPECT_EQ(trace, (std::vector<std::string> { "~leaf" }));
}

} // namespace
