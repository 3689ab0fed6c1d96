/*
 * Checks the coroutine Task and its TaskCompletionSource: results, exceptions, cancellation,
 * inline resumption and the destruction of suspended bodies. A body runs at once up to its first
 * pending await, and completing the source resumes it before SetResult returns, so most tests need
 * no loop and can compare a trace directly. Sources and gates are passed as pointers to locals of
 * the test, which must outlive the bodies that use them. Destroying a Task destroys its suspended
 * body.
 */
#include "platform/core/Task.h"
#include "platform/core/Awaitables.h"
#include "support/LoopFixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Task;
using engine::TaskCompletionSource;

Task<int> Immediate(int value)
{
    co_return value;
}

Task<long long> SumOfCompletedAwaits(int count)
{
    long long sum = 0;
    for (int i = 0; i < count; ++i) {
        // The awaited task is already complete, so the body must go on without nesting another
        // call; otherwise a million rounds would exhaust the stack.
        int value = co_await Immediate(1);
        sum += value;
    }
    co_return sum;
}

TEST(TaskTest, AMillionCompletedAwaitsRunInConstantStack)
{
    auto task = SumOfCompletedAwaits(1'000'000);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 1'000'000);
}

// Each link awaits the one before; the first waits on a source set from the loop, so one completion
// hands control down a million awaiters by symmetric transfer.
Task<int> Link(Task<int> previous)
{
    // Moved into a temporary that dies once the value is read. If each frame kept its predecessor,
    // destroying the last link would recurse through a million frames.
    int value = co_await Task<int>(std::move(previous));
    co_return value + 1;
}

Task<int> Source(TaskCompletionSource<int>* source)
{
    int value = co_await source->GetTask();
    co_return value;
}

class TaskLoopTest : public testsupport::LoopFixture { };

TEST_F(TaskLoopTest, AMillionAwaitersResumedFromTheLoopRunInConstantStack)
{
    TaskCompletionSource<int> source;
    Task<int> chain = Source(&source);
    // Each new link starts, finds the previous one pending and suspends, so the whole chain is
    // waiting before the source is set.
    for (int i = 0; i < 1'000'000; ++i)
        chain = Link(std::move(chain));
    // The source yields 0 and each link adds one, so the end of the chain yields 1,000,000.
    loop.Post([&] { source.SetResult(0); });
    RunFrames(1);
    ASSERT_TRUE(chain.IsCompleted());
    EXPECT_EQ(chain.Result(), 1'000'000);
}

} // namespace

namespace {

// A type of its own, so a check for Boom cannot be met by an error the task itself raises.
struct Boom : std::runtime_error {
    Boom()
        : std::runtime_error("boom")
    { }
};

Task<int> Throws(TaskCompletionSource<>* gate)
{
    // Suspends first, so the exception is thrown during the resumption and has to travel through
    // the awaiting tasks, not up the original call.
    co_await gate->GetTask();
    throw Boom();
}

Task<int> Middle(TaskCompletionSource<>* gate, std::vector<std::string>* trace)
{
    try {
        int value = co_await Throws(gate);
        co_return value;
    } catch (const Boom&) {
        trace->push_back("middle saw it");
        // Rethrowing makes this task faulted as well, which is how the outer awaiter gets to see
        // the same exception.
        throw;
    }
}

Task<std::string> Outer(TaskCompletionSource<>* gate, std::vector<std::string>* trace)
{
    try {
        int value = co_await Middle(gate, trace);
        co_return std::to_string(value);
    } catch (const Boom& error) {
        trace->push_back("outer saw it");
        co_return std::string(error.what());
    }
}

TEST(TaskTest, AnExceptionTravelsThroughTwoAwaits)
{
    TaskCompletionSource<> gate;
    std::vector<std::string> trace;
    auto task = Outer(&gate, &trace);
    EXPECT_FALSE(task.IsCompleted());
    gate.SetResult();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), "boom");
    EXPECT_EQ(trace, (std::vector<std::string> { "middle saw it", "outer saw it" }));
}

TEST(TaskTest, AFaultedTaskRethrowsFromResultAndFromAnAwait)
{
    TaskCompletionSource<> gate;
    std::vector<std::string> trace;
    auto task = Middle(&gate, &trace);
    gate.SetResult();
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), Boom);
    // A task made from a stored exception has no body behind it, yet rethrows with the same type.
    EXPECT_THROW(Task<int>::FromException(std::make_exception_ptr(Boom())).Result(), Boom);
}

Task<> RecordAround(Task<int>* awaited, std::vector<std::string>* trace)
{
    trace->push_back("before");
    // Awaits a task owned by the caller, which has to keep it alive until this body is done.
    int value = co_await *awaited;
    trace->push_back("got " + std::to_string(value));
}

TEST(TaskTest, ACompletionOnTheMainThreadResumesTheAwaiterInline)
{
    TaskCompletionSource<int> source;
    auto awaited = source.GetTask();
    std::vector<std::string> trace;
    auto task = RecordAround(&awaited, &trace);
    EXPECT_EQ(trace, (std::vector<std::string> { "before" }));
    source.SetResult(7);
    trace.push_back("after SetResult");
    EXPECT_EQ(trace, (std::vector<std::string> { "before", "got 7", "after SetResult" }));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    // The first completion wins. A second TrySetResult reports false, while SetResult treats it as
    // a misuse and throws.
    EXPECT_FALSE(source.TrySetResult(8));
    EXPECT_THROW(source.SetResult(9), std::logic_error);
}

