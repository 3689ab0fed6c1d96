/*
 * Converts between seconds and milliseconds and turns durations into short texts. The text path
 * runs from GetReadableStringElements, which splits a span into four parts and leaves zero parts
 * empty, to ToReadableString, which joins the others.
 */
#include "board/LumvaleTimeExtensions.h"

#include "board/UnixTimestamp.h"

#include <cmath>

namespace lumvale {

namespace {
std::string Part(std::int64_t value, char unit)
{
    return value == 0 ? std::string() : std::to_string(value) + unit;
}
} // namespace

double LumvaleTimeExtensions::ToDoubleMilliseconds(std::int64_t seconds)
{
    return static_cast<double>(seconds) * 1000;
}

std::int64_t LumvaleTimeExtensions::ToIntSeconds(double milliseconds)
{
    return static_cast<std::int64_t>(std::trunc(milliseconds / 1000));
}

std::int64_t LumvaleTimeExtensions::SecondsLeftUntil(const std::optional<double>& finishAt)
{
    const double now = UnixTimestamp::GetTotalMilliseconds();
    if (!finishAt || *finishAt <= now)
        return 0;
    // The fraction is cut, so 900 ms before the deadline the answer is already 0.
    return ToIntSeconds(*finishAt - now);
}

std::string LumvaleTimeExtensions::GetDaysString(std::int64_t days)
{
    return Part(days, 'd');
}
std::string LumvaleTimeExtensions::GetHoursString(std::int64_t hours)
{
    return Part(hours, 'h');
}
std::string LumvaleTimeExtensions::GetMinutesString(std::int64_t minutes)
{
    return Part(minutes, 'm');
}
std::string LumvaleTimeExtensions::GetSecondsString(std::int64_t seconds)
{
    return Part(seconds, 's');
}

std::array<std::string, 4> LumvaleTimeExtensions::GetReadableStringElements(engine::TimeSpan span)
{
    // Whole days round down; the other parts are the span's components, as a clock reading.
    auto days = static_cast<std::int64_t>(std::floor(static_cast<double>(span.ticks) / engine::TimeSpan::TicksPerDay));
    auto wholeSeconds = span.ticks / engine::TimeSpan::TicksPerSecond;
    // Each modulo strips the larger units: 93784 seconds are 26 hours, 26 % 24 = 2, and 1563
    // minutes, 1563 % 60 = 3, with 4 seconds left over, which reads "1d 2h 3m 4s".
    return { GetDaysString(days), GetHoursString(wholeSeconds / 3600 % 24), GetMinutesString(wholeSeconds / 60 % 60),
        GetSecondsString(wholeSeconds % 60) };
}

std::string LumvaleTimeExtensions::ToReadableString(engine::TimeSpan span)
{
    return ToReadableString(span, 4);
}

std::string LumvaleTimeExtensions::ToReadableString(engine::TimeSpan span, std::int32_t maxUnits)
{
    std::string text;
    std::int32_t taken = 0;
    for (const auto& part : GetReadableStringElements(span)) {
        if (taken >= maxUnits)
            break;
        // Empty parts do not use up maxUnits: one day and five minutes with maxUnits 2 gives "1d
        // 5m". A positive span under one second has no parts and gives the empty text.
        if (part.empty())
            continue;
        if (!text.empty())
            text += ' ';
        text += part;
        ++taken;
    }
    return text;
}

} // namespace lumvale
