#pragma once

#include "platform/core/Clock.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

enum class TimeKind { Real, Frame };
using TimerId = std::uint64_t;

// Owns the order of a frame: input handlers, due timers, the ready queue, the tick list, the late-tick
// list, the end-of-frame list and the render hook. Every list may gain or lose entries while it runs:
// an entry added during a run starts with the next run, a removed entry is not called again.
namespace detail {
struct FrameLoopAccess;
}

class FrameLoop {
    struct Impl;

public:
    // Removes its entry when destroyed or reset; safe while the list runs and after the loop is gone.
    class Registration {
    public:
        Registration() = default;
        Registration(Registration&& other) noexcept;
        Registration& operator=(Registration&& other) noexcept;
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
        ~Registration() { Reset(); }

        void Reset();
        explicit operator bool() const { return id_ != 0; }

    private:
        friend class FrameLoop;
        Registration(std::weak_ptr<Impl> impl, int list, std::uint64_t id);
        std::weak_ptr<Impl> impl_;
        int list_ = 0;
        std::uint64_t id_ = 0;
    };

    // Installs a loop as FrameLoop::Current() for the life of the object.
    class ScopedCurrent {
    public:
        explicit ScopedCurrent(FrameLoop& loop);
        ~ScopedCurrent();
        ScopedCurrent(const ScopedCurrent&) = delete;
        ScopedCurrent& operator=(const ScopedCurrent&) = delete;

    private:
        FrameLoop* previous_;
    };

    explicit FrameLoop(Clock& clock);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Throws std::logic_error when no loop is installed.
    static FrameLoop& Current();
    static FrameLoop* TryCurrent();

    Clock& GetClock() const;

    void RunFrame();
    // Needs a ManualClock: advances it by dt before each frame.
    void RunFrames(int n, double dt);
    // Runs frames paced to the target frame rate, read at every frame, until Stop() is called.
    void Run();
    // Frames per second Run paces to; 60 until set. Throws std::invalid_argument unless positive.
    void SetTargetFrameRate(int framesPerSecond);
    int TargetFrameRate() const;
    void Stop();

    Registration AddInput(std::function<void()> handler);
    Registration AddTick(std::function<void()> handler);
    Registration AddLateTick(std::function<void()> handler);
    Registration AddEndOfFrame(std::function<void()> handler);
    void SetRender(std::function<void()> render);

    // Ready queue: runs in FIFO order at the next ready-queue pass (this frame or the next).
    void Post(std::function<void()> work);

    // Runs once the clock of that kind has moved the given seconds past now, in the timer pass.
    // Timers due in the same frame run in order of due time, then of creation.
    TimerId After(double seconds, std::function<void()> callback, TimeKind kind = TimeKind::Frame);
    // Runs in the timer pass of the next frame that starts after this call.
    TimerId NextFrame(std::function<void()> callback);
    // Returns false when the timer already ran or was cancelled.
    bool CancelTimer(TimerId id);

    // Frames started so far; during a frame, the number of that frame (the first is 1).
    std::int64_t FrameCount() const;

private:
    friend struct detail::FrameLoopAccess;
    std::shared_ptr<Impl> impl_;
};

namespace detail {
// Lets waits cancel their timer even when the loop is already gone.
struct FrameLoopAccess {
    static std::weak_ptr<void> Lifetime(FrameLoop& loop);
    static void CancelTimer(const std::weak_ptr<void>& lifetime, TimerId id);
};
} // namespace detail

} // namespace engine