// The state is shared by a source's copies and its tasks: a copy completes what the destroyed original
// handed out, and a task that outlives every copy is still destroyed cleanly.
TEST(TaskTest, CopiesOfASourceShareItsTasks)
{
    // The optional lets the test destroy the original at a chosen moment, before its copy
    // completes the task.
    std::optional<TaskCompletionSource<int>> original(std::in_place);
    TaskCompletionSource<int> copy = *original;
    TaskCompletionSource<int> assigned;
    assigned = copy;
    auto task = original->GetTask();
    original.reset();
    EXPECT_TRUE(copy.TrySetResult(5));
    EXPECT_EQ(task.Result(), 5);
    // Completed through another copy, which shows that assignment shares the state as copy
    // construction does.
    EXPECT_TRUE(assigned.IsCompleted());

    Task<int> orphan;
    {
        TaskCompletionSource<int> gone;
        orphan = gone.GetTask();
    }
    // Losing the last source neither completes nor faults the task; it just stays pending until it
    // is destroyed.
    EXPECT_FALSE(orphan.IsCompleted());
}

TEST(TaskTest, ResultOfARunningTaskIsAnError)
{
    TaskCompletionSource<int> source;
    auto task = source.GetTask();
    // Asking for the result too early throws instead of blocking.
    EXPECT_THROW(task.Result(), std::logic_error);
    source.SetException(std::make_exception_ptr(Boom()));
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_EQ(Task<int>::FromResult(3).Result(), 3);
    EXPECT_TRUE(Task<>::CompletedTask().IsCompletedSuccessfully());
    EXPECT_TRUE(Task<int>::Canceled().IsCanceled());
    // A cancelled task has no value, so Result throws an exception type of its own.
    EXPECT_THROW(Task<int>::Canceled().Result(), engine::TaskCanceledException);
}

// Counts destructor runs in an int outside the coroutine frame, so the count can still be read
// once the frame is gone.
struct Counted {
    int* destroyed;
    ~Counted() { ++*destroyed; }
};

Task<> HoldsALocal(TaskCompletionSource<>* gate, int* destroyed, int* resumed)
{
    Counted local { destroyed };
    co_await gate->GetTask();
    ++*resumed;
}

TEST(TaskTest, DestroyingASuspendedTaskRunsItsDestructorsWithoutResumingIt)
{
    TaskCompletionSource<> gate;
    int destroyed = 0, resumed = 0;
    {
        auto task = HoldsALocal(&gate, &destroyed, &resumed);
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
    // Completing the gate after its waiter was destroyed must not reach the freed frame, so
    // resumed stays 0.
    gate.SetResult();
    EXPECT_EQ(resumed, 0);
}

// The body lets go of its own task while running; it ends at its next await, never past it.
Task<> DropsItself(Task<>* self, TaskCompletionSource<>* gate, int* destroyed, int* steps)
{
    Counted local { destroyed };
    co_await gate->GetTask();
    ++*steps;
    *self = Task<>();
    // Runs after the body has dropped its own task, so the frame must still be alive: destruction
    // waits for the next await.
    ++*steps;
    // Even an await on a completed task, which would normally carry straight on, ends the body
    // here. That leaves steps at 2.
    co_await Task<>::CompletedTask();
    ++*steps;
}

TEST(TaskTest, ATaskReleasedWhileItRunsEndsAtItsNextAwait)
{
    TaskCompletionSource<> gate;
    int destroyed = 0, steps = 0;
    // Declared before it is assigned, because the body needs the address of the variable that will
    // hold its own task.
    Task<> task;
    task = DropsItself(&task, &gate, &destroyed, &steps);
    gate.SetResult();
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(destroyed, 1);
}

} // namespace

namespace {

// The name is taken by value so that it lives in the coroutine frame; a reference to the caller's
// temporary would dangle after the await.
Task<> Records(TaskCompletionSource<int>* source, std::string name, std::vector<std::string>* trace)
{
    int value = co_await source->GetTask();
    trace->push_back(name + " " + std::to_string(value));
}

TEST(TaskTest, EveryTaskOfASourceCompletesInArrivalOrderAndADroppedOneIsSkipped)
{
    TaskCompletionSource<int> source;
    std::vector<std::string> trace;
    auto a = Records(&source, "a", &trace);
    auto b = Records(&source, "b", &trace);
    auto c = Records(&source, "c", &trace);
    // Destroys the second body while it waits between the other two, so it has to be unlinked
    // without losing its neighbours.
    b = Task<>();
    source.SetResult(4);
    EXPECT_EQ(trace, (std::vector<std::string> { "a 4", "c 4" }));
    // The source is already complete, so this body runs to its end within the call and never
    // suspends.
    auto late = Records(&source, "late", &trace);
    EXPECT_TRUE(late.IsCompletedSuccessfully());
    EXPECT_EQ(trace.back(), "late 4");
}

} // namespace
