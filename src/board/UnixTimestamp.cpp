/*
 * Converts between the engine's tick-based date-times and unix time. "Now" and the local offset
 * come from the clock of the current frame loop, so the functions that use them need one to be
 * running.
 */
#include "board/UnixTimestamp.h"

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"

namespace lumvale {

namespace {
constexpr std::int64_t ticksPerSecond = engine::TimeSpan::TicksPerSecond;
constexpr std::int64_t ticksPerMillisecond = engine::TimeSpan::TicksPerMillisecond;
constexpr std::int64_t epochTicks = engine::DateTime::UnixEpochTicks;

const engine::Clock& CurrentClock()
{
    return engine::FrameLoop::Current().GetClock();
}
} // namespace

std::int64_t UnixTimestamp::GetTotalSeconds()
{
    return ConvertToTimestamp(CurrentClock().UtcNow());
}

double UnixTimestamp::GetTotalMilliseconds()
{
    // The epoch is subtracted in whole ticks and only the difference becomes a double, which keeps
    // the fraction that an integer division would drop.
    return static_cast<double>(CurrentClock().UtcNow().ticks - epochTicks) / static_cast<double>(ticksPerMillisecond);
}

std::int64_t UnixTimestamp::ConvertToTimestamp(engine::DateTime dateTime)
{
    // Integer division cuts toward zero: 1.9 seconds after the epoch gives 1, 1.9 seconds before
    // it gives -1.
    return (dateTime.ticks - epochTicks) / ticksPerSecond;
}

engine::DateTime UnixTimestamp::UnixTimestampToUtcTime(double unixSeconds)
{
    return engine::DateTime::FromUnixSeconds(unixSeconds);
}

engine::DateTime UnixTimestamp::UnixTimeStampToDateTime(double unixSeconds)
{
    // The offset is counted in seconds and scaled to ticks; an offset of 3600 turns 0 into 01:00
    // on 1 January 1970.
    auto offset = CurrentClock().LocalOffset().count();
    return engine::DateTime::FromUnixSeconds(unixSeconds) + engine::TimeSpan { offset * ticksPerSecond };
}

} // namespace lumvale
