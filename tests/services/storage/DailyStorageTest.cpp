/*
 * Checks that a change of the local date empties the daily store and leaves the session store
 * alone. Storage::Init compares the stored time of the last check with the clock at once, then
 * repeats the check on the given task scope as frames run. Clock, offset and stored time must
 * therefore be set before Init.
 */
#include "StorageFixture.h"

#include "platform/core/TaskScope.h"
#include "services/storage/PreferencesEx.h"
#include "services/storage/Storage.h"

#include <gtest/gtest.h>

namespace {

using orvani::PreferencesEx;
using orvani::Storage;

class DailyStorageTest : public storagetest::StorageFixture {
protected:
    // The last check was stored in an earlier run, so the first check of this one keeps the files.
    void StartOn(engine::DateTime utc, std::chrono::seconds localOffset)
    {
        clock.SetUtcNow(utc);
        clock.SetLocalOffset(localOffset);
        PreferencesEx::SetDateTime(Storage::LastTimeCheckedKey, utc);
        Storage::Daily().Save("d", 1);
        Storage::Session().Save("s", 1);
        Storage::Init(routines);
    }

    engine::TaskScope routines;
};

TEST_F(DailyStorageTest, NewLocalDayEmptiesOnlyTheDailyStore)
{
    // 21:59:58 UTC is 23:59:58 at UTC+2.
    StartOn(engine::DateTime::FromParts(2026, 3, 10, 21, 59, 58), std::chrono::hours(2));
    // One second on it is 23:59:59 local time, still 10 March. The two seconds after that lead to
    // 00:00:01 on 11 March.
    RunFrames(1, 1.0);
    EXPECT_EQ(Storage::Daily().Load("d", 0), 1);

    RunFrames(2, 1.0);
    EXPECT_EQ(Storage::Daily().Load("d", 0), 0);
    EXPECT_FALSE(data.Exists("DailyStorage"));
    EXPECT_EQ(Storage::Session().Load("s", 0), 1);
    EXPECT_EQ(PreferencesEx::GetDateTime(Storage::LastTimeCheckedKey, {}), clock.UtcNow());
}

TEST_F(DailyStorageTest, UtcMidnightIsNotALocalDayChange)
{
    // 23:59:58 UTC is 18:59:58 at UTC-5.
    StartOn(engine::DateTime::FromParts(2026, 3, 10, 23, 59, 58), std::chrono::hours(-5));
    // Five seconds lead to 00:00:03 on 11 March in UTC, but only to 19:00:03 on 10 March in local
    // time.
    RunFrames(5, 1.0);
    EXPECT_EQ(Storage::Daily().Load("d", 0), 1);
}

TEST_F(DailyStorageTest, FirstCheckWithoutStoredTimeEmptiesTheDailyStore)
{
    Storage::Daily().Save("d", 1);
    Storage::Init(routines);
    // No frame has run, so the first check happens inside Init.
    EXPECT_EQ(Storage::Daily().Load("d", 0), 0);
}

TEST_F(DailyStorageTest, CheckStopsWithItsHost)
{
    StartOn(engine::DateTime::FromParts(2026, 3, 10, 21, 59, 58), std::chrono::hours(2));
    routines.Cancel();
    // Local midnight passes after two of these seconds, but the cancelled scope no longer runs the
    // check.
    RunFrames(5, 1.0);
    EXPECT_EQ(Storage::Daily().Load("d", 0), 1);
}

} // namespace
