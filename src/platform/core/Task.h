#pragma once

#include "platform/core/FramePool.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace engine {

// Thrown by Result() of a cancelled task. Awaiting a cancelled task never throws it: the awaiting
// coroutine is cancelled too and is not resumed (see README.md in this folder).
struct TaskCanceledException : std::exception {
    const char* what() const noexcept override { return "A task was canceled."; }
};

template <class T = void> class Task;

namespace detail {

enum class TaskStatus : std::uint8_t { Running, Succeeded, Faulted, Canceled };

using DoneCallback = void (*)(void* context) noexcept;

struct PromiseBase;

// Marks a suspended task and every task awaiting it as cancelled, without resuming any of them,
// then tells the owner of the outermost one. The owner may destroy the chain in that call, so
// nothing here touches a promise after handing it on.
inline void PropagateCancel(PromiseBase* promise) noexcept;

// Symmetric transfer from final_suspend is not a tail call in every build (GCC at -O0 nests
// each resume), so completions hand their awaiter to the innermost Resume instead, which resumes
// it once the finished coroutine has returned. The stack stays flat however long the chain.
struct Driver {
    bool active = false;
    std::coroutine_handle<> pending;
};
inline Driver driver;

// Resumes a suspended coroutine and every awaiter its completion hands over, before returning.
// Anything that resumes a task from outside a coroutine (a timer, a callback) goes through here.
inline void Resume(std::coroutine_handle<> handle) noexcept
{
    const bool wasActive = std::exchange(driver.active, true);
    handle.resume();
    while (driver.pending)
        std::exchange(driver.pending, {}).resume();
    driver.active = wasActive;
}

inline void HandOver(std::coroutine_handle<> continuation) noexcept
{
    if (driver.active && !driver.pending)
        driver.pending = continuation;
    else
        Resume(continuation);
}

struct PromiseBase {
    TaskStatus status = TaskStatus::Running;
    // The body is on the stack: set while it runs, cleared while it is suspended.
    bool executing = true;
    // The owner let go while the body was running; the frame destroys itself at its next suspension.
    bool abandoned = false;
    std::coroutine_handle<> continuation;
    PromiseBase* continuationPromise = nullptr;
    DoneCallback onDone = nullptr;
    void* onDoneContext = nullptr;
    std::exception_ptr error;

    static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { FramePool::Deallocate(frame, size); }

    std::suspend_never initial_suspend() noexcept { return {}; }

    void unhandled_exception() noexcept
    {
        try {
            throw;
        } catch (const TaskCanceledException&) {
            status = TaskStatus::Canceled;
        } catch (...) {
            error = std::current_exception();
            status = TaskStatus::Faulted;
        }
    }

    // Every await goes through this wrapper so the promise knows whether its body is running.
    template <class Awaiter> struct Tracked {
        Awaiter inner;
        PromiseBase* promise;

        bool await_ready() { return !promise->abandoned && inner.await_ready(); }

        template <class P> bool await_suspend(std::coroutine_handle<P> handle)
        {
            if (promise->abandoned) {
                handle.destroy();
                return true;
            }
            promise->executing = false;
            try {
                return Suspend(handle);
            } catch (...) {
                // The exception comes out of the co_await, so the body runs again.
                promise->executing = true;
                throw;
            }
        }

        template <class P> bool Suspend(std::coroutine_handle<P> handle)
        {
            using R = decltype(inner.await_suspend(handle));
            if constexpr (std::is_void_v<R>) {
                inner.await_suspend(handle);
                return true;
            } else if constexpr (std::is_same_v<R, bool>) {
                if (inner.await_suspend(handle))
                    return true;
                promise->executing = true;
                return false;
            } else {
                auto next = inner.await_suspend(handle);
                if (next == handle) {
                    promise->executing = true;
                    return false;
                }
                Resume(next);
                return true;
            }
        }

        decltype(auto) await_resume()
        {
            promise->executing = true;
            return inner.await_resume();
        }
    };

    template <class A> auto await_transform(A&& awaitable)
    {
        if constexpr (requires { std::forward<A>(awaitable).operator co_await(); }) {
            using Awaiter = decltype(std::forward<A>(awaitable).operator co_await());
            return Tracked<Awaiter> { std::forward<A>(awaitable).operator co_await(), this };
        } else {
            // A temporary awaiter lives in the frame until the await completes, so a reference does.
            return Tracked<A&&> { std::forward<A>(awaitable), this };
        }
    }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }

