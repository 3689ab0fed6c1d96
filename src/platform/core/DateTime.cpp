/*
 * Converts between tick counts, calendar fields, Unix time and ISO 8601 text. Each value is a
 * signed count of 100-ns ticks; calendar work goes through the day count of std::chrono, which
 * starts in 1970, so UnixEpochTicks joins the two scales. Splits into days and milliseconds go
 * through FloorDiv, which keeps instants before an epoch on the right day. Parsing leaves calendar
 * validation to FromParts and turns its exception into an empty result.
 */
#include "platform/core/DateTime.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {

namespace {

using namespace std::chrono;

constexpr std::int64_t TicksPerDay = TimeSpan::TicksPerDay;

// Rounds toward negative infinity, where plain division truncates toward zero. For a = -1 and b =
// 10, q is 0 with remainder -1 and the signs differ, so the result is -1. b must not be zero.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// One tick before 1970 gives day -1, hence 1969-12-31; truncating division would give day 0 and
// the wrong date.
year_month_day Civil(std::int64_t ticks)
{
    const std::int64_t unixDays = FloorDiv(ticks - DateTime::UnixEpochTicks, TicksPerDay);
    return year_month_day { sys_days { days { unixDays } } };
}

// The floor keeps the result in [0, TicksPerDay) even for negative ticks, so Hour, Minute and
// Second need no sign handling.
std::int64_t TicksOfDay(std::int64_t ticks)
{
    return ticks - FloorDiv(ticks, TicksPerDay) * TicksPerDay;
}

// Succeeds only when the number fills exactly `digits` characters, so "1:" fails as a two-digit
// field. pos and out change only on success.
bool ReadInt(std::string_view text, std::size_t& pos, std::size_t digits, int& out)
{
    if (pos + digits > text.size())
        return false;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data() + pos, text.data() + pos + digits, value);
    if (ec != std::errc {} || end != text.data() + pos + digits)
        return false;
    pos += digits;
    out = value;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c)
{
    if (pos >= text.size() || text[pos] != c)
        return false;
    ++pos;
    return true;
}

} // namespace

TimeSpan TimeSpan::FromSeconds(double seconds)
{
    return { std::llround(seconds * static_cast<double>(TicksPerSecond)) };
}

