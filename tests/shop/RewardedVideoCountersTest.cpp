/*
 * Tests the counters that limit rewarded videos, and the built-in ad configuration. A resetter
 * compares a counter's last reset with the start of the current window, measured from local
 * midnight; an older stamp sets the count to 0 and moves the stamp to that start, an equal or
 * newer one leaves both alone. AdStatsSave raises the counts and stores them.
 */
#include "platform/core/DateTime.h"
#include "services/ads/AdsConfig.h"
#include "services/ads/AdsConfigManager.h"
#include "services/core/RemoteConfig.h"
#include "services/core/SDK.h"
#include "shell/LocalStoragePrefs.h"
#include "shop/AdRuleReseters.h"
#include "shop/AdStatsSave.h"
#include "shop/LumvaleAdManager.h"
#include "support/ProcessFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace lumvale;
using engine::DateTime;

// Takes the day and hour in March 2026 as local wall-clock parts, the form in which the reset
// stamps are compared.
std::int64_t LocalStamp(int day, int hour)
{
    return static_cast<std::int64_t>(DateTime::FromParts(2026, 3, day, hour).ToUnixSeconds());
}

class RewardedVideoCountersTest : public testsupport::ProcessFixture {
protected:
    RewardedVideoCountersTest()
    {
        // 13:10 on the local wall clock, two hours ahead of UTC.
        clock.SetUtcNow(DateTime::FromParts(2026, 3, 10, 11, 10));
        // The offset tells local from UTC windows: with 6-hour windows 13:10 falls into the one
        // from 12:00, while 11:10 UTC would fall into the one from 06:00.
        clock.SetLocalOffset(std::chrono::hours(2));
    }
    ~RewardedVideoCountersTest() override { orvani::SDK::Reset(); }

    LocalStoragePrefs prefs;
};

TEST_F(RewardedVideoCountersTest, CountsResetOncePerWindowOfTheLocalDay)
{
    // With 6 hours, a stamp of 06:00 is older than the window start at 12:00 and is reset. Both 0
    // and 24 give one window from midnight, so 23:00 of the day before is reset to 00:00, while
    // 01:00 today keeps its count and its stamp.
    struct Case {
        std::int32_t resetHours;
        std::int64_t lastReset;
        bool reset;
        std::int64_t stamp;
    };
    const std::vector<Case> cases {
        { 6, LocalStamp(10, 6), true, LocalStamp(10, 12) },
        { 6, LocalStamp(10, 12), false, LocalStamp(10, 12) },
        { 0, LocalStamp(9, 23), true, LocalStamp(10, 0) },
        { 0, LocalStamp(10, 0), false, LocalStamp(10, 0) },
        { 24, LocalStamp(9, 23), true, LocalStamp(10, 0) },
        { 24, LocalStamp(10, 1), false, LocalStamp(10, 1) },
    };
    for (const auto& c : cases) {
        auto& data = prefs.Data().AdData;
        data.OverallVideosCounter = { 4, c.lastReset };
        data.TypedVideosCounter["energy"] = { 3, c.lastReset };
        OverallVideoRuleReseter(prefs, c.resetHours).ResetLimitIfNeeded();
        TypedVideoCountRuleReseter(prefs, c.resetHours, "energy").ResetLimitIfNeeded();
        EXPECT_EQ(data.OverallVideosCounter.RewardVideosWatched, c.reset ? 0 : 4) << c.resetHours << " " << c.lastReset;
        EXPECT_EQ(data.OverallVideosCounter.LastResetTimestamp, c.stamp) << c.resetHours << " " << c.lastReset;
        EXPECT_EQ(data.TypedVideosCounter["energy"].RewardVideosWatched, c.reset ? 0 : 3);
    }
}

TEST_F(RewardedVideoCountersTest, TypedResetterCreatesItsCounterAndWatchedVideosAreSavedInBoth)
{
    // No counter exists yet; the resetter has to add one stamped with the current window, or at()
    // would throw.
    TypedVideoCountRuleReseter(prefs, 6, "bubbled_item").ResetLimitIfNeeded();
    EXPECT_EQ(prefs.Data().AdData.TypedVideosCounter.at("bubbled_item").LastResetTimestamp, LocalStamp(10, 12));

    AdStatsSave stats(prefs);
    stats.AdvanceTypedNumberOfRewardedVideosWatched("bubbled_item");
    stats.AdvanceTypedNumberOfRewardedVideosWatched("producer_cooldown");
    // A second prefs object reads the counts back from storage. Two videos of different types give
    // 2 overall and 1 each; producer_cooldown had no counter before its first video.
    LocalStoragePrefs reread;
    const auto& data = reread.Data().AdData;
    EXPECT_EQ(data.OverallVideosCounter.RewardVideosWatched, 2);
    EXPECT_EQ(data.TypedVideosCounter.at("bubbled_item").RewardVideosWatched, 1);
    EXPECT_EQ(data.TypedVideosCounter.at("producer_cooldown").RewardVideosWatched, 1);
}

TEST_F(RewardedVideoCountersTest, BuiltInConfigurationPacesEveryPlacementOnTheGamesCounters)
{
    const auto config = orvani::SDK::RemoteConfig().GetObject<orvani::AdsConfig>(orvani::AdsConfigManager::RemoteKey);
    ASSERT_TRUE(config);
    const std::vector<std::string> placements { LumvaleAdManager::AdPlacements::ItemsMerged,
        LumvaleAdManager::AdPlacements::LevelUp, LumvaleAdManager::AdPlacements::TaskComplete,
        LumvaleAdManager::AdPlacements::StoryOrderComplete, LumvaleAdManager::AdPlacements::RandomOrderComplete,
        LumvaleAdManager::AdPlacements::ReturnToMainScreenManual,
        LumvaleAdManager::AdPlacements::ReturnToMainScreenPlayButton };
    // The same size, with each id looked up below, leaves no room for a placement outside the
    // list.
    ASSERT_EQ(config->Placements.size(), placements.size());
    const auto& counters = LumvaleAdManager::AdCustomCounters::All;
    for (const auto& id : placements) {
        ASSERT_TRUE(config->Placements.count(id)) << id;
        const auto& placement = config->Placements.at(id);
        EXPECT_GT(placement.InterstitialProbability, 0) << id;
        ASSERT_TRUE(placement.Restrictions && placement.Restrictions->NewcomersRestrictions) << id;
        EXPECT_EQ(placement.Restrictions->NewcomersRestrictions->BlockFirstImpressions, 2) << id;
        ASSERT_TRUE(placement.Restrictions->FrequencyRestrictions) << id;
        for (const auto& group : placement.Restrictions->FrequencyRestrictions->Groups)
            for (const auto& rule : group.Rules) {
                if (rule.Type != "custom")
                    continue;
                // A custom rule whose key is not in AdCustomCounters::All, a misspelt one for
                // example, fails here; rules of other types are skipped.
                const bool known
                    = std::any_of(counters.begin(), counters.end(), [&](const char* c) { return rule.Key == c; });
                EXPECT_TRUE(known) << id << " names " << rule.Key;
            }
    }
}

} // namespace