        template <class P> void await_suspend(std::coroutine_handle<P> handle) noexcept
        {
            PromiseBase& promise = handle.promise();
            promise.executing = false;
            if (promise.abandoned) {
                handle.destroy();
                return;
            }
            if (promise.status == TaskStatus::Canceled) {
                PropagateCancel(&promise);
                return;
            }
            if (promise.continuation) {
                HandOver(promise.continuation);
                return;
            }
            if (promise.onDone)
                promise.onDone(promise.onDoneContext);
        }

        void await_resume() noexcept { }
    };

    FinalAwaiter final_suspend() noexcept { return {}; }
};

inline void PropagateCancel(PromiseBase* promise) noexcept
{
    for (;;) {
        promise->status = TaskStatus::Canceled;
        PromiseBase* next = std::exchange(promise->continuationPromise, nullptr);
        promise->continuation = {};
        DoneCallback onDone = std::exchange(promise->onDone, nullptr);
        if (next) {
            promise = next;
            continue;
        }
        if (onDone)
            onDone(promise->onDoneContext);
        return;
    }
}

// Suspends the calling task as cancelled; it is never resumed.
struct CancelSelf {
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> handle) noexcept
    {
        PropagateCancel(&handle.promise());
    }
    void await_resume() const noexcept { }
};

template <class T> struct Promise : PromiseBase {
    std::optional<T> value;

    Task<T> get_return_object() noexcept;
    void return_value(T result)
    {
        value.emplace(std::move(result));
        status = TaskStatus::Succeeded;
    }
};

template <> struct Promise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept { status = TaskStatus::Succeeded; }
};

struct TaskAccess;

} // namespace detail

