/*
 * Provides the coroutine waits built on frame loop timers and cancellation tokens. Each function
 * checks its token first and then awaits a TimerWait, which arms one timer and one cancel
 * callback; whichever runs first disarms the other.
 */
#include "platform/core/Awaitables.h"

namespace engine {

namespace {

// Suspends until a loop timer fires; a cancelled token cancels the waiting task instead.
struct TimerWait {
    enum class Mode { After, NextFrame };

    FrameLoop* loop;
    Mode mode;
    double seconds;
    TimeKind kind;
    CancellationToken token;
    // Held weakly, so a pending wait does not keep the loop's lifetime object alive.
    std::weak_ptr<void> lifetime = {};
    TimerId timer = 0;
    CancellationRegistration registration = {};
    std::coroutine_handle<> handle = {};
    detail::PromiseBase* promise = nullptr;

    TimerWait(FrameLoop& l, Mode m, double s, TimeKind k, CancellationToken t)
        : loop(&l)
        , mode(m)
        , seconds(s)
        , kind(k)
        , token(std::move(t))
    { }
    // Moved only before it suspends.
    TimerWait(TimerWait&&) = default;
    TimerWait& operator=(TimerWait&&) = delete;
    ~TimerWait()
    {
        // Reached with a live timer when the coroutine is destroyed while suspended; the timer's
        // callback points at this object and must not outlive it.
        if (timer != 0)
            detail::FrameLoopAccess::CancelTimer(lifetime, timer);
    }

    bool await_ready() const noexcept { return false; }

    template <class P> void await_suspend(std::coroutine_handle<P> awaiting)
    {
        handle = awaiting;
        promise = &awaiting.promise();
        // Checked before arming, because Register would run the callback at once on a cancelled
        // token.
        if (token.IsCancellationRequested()) {
            detail::PropagateCancel(promise);
            return;
        }
        lifetime = detail::FrameLoopAccess::Lifetime(*loop);
        auto fire = [this] {
            // Both are cleared before resuming, since the resumed coroutine may destroy this
            // object.
            timer = 0;
            registration.Reset();
            detail::Resume(handle);
        };
        timer
            = mode == Mode::NextFrame ? loop->NextFrame(std::move(fire)) : loop->After(seconds, std::move(fire), kind);
        registration = token.Register([this] {
            // Zeroing the id first leaves the destructor nothing to cancel.
            detail::FrameLoopAccess::CancelTimer(lifetime, std::exchange(timer, 0));
            detail::PropagateCancel(promise);
        });
    }

    void await_resume() const noexcept { }
};

} // namespace

Task<> Delay(double seconds, CancellationToken token, TimeKind kind)
{
    // Comes before the check of the seconds, so a cancelled token cancels even a zero delay.
    if (token.IsCancellationRequested())
        co_await detail::CancelSelf {};
    if (seconds <= 0)
        co_return;
    co_await TimerWait(FrameLoop::Current(), TimerWait::Mode::After, seconds, kind, std::move(token));
}

Task<> NextFrame(CancellationToken token)
{
    if (token.IsCancellationRequested())
        co_await detail::CancelSelf {};
    co_await TimerWait(FrameLoop::Current(), TimerWait::Mode::NextFrame, 0, TimeKind::Frame, std::move(token));
}

Task<> WaitUntil(std::function<bool()> condition, CancellationToken token)
{
    if (token.IsCancellationRequested())
        co_await detail::CancelSelf {};
    FrameLoop& loop = FrameLoop::Current();
    while (!condition()) {
        // The token is copied, not moved, because each round needs it again.
        co_await TimerWait(loop, TimerWait::Mode::NextFrame, 0, TimeKind::Frame, token);
    }
}

} // namespace engine
