#pragma once

#include "platform/core/Cancellation.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Task.h"

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <vector>

namespace engine {

// Every wait below runs on FrameLoop::Current(). When its token is cancelled the wait completes as
// cancelled: the awaiting coroutines are cancelled with it and never resumed.

// Completes once the clock of that kind moved the given seconds on; zero or less completes at once.
Task<> Delay(double seconds, CancellationToken token = {}, TimeKind kind = TimeKind::Frame);
// Completes in the timer pass of the next frame.
Task<> NextFrame(CancellationToken token = {});
// Checks the condition now and then once a frame until it holds.
Task<> WaitUntil(std::function<bool()> condition, CancellationToken token = {});

namespace detail {

// Awaits a task without taking its result: resumes when it succeeded or faulted; a cancelled task
// cancels the awaiting one.
struct CompletionWaiter {
    PromiseBase* watched;

    bool await_ready() const noexcept
    {
        return watched->status == TaskStatus::Succeeded || watched->status == TaskStatus::Faulted;
    }
    template <class P> void await_suspend(std::coroutine_handle<P> awaiting) noexcept
    {
        if (watched->status == TaskStatus::Canceled) {
            PropagateCancel(&awaiting.promise());
            return;
        }
        watched->continuation = awaiting;
        watched->continuationPromise = &awaiting.promise();
    }
    void await_resume() const noexcept { }
};

struct WhenAnyState {
    std::size_t winner = static_cast<std::size_t>(-1);
    std::coroutine_handle<> handle;
};

struct WhenAnyWatch {
    WhenAnyState* state;
    std::size_t index;
};

struct WhenAnyWaiter {
    WhenAnyState* state;
    bool await_ready() const noexcept { return state->winner != static_cast<std::size_t>(-1); }
    void await_suspend(std::coroutine_handle<> awaiting) noexcept { state->handle = awaiting; }
    void await_resume() const noexcept { }
};

template <class T> void RequireValid(const std::vector<Task<T>>& tasks)
{
    for (const auto& task : tasks)
        if (!task.Valid())
            throw std::invalid_argument("waiting for an empty Task");
}

template <class T> void RethrowFirstFault(const std::vector<Task<T>>& tasks)
{
    for (const auto& task : tasks)
        if (task.IsFaulted())
            std::rethrow_exception(task.Exception());
}

} // namespace detail

// Completes when every task completed: with their values in order, or with the first task's exception
// (in list order). A cancelled task cancels the wait.
template <class T>
requires(!std::is_void_v<T>) Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks)
{
    detail::RequireValid(tasks);
    for (auto& task : tasks) {
        co_await detail::CompletionWaiter { detail::TaskAccess::Promise(task) };
    }
    detail::RethrowFirstFault(tasks);
    std::vector<T> values;
    values.reserve(tasks.size());
    for (auto& task : tasks)
        values.push_back(std::move(task).Result());
    co_return values;
}

inline Task<> WhenAll(std::vector<Task<>> tasks)
{
    detail::RequireValid(tasks);
    for (auto& task : tasks) {
        co_await detail::CompletionWaiter { detail::TaskAccess::Promise(task) };
    }
    detail::RethrowFirstFault(tasks);
}

// Completes with the index of the first task to complete in any way (an empty list gives -1 as size_t).
// The other tasks are owned by the returned task and are released with it.
template <class T> Task<std::size_t> WhenAny(std::vector<Task<T>> tasks)
{
    detail::RequireValid(tasks);
    for (std::size_t i = 0; i < tasks.size(); ++i)
        if (tasks[i].IsCompleted())
            co_return i;
    if (tasks.empty())
        co_return static_cast<std::size_t>(-1);
    detail::WhenAnyState state;
    std::vector<detail::WhenAnyWatch> watches(tasks.size());
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        watches[i] = { &state, i };
        detail::TaskAccess::OnDone(
            tasks[i],
            [](void* context) noexcept {
                auto* watch = static_cast<detail::WhenAnyWatch*>(context);
                if (watch->state->winner != static_cast<std::size_t>(-1))
                    return;
                watch->state->winner = watch->index;
                if (watch->state->handle)
                    detail::Resume(watch->state->handle);
            },
            &watches[i]);
    }
    co_await detail::WhenAnyWaiter { &state };
    for (auto& task : tasks)
        if (auto* promise = detail::TaskAccess::Promise(task))
            promise->onDone = nullptr;
    co_return state.winner;
}

} // namespace engine
