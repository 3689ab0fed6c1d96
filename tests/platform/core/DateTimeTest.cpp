/*
 * Checks DateTime conversions between Unix time, calendar parts and ISO 8601 text, and the
 * repeatability of seeded Random. Parsed texts are turned into UTC and printed again, so one
 * comparison covers both directions.
 */
#include "platform/core/DateTime.h"
#include "platform/core/Random.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::DateTime;

TEST(DateTimeTest, UnixTimesAndIsoTextRoundTrip)
{
    // A fraction of .25 is exact in binary, so the round trip can be compared without a tolerance.
    const DateTime moment = DateTime::FromUnixSeconds(1'798'280'440.25);
    EXPECT_EQ(moment.ToIso8601(), "2026-12-26T10:20:40.25Z");
    EXPECT_EQ(DateTime::ParseIso8601(moment.ToIso8601()), moment);
    EXPECT_EQ(moment.ToUnixMilliseconds(), 1'798'280'440'250);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(0).ticks, DateTime::UnixEpochTicks);
    EXPECT_EQ(moment.Date().ToIso8601(), "2026-12-26T00:00:00Z");
    // A Saturday, counting from Sunday as 0.
    EXPECT_EQ(moment.DayOfWeek(), 6);
    EXPECT_EQ(DateTime::FromParts(1969, 12, 31, 23, 59, 59).ToUnixSeconds(), -1.0);
    // Before 1970 the time must still be cut back to the earlier midnight; cutting towards the
    // epoch would give 1970-01-01.
    EXPECT_EQ(DateTime::FromParts(1969, 12, 31, 23, 59, 59).Date().ToIso8601(), "1969-12-31T00:00:00Z");
}

TEST(DateTimeTest, ParsingAcceptsZonesAndRejectsMalformedText)
{
    struct Case {
        std::string text;
        std::string utc;
    };
    // A text without a zone is read as UTC. An offset is subtracted: 23:30 at -0100 is 00:30 UTC
    // on the next day, 1 March.
    const std::vector<Case> accepted {
        { "2026-02-28", "2026-02-28T00:00:00Z" },
        { "2026-02-28T23:30", "2026-02-28T23:30:00Z" },
        { "2026-02-28T23:30:00+02:00", "2026-02-28T21:30:00Z" },
        { "2026-02-28T23:30:00-0100", "2026-03-01T00:30:00Z" },
        { "2026-02-28 23:30:00.1234567Z", "2026-02-28T23:30:00.1234567Z" },
    };
    for (const auto& c : accepted) {
        auto parsed = DateTime::ParseIso8601(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->ToIso8601(), c.utc) << c.text;
    }
    for (const char* bad : { "", "2026-02-30", "2026-2-28", "2026-02-28T25:00", "2026-02-28T10:00:00Zjunk",
             "2026-02-28T10:00:00.", "tomorrow" })
        EXPECT_FALSE(DateTime::ParseIso8601(bad)) << bad;
}

TEST(RandomTest, ASeededSourceRepeatsAndStaysInRange)
{
    engine::Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        // The integer range leaves out its upper bound, so the draws run from -3 to 3. Both
        // sources must draw in the same order to stay in step.
        const int n = a.Range(-3, 4);
        EXPECT_EQ(n, b.Range(-3, 4));
        EXPECT_GE(n, -3);
        EXPECT_LT(n, 4);
        const float v = a.Value();
        EXPECT_EQ(v, b.Value());
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
    // An empty range gives back its bound. Only one source makes this call, so both are seeded
    // again before the next comparison.
    EXPECT_EQ(a.Range(5, 5), 5);
    a.Seed(7);
    b.Seed(7);
    EXPECT_EQ(a.Range(0.0f, 10.0f), b.Range(0.0f, 10.0f));
}

} // namespace
