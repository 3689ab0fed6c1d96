#pragma once

#include "platform/core/DateTime.h"

#include <chrono>

namespace engine {

// Real time, frame time and wall-clock time. The frame loop calls BeginFrame at the start of each
// frame; Time and DeltaTime hold still for the rest of that frame.
class Clock {
public:
    virtual ~Clock() = default;

    // Seconds since the clock started, read now.
    virtual double RealtimeSinceStartup() const = 0;
    virtual DateTime UtcNow() const = 0;

    // Seconds since start, taken at the beginning of the current frame.
    double Time() const { return time_; }
    float DeltaTime() const { return deltaTime_; }

    DateTime LocalNow() const { return UtcNow() + TimeSpan { localOffset_.count() * TimeSpan::TicksPerSecond }; }
    void SetLocalOffset(std::chrono::seconds offset) { localOffset_ = offset; }
    std::chrono::seconds LocalOffset() const { return localOffset_; }

    void BeginFrame();

private:
    double time_ = 0;
    float deltaTime_ = 0;
    std::chrono::seconds localOffset_ { 0 };
};

// Reads the system clocks; the local offset starts as the machine's time-zone offset.
class SystemClock final : public Clock {
public:
    SystemClock();
    double RealtimeSinceStartup() const override;
    DateTime UtcNow() const override;

private:
    std::chrono::steady_clock::time_point start_;
};

// A clock that moves only when told to; real time and UTC move together.
class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime utcStart = DateTime::FromParts(2026, 1, 1));
    double RealtimeSinceStartup() const override { return realtime_; }
    DateTime UtcNow() const override { return utcNow_; }

    void Advance(double seconds);
    void SetUtcNow(DateTime utcNow) { utcNow_ = utcNow; }

private:
    double realtime_ = 0;
    DateTime utcNow_;
};

} // namespace engine