DateTime DateTime::FromUnixSeconds(double seconds)
{
    return { UnixEpochTicks + std::llround(seconds * static_cast<double>(TimeSpan::TicksPerSecond)) };
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t milliseconds)
{
    return { UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond };
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second)
{
    const year_month_day date { std::chrono::year { year }, std::chrono::month { static_cast<unsigned>(month) },
        std::chrono::day { static_cast<unsigned>(day) } };
    // ok() knows month lengths and leap years, so 30 February is refused; second 60 is refused as
    // well.
    if (!date.ok() || year < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw std::out_of_range(fmt::format("no such date {}-{}-{} {}:{}:{}", year, month, day, hour, minute, second));
    const std::int64_t unixDays = sys_days { date }.time_since_epoch().count();
    return { UnixEpochTicks + unixDays * TicksPerDay
        + (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * TimeSpan::TicksPerSecond };
}

double DateTime::ToUnixSeconds() const
{
    return static_cast<double>(ticks - UnixEpochTicks) / static_cast<double>(TimeSpan::TicksPerSecond);
}

std::int64_t DateTime::ToUnixMilliseconds() const
{
    // The floor makes one tick before the epoch millisecond -1 rather than 0.
    return FloorDiv(ticks - UnixEpochTicks, TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddSeconds(double seconds) const
{
    return *this + TimeSpan::FromSeconds(seconds);
}

DateTime DateTime::Date() const
{
    return { ticks - TicksOfDay(ticks) };
}

int DateTime::Year() const
{
    return static_cast<int>(Civil(ticks).year());
}
int DateTime::Month() const
{
    return static_cast<int>(static_cast<unsigned>(Civil(ticks).month()));
}
int DateTime::Day() const
{
    return static_cast<int>(static_cast<unsigned>(Civil(ticks).day()));
}
int DateTime::Hour() const
{
    return static_cast<int>(TicksOfDay(ticks) / (3600 * TimeSpan::TicksPerSecond));
}
int DateTime::Minute() const
{
    return static_cast<int>(TicksOfDay(ticks) / (60 * TimeSpan::TicksPerSecond) % 60);
}
int DateTime::Second() const
{
    return static_cast<int>(TicksOfDay(ticks) / TimeSpan::TicksPerSecond % 60);
}
int DateTime::DayOfWeek() const
{
    const std::int64_t unixDays = FloorDiv(ticks - UnixEpochTicks, TicksPerDay);
    return static_cast<int>(weekday { sys_days { days { unixDays } } }.c_encoding());
}

std::string DateTime::ToIso8601() const
{
    std::string text
        = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", Year(), Month(), Day(), Hour(), Minute(), Second());
    // One tick is the seventh decimal, hence the padding to seven: 5,000,000 ticks become
    // "5000000" and trim to ".5". The trimming loop ends because a non-zero fraction has a
    // non-zero digit.
    const std::int64_t fraction = TicksOfDay(ticks) % TimeSpan::TicksPerSecond;
    if (fraction != 0) {
        std::string digits = fmt::format("{:07}", fraction);
        while (digits.back() == '0')
            digits.pop_back();
        text += '.' + digits;
    }
    text += 'Z';
    return text;
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text)
{
    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadInt(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadInt(text, pos, 2, month)
        || !Expect(text, pos, '-') || !ReadInt(text, pos, 2, day))
        return std::nullopt;
    std::int64_t fraction = 0;
    std::int64_t offsetSeconds = 0;
    if (pos < text.size() && (text[pos] == 'T' || text[pos] == 't' || text[pos] == ' ')) {
        ++pos;
        if (!ReadInt(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadInt(text, pos, 2, minute))
            return std::nullopt;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!ReadInt(text, pos, 2, second))
                return std::nullopt;
            if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
                ++pos;
                std::int64_t scale = TimeSpan::TicksPerSecond;
                std::size_t digits = 0;
                while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                    // Each digit is worth a tenth of the one before, so ".25" adds 2,000,000 and
                    // then 500,000 ticks. After seven digits scale is 1, and further digits are
                    // consumed but dropped, which truncates rather than rounds.
                    if (scale > 1) {
                        scale /= 10;
                        fraction += (text[pos] - '0') * scale;
                    }
                    ++pos;
                    ++digits;
                }
                if (digits == 0)
                    return std::nullopt;
            }
        }
        if (pos < text.size() && (text[pos] == 'Z' || text[pos] == 'z')) {
            ++pos;
        } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            const int sign = text[pos] == '-' ? -1 : 1;
            ++pos;
            int offsetHours = 0, offsetMinutes = 0;
            if (!ReadInt(text, pos, 2, offsetHours))
                return std::nullopt;
            // Both the colon and the minutes are optional, so "+02", "+0230" and "+02:30" all
            // pass.
            if (pos < text.size() && text[pos] == ':')
                ++pos;
            if (pos < text.size() && !ReadInt(text, pos, 2, offsetMinutes))
                return std::nullopt;
            if (offsetHours > 23 || offsetMinutes > 59)
                return std::nullopt;
            offsetSeconds = sign * (offsetHours * 3600 + offsetMinutes * 60);
        }
    }
    // Leftover text fails the whole parse; this also refuses a zone placed directly after a date
    // without a time.
    if (pos != text.size())
        return std::nullopt;
    try {
        DateTime local = FromParts(year, month, day, hour, minute, second);
        // The fields are local to the written offset, so it is subtracted to reach UTC:
        // 10:00+02:00 becomes 08:00Z.
        return DateTime { local.ticks + fraction - offsetSeconds * TimeSpan::TicksPerSecond };
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

} // namespace engine
