/*
 * Checks that a TaskScope owns the tasks it runs: they end with it, leave it when they finish, and
 * have their escaped exceptions logged. The bodies write to a trace, and a Probe local records
 * when a coroutine frame is destroyed, so the order of entries shows whether a body was resumed or
 * only torn down. Time passes only through RunFrames, which makes each suspension point
 * deterministic.
 */
#include "platform/core/TaskScope.h"
#include "platform/core/Awaitables.h"
#include "support/LogCapture.h"
#include "support/LoopFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::Task;

struct Probe {
    // Not owned; the trace has to outlive the coroutine frame that holds the probe.
    std::vector<std::string>* trace;
    ~Probe() { trace->push_back("destroyed"); }
};

// An owner that starts work it does not await, as a scene service does.
class Owner {
public:
    explicit Owner(std::vector<std::string>* trace)
        : trace_(trace)
    { }
    void Start() { scope_.Run(Work(this, trace_)); }
    void Poke() { trace_->push_back("owner alive"); }

private:
    // self is a raw pointer, valid across the await because the scope is a member of the owner and
    // destroys the suspended body along with it.
    static Task<> Work(Owner* self, std::vector<std::string>* trace)
    {
        Probe probe { trace };
        co_await engine::Delay(1.0);
        self->Poke();
    }

    std::vector<std::string>* trace_;
    // Declared last and so destroyed first, while the other members still exist.
    engine::TaskScope scope_;
};

Task<> ThrowsAtOnce()
{
    throw std::runtime_error("thrown before any await");
    // Makes the function a coroutine, so the throw ends up in the task instead of leaving the
    // call.
    co_return;
}

class TaskScopeTest : public testsupport::LoopFixture {
protected:
    std::vector<std::string> trace;
    testsupport::LogCapture log;
};

TEST_F(TaskScopeTest, AnOwnerDestroyedWhileItsTaskIsSuspendedLeavesNothingToResume)
{
    auto owner = std::make_unique<Owner>(&trace);
    owner->Start();
    // Three frames of 0.1 s leave the one second delay pending. The twenty frames after the reset
    // pass its end, so a surviving task would add "owner alive".
    RunFrames(3, 0.1);
    owner.reset();
    EXPECT_EQ(trace, (std::vector<std::string> { "destroyed" }));
    RunFrames(20, 0.1);
    EXPECT_EQ(trace, (std::vector<std::string> { "destroyed" }));
}

TEST_F(TaskScopeTest, CompletedTasksLeaveTheScopeAndEscapedExceptionsAreLogged)
{
    engine::TaskScope scope;
    scope.Run(engine::Delay(0.1));
    scope.Run(ThrowsAtOnce());
    EXPECT_EQ(log.Count(engine::LogLevel::Exception, "thrown before any await"), 1);
    // The throwing task ended inside Run, so only the delay is still counted.
    EXPECT_EQ(scope.Count(), 1u);
    RunFrames(1, 0.1);
    EXPECT_EQ(scope.Count(), 0u);

    struct Later {
        static Task<> Run()
        {
            co_await engine::NextFrame();
            throw std::runtime_error("thrown after an await");
        }
    };
    scope.Run(Later::Run());
    RunFrames(1);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception, "thrown after an await"), 1);
    EXPECT_EQ(scope.Count(), 0u);
}

// A task that destroys its own scope while it runs, as a button that reloads the scene does.
Task<> Reloads(std::unique_ptr<engine::TaskScope>* scope, std::vector<std::string>* trace)
{
    Probe probe { trace };
    co_await engine::NextFrame();
    scope->reset();
    trace->push_back("still running the step that reloaded");
    co_await engine::NextFrame();
    trace->push_back("resumed after its scope died");
}

TEST_F(TaskScopeTest, AScopeDestroyedFromInsideItsOwnTaskEndsThatTaskAtItsNextAwait)
{
    auto scope = std::make_unique<engine::TaskScope>();
    scope->Run(Reloads(&scope, &trace));
    RunFrames(5);
    // The running step is allowed to finish after the reset; the frame goes at the next await, so
    // the last entry of the body never appears.
    EXPECT_EQ(trace, (std::vector<std::string> { "still running the step that reloaded", "destroyed" }));
}

// The task's parameter holds the only reference to the owner of the scope running it.
struct KeptAliveByItsTask {
    engine::TaskScope scope;
    static Task<> Work(std::shared_ptr<KeptAliveByItsTask> self)
    {
        co_await engine::NextFrame();
        // Uses the scope after the test dropped its own reference, when only this coroutine's
        // parameter keeps it alive.
        self->scope.Token();
    }
};

TEST_F(TaskScopeTest, AFinishedTaskMayReleaseTheLastReferenceToItsScope)
{
    auto owner = std::make_shared<KeptAliveByItsTask>();
    std::weak_ptr<KeptAliveByItsTask> watch = owner;
    owner->scope.Run(KeptAliveByItsTask::Work(owner));
    owner.reset();
    EXPECT_FALSE(watch.expired());
    // When the body finishes, its parameter goes too, which destroys the scope while that scope is
    // still dealing with the finished task.
    RunFrames(1);
    EXPECT_TRUE(watch.expired());
}

TEST_F(TaskScopeTest, CancelReleasesTheTasksAndGivesAFreshToken)
{
    engine::TaskScope scope;
    auto first = scope.Token();
    scope.Run(engine::Delay(5, first));
    scope.Cancel();
    // A token taken before Cancel stays cancelled for good; work started later must ask for a new
    // one.
    EXPECT_TRUE(first.IsCancellationRequested());
    EXPECT_EQ(scope.Count(), 0u);
    EXPECT_FALSE(scope.Token().IsCancellationRequested());
}

} // namespace
