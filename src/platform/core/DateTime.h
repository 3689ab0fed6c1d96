#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A span of 100-ns ticks.
struct TimeSpan {
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = 86'400 * TicksPerSecond;

    std::int64_t ticks = 0;

    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(std::int64_t milliseconds) { return { milliseconds * TicksPerMillisecond }; }
    static TimeSpan FromDays(double days) { return FromSeconds(days * 86'400.0); }
    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks) / TicksPerMillisecond; }

    friend auto operator<=>(const TimeSpan&, const TimeSpan&) = default;
    friend TimeSpan operator+(TimeSpan a, TimeSpan b) { return { a.ticks + b.ticks }; }
    friend TimeSpan operator-(TimeSpan a, TimeSpan b) { return { a.ticks - b.ticks }; }
};

// A UTC instant in 100-ns ticks since 0001-01-01T00:00:00.
struct DateTime {
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    std::int64_t ticks = 0;

    static DateTime FromUnixSeconds(double seconds);
    static DateTime FromUnixMilliseconds(std::int64_t milliseconds);
    // Throws std::out_of_range for a date that does not exist.
    static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    double ToUnixSeconds() const;
    std::int64_t ToUnixMilliseconds() const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const { return AddSeconds(days * 86'400.0); }
    // Midnight of the same day.
    DateTime Date() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    // 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const;

    // "2026-12-26T10:20:40Z", with up to seven fraction digits when the instant has them.
    std::string ToIso8601() const;
    // Accepts "YYYY-MM-DD", optionally followed by "THH:MM[:SS[.fraction]]" and "Z" or "+HH:MM"/"-HH:MM".
    // A time without a zone is taken as UTC.
    static std::optional<DateTime> ParseIso8601(std::string_view text);

    friend auto operator<=>(const DateTime&, const DateTime&) = default;
    friend DateTime operator+(DateTime a, TimeSpan b) { return { a.ticks + b.ticks }; }
    friend DateTime operator-(DateTime a, TimeSpan b) { return { a.ticks - b.ticks }; }
    friend TimeSpan operator-(DateTime a, DateTime b) { return { a.ticks - b.ticks }; }
};

} // namespace engine
