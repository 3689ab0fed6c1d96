/*
 * Turns the system clocks, or a hand-driven one, into the time a frame loop reads. BeginFrame
 * samples the virtual RealtimeSinceStartup once and stores the result, so Time and DeltaTime agree
 * until it is called again. SystemClock measures elapsed time on the steady clock and UTC on the
 * system clock, so a wall-clock adjustment does not disturb frame deltas.
 */
#include "platform/core/Clock.h"

#include <ctime>
#include <stdexcept>

namespace engine {

void Clock::BeginFrame()
{
    const double now = RealtimeSinceStartup();
    // time_ must still hold the previous frame's start here; the subtraction runs in double and
    // only the small difference is narrowed to float.
    deltaTime_ = static_cast<float>(now - time_);
    time_ = now;
}

SystemClock::SystemClock()
    : start_(std::chrono::steady_clock::now())
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local {};
    if (localtime_r(&now, &local))
        SetLocalOffset(std::chrono::seconds { local.tm_gmtoff });
}

double SystemClock::RealtimeSinceStartup() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

DateTime SystemClock::UtcNow() const
{
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks
        = std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch);
    return { DateTime::UnixEpochTicks + ticks.count() };
}

ManualClock::ManualClock(DateTime utcStart)
    : utcNow_(utcStart)
{ }

void ManualClock::Advance(double seconds)
{
    if (seconds < 0)
        throw std::invalid_argument("a clock cannot go back");
    realtime_ += seconds;
    utcNow_ = utcNow_.AddSeconds(seconds);
}

} // namespace engine
