/*
 * Checks the typed values that PreferencesEx puts over a plain store of integers, floats and
 * strings. A test often writes through one of the two and reads through the other, which fixes the
 * stored form as well as the round trip. Stored text that does not have the expected form gives
 * the caller's default. The time format is also tested on its own, without the fixture, as it
 * needs neither folder nor clock.
 */
#include "StorageFixture.h"

#include "services/storage/PreferencesEx.h"
#include "services/storage/RoundTripTime.h"

#include <gtest/gtest.h>

namespace {

using orvani::PreferencesEx;
using orvani::RoundTripTime;

class PreferencesExTest : public storagetest::StorageFixture { };

TEST_F(PreferencesExTest, BooleansAreTheIntegersOneAndZero)
{
    PreferencesEx::SetBool("b", true);
    EXPECT_EQ(PreferencesEx::Store().GetInt("b"), 1);
    EXPECT_TRUE(PreferencesEx::GetBool("b", false));
    PreferencesEx::Store().SetInt("b", 2);
    // Only 1 reads as true. A stored 2 is false even when the default is true, because the default
    // is for a missing key and not for an odd value.
    EXPECT_FALSE(PreferencesEx::GetBool("b", true));
    EXPECT_TRUE(PreferencesEx::GetBool("missing", true));
    EXPECT_FALSE(PreferencesEx::GetBool("missing", false));
}

TEST_F(PreferencesExTest, DateTimesAreRoundTripUtcText)
{
    auto when = engine::DateTime::FromParts(2026, 7, 4, 23, 5, 9);
    // A second has 10,000,000 ticks, so these add 0.1234567 s and fill all seven fraction digits.
    when.ticks += 1234567;
    PreferencesEx::SetDateTime("d", when);
    EXPECT_EQ(PreferencesEx::Store().GetString("d"), "2026-07-04T23:05:09.1234567Z");
    EXPECT_EQ(PreferencesEx::GetDateTime("d", {}), when);

    const engine::DateTime fallback { 42 };
    // None of the four has seven fraction digits. The first lacks nothing else and is refused all
    // the same.
    for (const char* other : { "2026-07-04T23:05:09Z", "2026-07-04", "07/04/2026 23:05:09", "" }) {
        PreferencesEx::Store().SetString("d", other);
        EXPECT_EQ(PreferencesEx::GetDateTime("d", fallback), fallback) << other;
    }
    // An offset may stand in place of the Z and is taken off: 01:05:09 on 5 July at +02:00 is
    // 23:05:09 UTC on 4 July.
    PreferencesEx::Store().SetString("d", "2026-07-05T01:05:09.0000000+02:00");
    EXPECT_EQ(PreferencesEx::GetDateTime("d", fallback), engine::DateTime::FromParts(2026, 7, 4, 23, 5, 9));
}

TEST_F(PreferencesExTest, RenameKeepsAnExistingTargetAndAlwaysDropsTheOldKey)
{
    auto& store = PreferencesEx::Store();
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    // The target already exists, so its 2 stays, and the 1 is lost together with the old key.
    PreferencesEx::RenameIntKey("a", "b");
    EXPECT_EQ(store.GetInt("b"), 2);
    EXPECT_FALSE(store.HasKey("a"));

    store.SetString("old", "v");
    PreferencesEx::RenameStringKey("old", "new");
    EXPECT_EQ(store.GetString("new"), "v");
    EXPECT_FALSE(store.HasKey("old"));

    store.SetFloat("f", 1.5f);
    PreferencesEx::RenameFloatKey("f", "g");
    EXPECT_FLOAT_EQ(store.GetFloat("g"), 1.5f);
}

TEST_F(PreferencesExTest, ObjectsAreJsonText)
{
    PreferencesEx::SetObject("o", std::vector<int> { 1, 2 });
    EXPECT_EQ(PreferencesEx::Store().GetString("o"), "[1,2]");
    EXPECT_EQ(PreferencesEx::GetObject("o", std::vector<int> {}), (std::vector<int> { 1, 2 }));
    PreferencesEx::Store().SetString("o", "[1,");
    EXPECT_EQ(PreferencesEx::GetObject("o", std::vector<int> { 9 }), (std::vector<int> { 9 }));
}

TEST_F(PreferencesExTest, NumbersThatDoNotFitGiveTheDefault)
{
    // 2147483648 is one more than a 32-bit int can hold, 1e400 is beyond a double and 1.5 is not
    // whole. One such element rejects the list as a whole; it is neither clamped nor skipped.
    for (const char* text : { "[1e30]", "[-1e30]", "[1e400]", "[2147483648]", "[18446744073709551615]",
             "[-9223372036854775809]", "[1.5]" }) {
        SCOPED_TRACE(text);
        PreferencesEx::Store().SetString("o", text);
        EXPECT_EQ(PreferencesEx::GetObject("o", std::vector<int> { 9 }), (std::vector<int> { 9 }));
    }
}

TEST_F(PreferencesExTest, StoreFollowsTheDataFolder)
{
    PreferencesEx::Store().SetInt("here", 1);
    // Saved before the folder changes, so that the value can be read again once the scope below
    // gives the folder back.
    PreferencesEx::Store().Save();
    testsupport::TempDir other;
    {
        engine::Paths::ScopedDataDir otherData(other.Path());
        EXPECT_FALSE(PreferencesEx::Store().HasKey("here"));
    }
    EXPECT_EQ(PreferencesEx::Store().GetInt("here"), 1);
}

TEST(RoundTripTimeTest, FormatsSevenFractionDigits)
{
    EXPECT_EQ(RoundTripTime::Format(engine::DateTime::FromParts(2026, 1, 2, 3, 4, 5)), "2026-01-02T03:04:05.0000000Z");
    // The text has the right shape, but February has no day 30, so the day is checked against its
    // month.
    EXPECT_EQ(RoundTripTime::Parse("2026-02-30T00:00:00.0000000Z"), std::nullopt);
    // The buffer form writes the same text, a year past 9999 whole.
    const auto late
        = engine::DateTime::FromParts(9999, 12, 31, 0, 0, 0) + engine::TimeSpan { 400LL * 86400 * 10'000'000 };
    for (const auto time : { engine::DateTime::FromParts(2026, 12, 31, 23, 59, 58), late }) {
        RoundTripTime::Text text;
        EXPECT_EQ(RoundTripTime::Format(time, text), RoundTripTime::Format(time));
    }
    // The year 10000 is a leap year, so 366 of the 400 days lead to its 31 December and the other
    // 34 to 3 February 10001. Six characters cover the five digits and the dash.
    EXPECT_EQ(RoundTripTime::Format(late).substr(0, 6), "10001-");
}

} // namespace
