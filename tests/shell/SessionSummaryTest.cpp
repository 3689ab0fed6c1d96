/*
 * Checks the figures that describe play sessions: the counts gathered during a session and sent in
 * its closing event, the calendar of days played, and the attributes handed to the live-ops
 * client. What has to survive is kept under storage keys, so the tests write a key directly,
 * create a new object and look at what it made of the content. Time comes from a clock the tests
 * move, and cloud keys from a store in memory, which makes dates, lengths and numbers of writes
 * exact.
 */
#include "EventsTestSupport.h"
#include "ShellTestSupport.h"

#include "services/core/SDK.h"
#include "services/liveops/LiveOps.h"
#include "services/storage/SimpleStorage.h"
#include "shell/LiveOpsStats.h"
#include "shell/MergeLiveOpsAttributes.h"
#include "shell/SessionSummary.h"
#include "shell/SessionSummaryEvents.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

using namespace lumvale;

namespace {

// The analytics sessions as far as the platform's session count goes.
class FixedSessions final : public orvani::IAnalyticsSessions {
public:
    explicit FixedSessions(int number)
        : number_(number)
    { }
    void MigratePreferences() override { }
    int SessionNumber() const override { return number_; }
    float SessionLength(bool) const override { return 0; }
    float LifetimeSessionLength(bool) const override { return 0; }

private:
    int number_;
};

class SessionSummaryTest : public shelltest::ShellFixture {
protected:
    // Noon leaves room on both sides: 0.1 days back, which is 2.4 hours, is still the same date.
    SessionSummaryTest() { clock.SetUtcNow(engine::DateTime::FromUnixSeconds(1'767'268'800)); } // 2026-01-01 12:00
    // The client is shared by the whole process, so its attributes would otherwise carry over into
    // the next test.
    ~SessionSummaryTest() override { orvani::liveops::LiveOpsSDK::Reset(); }

    eventstest::RecordingTracker& recorded = eventstest::InstallRecordingAnalytics();
    eventstest::MemoryCloudStore cloud;
};

TEST_F(SessionSummaryTest, EndSummaryCarriesTheSessionAcrossPauseAndResume)
{
    const double sessionStart = clock.RealtimeSinceStartup();
    {
        // The inner scope ends this object, so the second one can know its counts only from
        // storage: 3 merges here and 1 there give the 4 in the event.
        SessionSummary summary;
        summary.SetMergeCount(summary.MergeCount() + 3);
        summary.SetProduceCount(summary.ProduceCount() + 5);
        // The app goes to the background with 41 energy and comes back two minutes later.
        summary.SetEnergy(41);
        clock.Advance(120);
    }
    // A scene reload while resumed: the counters come back from the local key.
    SessionSummary summary;
    summary.SetMergeCount(summary.MergeCount() + 1);
    summary.SetBubblesCount(summary.BubblesCount() + 1);
    summary.SetStoryOrderCompletedCount(summary.StoryOrderCompletedCount() + 1);
    clock.Advance(30.25);

    SessionFigures figures;
    // Differs from the 41 noted in the summary, to show which of the two the event reports.
    figures.Energy = 77;
    // 120 + 30.25 = 150.25 seconds, which a float holds exactly, so the payload's text can be
    // compared as it is.
    const auto length = static_cast<float>(clock.RealtimeSinceStartup() - sessionStart);
    // Creating the event also empties the summary, both in memory and in storage, as the last two
    // checks show. All counts therefore have to be added before this point.
    const SessionEndSummaryEvent end(figures, 3, length, summary);

    const auto& payload = end.Event.Payload.value();
    EXPECT_EQ(payload.at("merges"), "4");
    EXPECT_EQ(payload.at("item_produced"), "5");
    EXPECT_EQ(payload.at("bubbles"), "1");
    EXPECT_EQ(payload.at("story_orders_completed"), "1");
    EXPECT_EQ(payload.at("random_orders_completed"), "0");
    EXPECT_EQ(payload.at("energy"), "41");
    EXPECT_EQ(payload.at("session_length"), "150.25");
    EXPECT_EQ(end.Event.ArgumentValue, "3");

    EXPECT_EQ(summary.Data(), SessionSummary::SessionSummaryData {});
    EXPECT_EQ(SessionSummary().Data(), SessionSummary::SessionSummaryData {});
}

TEST_F(SessionSummaryTest, UnreadableSummaryStartsEmpty)
{
    // Valid JSON, but a string and not an object, so it is the conversion to the record that
    // fails.
    orvani::SimpleStorage::Instance().SaveJson(SessionSummary::StorageKey, nlohmann::json("not a record"));
    SessionSummary summary;
    EXPECT_EQ(summary.Data(), SessionSummary::SessionSummaryData {});
}

TEST_F(SessionSummaryTest, CountsThatDoNotFitStartEmptyAndCountsStopAtTheMaximum)
{
    // None of these is a whole number within 32 bits: 2147483648 is one above the maximum and
    // -2147483649 one below the minimum. Plain conversions would hide some of them, as
    // 18446744073709551615 cut to 32 bits becomes -1 and 1.5 becomes 1.
    for (const char* number : { "1e30", "-1e30", "2147483648", "-2147483649", "18446744073709551615", "1.5" }) {
        SCOPED_TRACE(number);
        orvani::SimpleStorage::Instance().SaveJson(SessionSummary::StorageKey,
            nlohmann::json { { "MergeCount", nlohmann::json::parse(number) }, { "Energy", 5 } });
        // The energy of 5 was valid but is gone as well: one bad field discards the whole record.
        EXPECT_EQ(SessionSummary().Data(), SessionSummary::SessionSummaryData {});
    }

    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    // All five counts start at the maximum. One more would overflow a signed number, which is
    // undefined in C++, so each Add method has to leave its count unchanged.
    const SessionSummary::SessionSummaryData full { max, max, max, max, max, 5 };
    orvani::SimpleStorage::Instance().SaveJson(SessionSummary::StorageKey, nlohmann::json(full));
    SessionSummary summary;
    summary.AddMergeCount();
    summary.AddProduceCount();
    summary.AddStoryOrderCompleted();
    summary.AddRandomOrderCompleted();
    summary.AddBubblesCount();
    EXPECT_EQ(summary.Data(), full);
}

TEST_F(SessionSummaryTest, NewSessionMovesThePlayCalendar)
{
    struct Case {
        const char* name;
        double daysSinceLast; // negative: the device clock went back
        int expectedDays;
        std::vector<int> expectedPlayed;
        int expectedLast5;
    };
    // Calendar slots count days back from today. The stored slots 0 and 1 move up by the whole
    // days passed and today takes slot 0, so after 3.2 days the set slots are 0, 3 and 4. When no
    // day has passed, or the clock went back, nothing moves. After 40 days both old marks have
    // dropped out of the 30 slots. The last number counts the set slots from 0 to 4.
    const std::vector<Case> cases {
        { "three days later", 3.2, 3, { 0, 3, 4 }, 3 },
        { "same day", 0.1, 0, { 0, 1 }, 2 },
        { "clock set back", -2, -2, { 0, 1 }, 2 },
        { "after a month", 40, 40, { 0 }, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto now = clock.UtcNow();
        LiveOpsStats::LiveOpsStatsData stored;
        stored.PlayDays[0] = true;
        stored.PlayDays[1] = true;
        stored.SessionCount = 9;
        // The sign is turned to go back from now, so -2 puts the last session two days into the
        // future, as a device sees it once its clock was set back.
        stored.LastSessionTimestamp = static_cast<std::int32_t>(now.AddDays(-c.daysSinceLast).ToUnixSeconds());
        cloud.values[LiveOpsStats::StorageKey] = stored;

        LiveOpsStats stats;
        // False means that this is not the first startup, so the stored count of 9 goes up by one.
        stats.StartNewSessionAndSetAttributes(false);

        std::vector<int> played;
        for (std::size_t k = 0; k < LiveOpsStats::CalendarDays; ++k)
            if (stats.Data().PlayDays[k])
                played.push_back(static_cast<int>(k));
        EXPECT_EQ(played, c.expectedPlayed);
        EXPECT_EQ(stats.Data().SessionCount, 10);
        EXPECT_EQ(stats.Data().LastSessionTimestamp, static_cast<std::int32_t>(now.ToUnixSeconds()));
        const auto saved = MergeLiveOpsAttributes::GetSavedAttributes();
        // A negative difference is reported as it is, although the calendar does not move for it.
        EXPECT_EQ(saved.at("days_from_last_session"), c.expectedDays);
        EXPECT_EQ(saved.at("days_played_in_last_5_days"), c.expectedLast5);
        EXPECT_EQ(saved.at("sessions_count"), 10);
        EXPECT_EQ(cloud.values.at(LiveOpsStats::StorageKey).at("play_days").size(), 30u);
    }
}

TEST_F(SessionSummaryTest, FirstStartupTakesThePlatformSessionCount)
{
    // 4 is below the stored 20, which shows that the platform's number replaces the stored one:
    // the larger is not kept and nothing is added.
    orvani::SDK::AnalyticsSessionsSlot().Set(std::make_shared<FixedSessions>(4));
    LiveOpsStats::LiveOpsStatsData stored;
    stored.SessionCount = 20;
    stored.LastSessionTimestamp = static_cast<std::int32_t>(clock.UtcNow().ToUnixSeconds());
    cloud.values[LiveOpsStats::StorageKey] = stored;

    LiveOpsStats stats;
    stats.StartNewSessionAndSetAttributes(true);
    EXPECT_EQ(stats.Data().SessionCount, 4);
}

TEST_F(SessionSummaryTest, AttributesReachTheClientAndComeBackFromTheCloudKey)
{
    MergeLiveOpsAttributes::InitAttributes();
    MergeLiveOpsAttributes::SetAttribute(LiveOpsAttribute::Level, 7);
    MergeLiveOpsAttributes::SetAttribute(LiveOpsAttribute::ExperiencePoints, 0.5f);
    MergeLiveOpsAttributes::SetAttribute(
        LiveOpsAttribute::CurrentStoryOrders, std::vector<std::string> { "order_1", "order_2" });

    const auto& sent = orvani::liveops::LiveOpsSDK::Instance().Attributes();
    // Stops the test on a wrong size, since the next check needs an entry at index 0.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], (std::pair<std::string, nlohmann::json>("level", 7)));
    EXPECT_TRUE(MergeLiveOpsAttributes::HasAttribute("experience_points"));

    // Values the key already holds are not written again.
    const int writes = cloud.writes[MergeLiveOpsAttributes::StorageKey];
    MergeLiveOpsAttributes::SetAttribute(LiveOpsAttribute::Level, 7);
    MergeLiveOpsAttributes::SetAttributes({ { "experience_points", 0.5f } });
    EXPECT_EQ(cloud.writes[MergeLiveOpsAttributes::StorageKey], writes);
    // One changed value is enough to write the batch, and the whole batch costs a single write.
    MergeLiveOpsAttributes::SetAttributes({ { "experience_points", 0.5f }, { "level", 8 } });
    EXPECT_EQ(cloud.writes[MergeLiveOpsAttributes::StorageKey], writes + 1);
    EXPECT_EQ(cloud.values[MergeLiveOpsAttributes::StorageKey]["level"], 8);

    // A cloud save from the server brings other attributes; start-up reads them back.
    cloud.values[MergeLiveOpsAttributes::StorageKey] = { { "level", 12 }, { "ab_variant_ids", { 3, 4 } } };
    const auto saved = MergeLiveOpsAttributes::GetSavedAttributes();
    EXPECT_EQ(saved, (MergeLiveOpsAttributes::AttributeMap { { "level", 12 }, { "ab_variant_ids", { 3, 4 } } }));
    // Reading the saved attributes replaces those held so far and does not add to them, so a name
    // missing from the server's save is gone.
    EXPECT_FALSE(MergeLiveOpsAttributes::HasAttribute("experience_points"));

    // An array has no names to read attributes from. The result is an empty map, not an exception.
    cloud.values[MergeLiveOpsAttributes::StorageKey] = nlohmann::json::array({ 1, 2 });
    EXPECT_TRUE(MergeLiveOpsAttributes::GetSavedAttributes().empty());
}

} // namespace
