/*
 * Checks the short texts made from durations and the conversions between clock readings, Unix
 * timestamps and date-times. Durations are built from their parts and compared with the expected
 * text. The timestamp tests first set the time or the local offset on a test clock, because the
 * functions under test take no clock argument and read the current one.
 */
#include "BoardTestSupport.h"
#include "board/LumvaleTimeExtensions.h"
#include "board/UnixTimestamp.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>

using namespace lumvale;

namespace {

engine::TimeSpan Span(
    std::int64_t days, std::int64_t hours, std::int64_t minutes, std::int64_t seconds, std::int64_t milliseconds = 0)
{
    // Each step turns the larger unit into the next smaller one: 1 day, 5 minutes and 7 seconds
    // become 24 hours, 1445 minutes, then 86707 seconds. Parts may exceed their usual range, so 25
    // hours carry into 1d 1h.
    return engine::TimeSpan { ((((days * 24 + hours) * 60 + minutes) * 60 + seconds) * 1000 + milliseconds)
        * engine::TimeSpan::TicksPerMillisecond };
}

TEST(DurationTextTest, ReadableTexts)
{
    struct Case {
        engine::TimeSpan span;
        // Counts the units shown, not the positions: with a limit of 2, the empty hours are
        // skipped and "1d 5m" remains. What is left over is cut, not rounded.
        std::int32_t maxUnits;
        const char* text;
    };
    const Case cases[] = {
        { Span(0, 0, 0, 0), 4, "" },
        { Span(3, 4, 5, 6), 0, "" },
        { Span(1, 0, 5, 7), 4, "1d 5m 7s" },
        { Span(1, 0, 5, 7), 2, "1d 5m" },
        { Span(0, 0, 0, 59, 900), 4, "59s" },
        { Span(0, 0, 0, 90), 4, "1m 30s" },
        { Span(0, 25, 0, 0), 4, "1d 1h" },
        { Span(0, 0, 0, 0, 999), 4, "" },
        { Span(400, 23, 59, 59), 3, "400d 23h 59m" },
        { Span(0, 2, 0, 1), 1, "2h" },
        { Span(0, 0, 0, 3), 9, "3s" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LumvaleTimeExtensions::ToReadableString(c.span, c.maxUnits), c.text) << c.text;
        // There are four units, so a limit of 4 or more must match the call without one.
        if (c.maxUnits >= 4) {
            EXPECT_EQ(LumvaleTimeExtensions::ToReadableString(c.span), c.text) << c.text;
        }
    }
}

TEST(DurationTextTest, ElementsKeepEmptyPartsInPlace)
{
    auto parts = LumvaleTimeExtensions::GetReadableStringElements(Span(2, 0, 7, 0));
    EXPECT_EQ(parts, (std::array<std::string, 4> { "2d", "", "7m", "" }));
    EXPECT_EQ(LumvaleTimeExtensions::GetHoursString(0), "");
    EXPECT_EQ(LumvaleTimeExtensions::GetSecondsString(42), "42s");
}

TEST(DurationTextTest, SecondAndMillisecondConversionsCutTowardZero)
{
    EXPECT_EQ(LumvaleTimeExtensions::ToIntSeconds(999), 0);
    EXPECT_EQ(LumvaleTimeExtensions::ToIntSeconds(1500.5), 1);
    // Rounding down would give -2 here.
    EXPECT_EQ(LumvaleTimeExtensions::ToIntSeconds(-1500), -1);
    EXPECT_EQ(LumvaleTimeExtensions::ToDoubleMilliseconds(90), 90000.0);
    // Past 2038 the seconds still fit.
    EXPECT_EQ(LumvaleTimeExtensions::ToIntSeconds(4'102'444'800'000.0), 4'102'444'800);
}

TEST(UnixTimestampTest, SecondsAndMillisecondsOfOneInstantAgree)
{
    boardtest::ClockAndLoop time;
    // The extra 4567 ticks are 0.4567 ms, at 10,000 ticks per millisecond; the whole-second
    // reading drops them.
    time.clock.SetUtcNow(engine::DateTime::FromUnixMilliseconds(1'767'225'600'123) + engine::TimeSpan { 4567 });
    EXPECT_DOUBLE_EQ(UnixTimestamp::GetTotalMilliseconds(), 1'767'225'600'123.4567);
    EXPECT_EQ(UnixTimestamp::GetTotalSeconds(), 1'767'225'600);
}

TEST(UnixTimestampTest, NowPast2038DoesNotOverflow)
{
    boardtest::ClockAndLoop time;
    time.clock.SetUtcNow(engine::DateTime::FromParts(2040, 6, 1));
    const auto seconds = UnixTimestamp::GetTotalSeconds();
    EXPECT_GT(seconds, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(seconds, 2'222'121'600);
}

TEST(UnixTimestampTest, ConversionsToDateTimes)
{
    boardtest::ClockAndLoop time;
    time.clock.SetLocalOffset(std::chrono::hours(1));
    EXPECT_EQ(UnixTimestamp::UnixTimestampToUtcTime(0), engine::DateTime::FromParts(1970, 1, 1));
    // The same instant reads 01:00 here because this conversion adds the one-hour local offset.
    EXPECT_EQ(UnixTimestamp::UnixTimeStampToDateTime(0), engine::DateTime::FromParts(1970, 1, 1, 1));
    EXPECT_EQ(UnixTimestamp::ConvertToTimestamp(engine::DateTime::FromParts(2001, 9, 9, 1, 46, 40)), 1'000'000'000);
    // A reading before the epoch cuts toward zero.
    EXPECT_EQ(
        UnixTimestamp::ConvertToTimestamp(engine::DateTime::FromParts(1970, 1, 1) - engine::TimeSpan { 15'000'000 }),
        -1);
}

} // namespace