// A coroutine's result. The body starts running when called and runs up to its first suspension.
// Move-only; destroying a Task destroys its coroutine frame (and with it every task that frame owns),
// which runs the destructors of its locals without resuming the body.
template <class T> class [[nodiscard]] Task {
public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept
        : handle_(std::exchange(other.handle_, {}))
    { }
    Task& operator=(Task&& other) noexcept
    {
        if (this != &other) {
            Release();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool IsCompleted() const { return Status() != detail::TaskStatus::Running; }
    bool IsCompletedSuccessfully() const { return Status() == detail::TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == detail::TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == detail::TaskStatus::Canceled; }
    std::exception_ptr Exception() const { return handle_ ? handle_.promise().error : nullptr; }

    // The value of a completed task; rethrows its exception, throws TaskCanceledException when it was
    // cancelled and std::logic_error while it still runs.
    T Result() const& requires(std::is_void_v<T> || std::is_copy_constructible_v<T>)
    {
        Check();
        if constexpr (!std::is_void_v<T>)
            return *handle_.promise().value;
    }
    T Result() &&
    {
        Check();
        if constexpr (!std::is_void_v<T>)
            return std::move(*handle_.promise().value);
    }

    template <bool Move> struct Awaiter {
        Handle handle;

        bool await_ready() const
        {
            if (!handle)
                throw std::logic_error("awaiting an empty Task");
            auto status = handle.promise().status;
            return status == detail::TaskStatus::Succeeded || status == detail::TaskStatus::Faulted;
        }

        template <class P> void await_suspend(std::coroutine_handle<P> awaiting) noexcept
        {
            auto& child = handle.promise();
            if (child.status == detail::TaskStatus::Canceled) {
                detail::PropagateCancel(&awaiting.promise());
                return;
            }
            child.continuation = awaiting;
            child.continuationPromise = &awaiting.promise();
        }

        T await_resume() const
        {
            auto& promise = handle.promise();
            if (promise.status == detail::TaskStatus::Faulted)
                std::rethrow_exception(promise.error);
            if constexpr (!std::is_void_v<T>) {
                if constexpr (Move)
                    return std::move(*promise.value);
                else
                    return *promise.value;
            }
        }
    };

    Awaiter<std::is_void_v<T> || !std::is_copy_constructible_v<T>> operator co_await() const& noexcept
    {
        return { handle_ };
    }
    Awaiter<true> operator co_await() && noexcept { return { handle_ }; }

    template <class U = T>
    requires(!std::is_void_v<U>) static Task FromResult(U value) { co_return T(std::move(value)); }
    static Task CompletedTask() requires(std::is_void_v<T>) { co_return; }
    static Task FromException(std::exception_ptr error)
    {
        std::rethrow_exception(error);
        co_await std::suspend_never {};
    }
    static Task Canceled()
    {
        co_await detail::CancelSelf {};
        // A cancelled coroutine is never resumed, so no value is owed here.
        __builtin_unreachable();
    }

private:
    friend struct detail::Promise<T>;
    friend struct detail::TaskAccess;

    explicit Task(Handle handle) noexcept
        : handle_(handle)
    { }

    detail::TaskStatus Status() const { return handle_ ? handle_.promise().status : detail::TaskStatus::Running; }

    void Check() const
    {
        if (!handle_)
            throw std::logic_error("Result of an empty Task");
        auto& promise = handle_.promise();
        switch (promise.status) {
        case detail::TaskStatus::Running:
            throw std::logic_error("Result of a Task that has not completed");
        case detail::TaskStatus::Faulted:
            std::rethrow_exception(promise.error);
        case detail::TaskStatus::Canceled:
            throw TaskCanceledException();
        case detail::TaskStatus::Succeeded:
            break;
        }
    }

    void Release() noexcept
    {
        if (!handle_)
            return;
        auto handle = std::exchange(handle_, {});
        auto& promise = handle.promise();
        if (promise.executing) {
            promise.abandoned = true;
            promise.continuation = {};
            promise.continuationPromise = nullptr;
            promise.onDone = nullptr;
        } else {
            handle.destroy();
        }
    }

    Handle handle_;
};

namespace detail {

template <class T> Task<T> Promise<T>::get_return_object() noexcept
{
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}

inline Task<void> Promise<void>::get_return_object() noexcept
{
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}

// Lets the scheduling types (TaskScope, WhenAny) watch a task without awaiting it.
struct TaskAccess {
    template <class T> static PromiseBase* Promise(const Task<T>& task)
    {
        return task.handle_ ? &task.handle_.promise() : nullptr;
    }
    // Calls back once when a running task completes in any way; false when it already completed.
    template <class T> static bool OnDone(const Task<T>& task, DoneCallback callback, void* context)
    {
        PromiseBase* promise = Promise(task);
        if (!promise || promise->status != TaskStatus::Running)
            return false;
        promise->onDone = callback;
        promise->onDoneContext = context;
        return true;
    }
};

} // namespace detail

// Bridges a callback to a task. Every GetTask() call gives a task that completes with this source;
// a completion on the main thread resumes the awaiters inline.
template <class T = void> class TaskCompletionSource {
    struct State;

public:
    TaskCompletionSource()
        : state_(new State)
    { }

    Task<T> GetTask() const { return Wait(state_); }
    bool IsCompleted() const { return state_->status != detail::TaskStatus::Running; }

    template <class U = T>
    requires(!std::is_void_v<U>) bool TrySetResult(U value)
    {
        if (IsCompleted())
            return false;
        state_->value.emplace(std::move(value));
        Complete(state_, detail::TaskStatus::Succeeded);
        return true;
    }
    bool TrySetResult() requires std::is_void_v<T>
    {
        if (IsCompleted())
            return false;
        Complete(state_, detail::TaskStatus::Succeeded);
        return true;
    }
    bool TrySetException(std::exception_ptr error)
    {
        if (IsCompleted())
            return false;
        state_->error = std::move(error);
        Complete(state_, detail::TaskStatus::Faulted);
        return true;
    }
    bool TrySetCanceled()
    {
        if (IsCompleted())
            return false;
        Complete(state_, detail::TaskStatus::Canceled);
        return true;
    }

    // These throw std::logic_error when the source already completed.
    template <class U = T>
    requires(!std::is_void_v<U>) void SetResult(U value)
    {
        if (!TrySetResult(std::move(value)))
            throw std::logic_error("TaskCompletionSource already completed");
    }
    void SetResult() requires std::is_void_v<T>
    {
        if (!TrySetResult())
            throw std::logic_error("TaskCompletionSource already completed");
    }
    void SetException(std::exception_ptr error)
    {
        if (!TrySetException(std::move(error)))
            throw std::logic_error("TaskCompletionSource already completed");
    }
    void SetCanceled()
    {
        if (!TrySetCanceled())
            throw std::logic_error("TaskCompletionSource already completed");
    }

private:
    struct Waiter;

    struct Empty { };
    struct State {
        static void* operator new(std::size_t size) { return detail::FramePool::Allocate(size); }
        static void operator delete(void* state, std::size_t size) noexcept
        {
            detail::FramePool::Deallocate(state, size);
        }

        // A source and its tasks stay on the thread that made them, so the count needs no atomics.
        std::uint32_t references = 1;
        detail::TaskStatus status = detail::TaskStatus::Running;
        std::conditional_t<std::is_void_v<T>, Empty, std::optional<std::conditional_t<std::is_void_v<T>, int, T>>>
            value;
        std::exception_ptr error;
        // Awaiting coroutines in arrival order, linked through the waiters themselves.
        Waiter* first = nullptr;
        Waiter* last = nullptr;

        void Link(Waiter* waiter)
        {
            waiter->previous = last;
            (last ? last->next : first) = waiter;
            last = waiter;
        }
        void Unlink(Waiter* waiter)
        {
            (waiter->previous ? waiter->previous->next : first) = waiter->next;
            (waiter->next ? waiter->next->previous : last) = waiter->previous;
            waiter->previous = waiter->next = nullptr;
        }
    };

    // Shares the state between copies of the source and the tasks waiting on it.
    class StateRef {
    public:
        explicit StateRef(State* state) noexcept
            : state_(state)
        { }
        StateRef(const StateRef& other) noexcept
            : state_(other.state_)
        {
            ++state_->references;
        }
        StateRef(StateRef&& other) noexcept
            : state_(std::exchange(other.state_, nullptr))
        { }
        StateRef& operator=(StateRef other) noexcept
        {
            std::swap(state_, other.state_);
            return *this;
        }
        ~StateRef()
        {
            if (state_)
                Release(state_);
        }
        State* operator->() const noexcept { return state_; }
        State& operator*() const noexcept { return *state_; }

    private:
        // Out of line: inlined into a caller that also holds a reference, GCC cannot see that the
        // count stays above zero and reports the caller's later release as a use after free.
        [[gnu::noinline]] static void Release(State* state) noexcept
        {
            if (--state->references == 0)
                delete state;
        }

        State* state_;
    };

    // Lives in the frame of Wait, whose parameter keeps the state alive.
    struct Waiter {
        State* state;
        std::coroutine_handle<> handle;
        detail::PromiseBase* promise = nullptr;
        Waiter* previous = nullptr;
        Waiter* next = nullptr;
        bool registered = false;

        explicit Waiter(State* s)
            : state(s)
        { }
        // Linked by address while registered.
        Waiter(const Waiter&) = delete;
        Waiter& operator=(const Waiter&) = delete;
        ~Waiter()
        {
            if (registered)
                state->Unlink(this);
        }

        bool await_ready() const
        {
            return state->status == detail::TaskStatus::Succeeded || state->status == detail::TaskStatus::Faulted;
        }
        template <class P> void await_suspend(std::coroutine_handle<P> awaiting) noexcept
        {
            if (state->status == detail::TaskStatus::Canceled) {
                detail::PropagateCancel(&awaiting.promise());
                return;
            }
            handle = awaiting;
            promise = &awaiting.promise();
            registered = true;
            state->Link(this);
        }
        T await_resume() const
        {
            if (state->status == detail::TaskStatus::Faulted)
                std::rethrow_exception(state->error);
            if constexpr (!std::is_void_v<T>)
                return *state->value;
        }
    };

    static Task<T> Wait(StateRef state)
    {
        if constexpr (std::is_void_v<T>) {
            co_await Waiter(&*state);
        } else {
            T value = co_await Waiter(&*state);
            co_return value;
        }
    }

    // Takes the state by value: a resumed awaiter may destroy this source.
    static void Complete(StateRef state, detail::TaskStatus status)
    {
        state->status = status;
        while (Waiter* waiter = state->first) {
            state->Unlink(waiter);
            waiter->registered = false;
            if (status == detail::TaskStatus::Canceled)
                detail::PropagateCancel(waiter->promise);
            else
                detail::Resume(waiter->handle);
        }
    }

    StateRef state_;
};

} // namespace engine
