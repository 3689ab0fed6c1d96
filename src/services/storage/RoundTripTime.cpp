/*
 * Turns UTC tick counts into text of a fixed layout and back. The string overload of Format goes
 * through the buffer one; Parse reads each field at its fixed position with Digits, builds the
 * time from the parts and takes the zone offset off. Text it cannot use gives an empty optional,
 * not an exception.
 */
#include "services/storage/RoundTripTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace orvani {

namespace {

// Reads exactly count digits from position at. The value may be half built when this returns
// false, so it is usable only after true.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value)
{
    if (at + count > text.size())
        return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        // The cast matters: isdigit is undefined for a negative char other than EOF.
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

} // namespace

std::string RoundTripTime::Format(engine::DateTime utc)
{
    Text text;
    return std::string(Format(utc, text));
}

std::string_view RoundTripTime::Format(engine::DateTime utc, Text& into)
{
    const auto fraction = utc.ticks % engine::TimeSpan::TicksPerSecond;
    const auto written = fmt::format_to_n(into.data(), into.size(), "{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z",
        utc.Year(), utc.Month(), utc.Day(), utc.Hour(), utc.Minute(), utc.Second(), fraction);
    // format_to_n reports the length the whole text needed, even when it was cut at the buffer's
    // end, so the view is limited to the buffer.
    return { into.data(), std::min(written.size, into.size()) };
}

std::optional<engine::DateTime> RoundTripTime::Parse(std::string_view text)
{
    // yyyy-MM-ddTHH:mm:ss.fffffff then Z or +HH:MM
    int year, month, day, hour, minute, second, fraction;
    if (text.size() < 28 || !Digits(text, 0, 4, year) || text[4] != '-' || !Digits(text, 5, 2, month) || text[7] != '-'
        || !Digits(text, 8, 2, day) || text[10] != 'T' || !Digits(text, 11, 2, hour) || text[13] != ':'
        || !Digits(text, 14, 2, minute) || text[16] != ':' || !Digits(text, 17, 2, second) || text[19] != '.'
        || !Digits(text, 20, 7, fraction))
        return std::nullopt;
    std::int64_t offsetSeconds = 0;
    const auto zone = text.substr(27);
    if (zone == "Z") {
    } else if (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && zone[3] == ':') {
        int offsetHours, offsetMinutes;
        if (!Digits(zone, 1, 2, offsetHours) || !Digits(zone, 4, 2, offsetMinutes) || offsetHours > 14
            || offsetMinutes > 59)
            return std::nullopt;
        // "+02:30" gives 2 * 3600 + 30 * 60 = 9000 seconds, which is subtracted below: 10:00 at
        // that offset is 07:30 UTC.
        offsetSeconds = (offsetHours * 3600 + offsetMinutes * 60) * (zone[0] == '-' ? -1 : 1);
    } else {
        return std::nullopt;
    }
    if (hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    try {
        auto local = engine::DateTime::FromParts(year, month, day, hour, minute, second);
        local.ticks += fraction;
        return local - engine::TimeSpan { offsetSeconds * engine::TimeSpan::TicksPerSecond };
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

} // namespace orvani
