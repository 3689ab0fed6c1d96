/*
 * Checks how the analytics service divides running time into sessions and which events and stored
 * lengths result. StartAnalytics opens or resumes a session, Play runs frames that refresh the
 * stored end time, and Background or Restart creates a break. On return, the gap since that end
 * time decides between resuming and starting the next session. The session state lives in
 * preferences and the session store, which is how it outlasts a restarted process.
 */
#include "AnalyticsFixture.h"

#include "services/analytics/AnalyticsSessionHelper.h"
#include "services/storage/Storage.h"

#include <gtest/gtest.h>

namespace {

using orvani::AnalyticsSessionHelper;
using orvani::SDK;

class AnalyticsSessionsTest : public analyticstest::AnalyticsFixture {
protected:
    // Only the clock moves between the two broadcasts. No frames run, so nothing refreshes the end
    // time during the break.
    void Background(double seconds)
    {
        scenes.BroadcastApplicationPause(true);
        clock.Advance(seconds);
        scenes.BroadcastApplicationPause(false);
    }
    // The app runs in the foreground; the end time is refreshed about once a second.
    void Play(double seconds) { RunFrames(static_cast<int>(seconds * 10), 0.1); }

    // Searching backwards from position 0 can match only at the start, so this keeps names that
    // begin with "Session", in the order logged.
    std::vector<std::string> SessionNames()
    {
        std::vector<std::string> names;
        for (const auto& name : Names())
            if (name.rfind("Session", 0) == 0)
                names.push_back(name);
        return names;
    }
};

TEST_F(AnalyticsSessionsTest, FirstRunStartsSessionOneAndEmptiesTheSessionStore)
{
    // Saved before the start, so the new session has something to clear.
    orvani::Storage::Session().Save("leftover", 1);
    StartAnalytics();
    EXPECT_EQ(SessionNames(), (std::vector<std::string> { "Session_Start", "SessionStart_1" }));
    const auto* start = Last("Session_Start");
    // "fresh" marks a session opened by a process start; one opened on return from the background
    // says "background".
    EXPECT_EQ(PayloadText(*start, "state"), "fresh");
    EXPECT_EQ(PayloadText(*start, "count"), "1");
    EXPECT_EQ(start->ArgumentType, "count");
    EXPECT_EQ(start->ArgumentValue, "1");
    EXPECT_EQ(start->SessionNumber, 1);
    EXPECT_FALSE(Last("SessionStart_1")->Payload);
    EXPECT_EQ(orvani::Storage::Session().Load("leftover", 0), 0);
    EXPECT_EQ(SDK::Stats().SessionCount(), 1);
}

TEST_F(AnalyticsSessionsTest, AProcessRestartedWithinFiveMinutesResumesTheSession)
{
    StartAnalytics();
    Play(3);
    orvani::Storage::Session().Save("kept", 7);
    // 240 s plus the short time since the last refresh stays below the 300 s limit.
    clock.Advance(240);
    Restart();
    // The first two records come from the earlier process: they were still queued and are loaded
    // again after the restart.
    EXPECT_EQ(SessionNames(), (std::vector<std::string> { "Session_Start", "SessionStart_1", "Session_Resume" }));
    const auto* resume = Last("Session_Resume");
    EXPECT_EQ(PayloadText(*resume, "state"), "fresh");
    EXPECT_EQ(resume->ArgumentValue, "1");
    EXPECT_EQ(orvani::Storage::Session().Load("kept", 0), 7);
}

// The break is measured from the last end-time refresh: 300 s still resumes, 301 s does not.
TEST_F(AnalyticsSessionsTest, TheBreakLimitIsFiveMinutesInclusive)
{
    for (const auto& [seconds, resumes] : { std::pair { 300.0, true }, std::pair { 301.0, false } }) {
        SDK::Reset();
        // Without this the second pass would continue the numbering of the first, and its new
        // session would not be number 2.
        orvani::PreferencesEx::Store().DeleteAll();
        orvani::InstallAnalyticsModules();
        StartAnalytics();
        Play(2);
        // Only records past this index belong to the break; those of the start are left out of the
        // comparison.
        const auto before = Ovs().Events().size();
        Background(seconds);
        std::vector<std::string> added;
        for (auto i = before; i < Ovs().Events().size(); ++i)
            added.push_back(Ovs().Events()[i].Name);
        if (resumes)
            EXPECT_EQ(added, (std::vector<std::string> { "Session_Resume" })) << seconds;
        else
            EXPECT_EQ(added, (std::vector<std::string> { "Session_End", "Session_Start", "SessionStart_2" }))
                << seconds;
    }
}

TEST_F(AnalyticsSessionsTest, BackAfterTenMinutesEndsTheSessionAndStartsTheNext)
{
    std::vector<std::string> callbacks;
    StartAnalytics();
    // Subscribed after the start, so the opening of session 1 is not among the callbacks.
    auto ended = Service().SessionEnded.Subscribe([&] { callbacks.push_back("ended"); });
    auto started = Service().SessionStarted.Subscribe([&] { callbacks.push_back("started"); });
    auto resumed = Service().SessionResumed.Subscribe([&] { callbacks.push_back("resumed"); });
    const auto sessionStart = clock.UtcNow();
    Play(10);
    Background(100); // a resume: 100 s of break
    Play(10);
    // Taken before the long break because the session is closed with hindsight: Session_End
    // carries this time, not the moment the app came back.
    const auto lastRefresh = AnalyticsSessionHelper::SessionEndTime();
    Background(600);

    EXPECT_EQ(callbacks, (std::vector<std::string> { "resumed", "ended", "started" }));
    const auto* end = Last("Session_End");
    ASSERT_TRUE(end);
    EXPECT_EQ(end->CreatedAt, orvani::Stat::FormatDate(lastRefresh));
    EXPECT_EQ(end->ArgumentValue, "1");
    // About 10 + 100 + 10 = 120 s. The "time" value is this whole span in milliseconds, while
    // "session_length" is in seconds without the break, about 20.
    const double span = (lastRefresh - sessionStart).TotalSeconds();
    EXPECT_EQ(PayloadText(*end, "count"), "1");
    EXPECT_NEAR(std::stod(PayloadText(*end, "time")), span * 1000.0, 1.0);
    EXPECT_NEAR(std::stod(PayloadText(*end, "session_length")), span - 100.0, 0.5);
    EXPECT_NEAR(AnalyticsSessionHelper::LifetimeSessionLength(), span, 0.5);
    // Only the 100 s break counts. The 600 s gap lies after the session's end and belongs to no
    // session.
    EXPECT_NEAR(AnalyticsSessionHelper::LifetimeBreakLength(), 100.0, 0.5);

    const auto* start = Last("Session_Start");
    EXPECT_EQ(PayloadText(*start, "state"), "background");
    EXPECT_EQ(PayloadText(*start, "count"), "2");
    EXPECT_TRUE(Last("SessionStart_2"));
}

TEST_F(AnalyticsSessionsTest, BreaksAccumulateAndOnlyTheFirstFourSessionsAreReported)
{
    StartAnalytics();
    Background(50);
    Background(70);
    EXPECT_NEAR(AnalyticsSessionHelper::SessionTotalBreakLength(), 120.0, 0.01);
    // The argument says whether breaks are included: the two lengths differ by 50 + 70 = 120 s.
    EXPECT_NEAR(SDK::Stats().SessionLength(false), SDK::Stats().SessionLength(true) - 120.0, 0.01);
    // Each 400 s break exceeds the limit and opens a new session, which leads from number 1 to 5.
    // Session_Start is still logged for the fifth, but the numbered event stops at 4.
    for (int i = 0; i < 4; ++i)
        Background(400);
    EXPECT_EQ(AnalyticsSessionHelper::SessionNumber(), 5);
    EXPECT_TRUE(Last("SessionStart_4"));
    EXPECT_FALSE(Last("SessionStart_5"));
    EXPECT_EQ(PayloadText(*Last("Session_Start"), "count"), "5");
    // A resume without an earlier pause does nothing.
    const auto count = Ovs().Events().size();
    scenes.BroadcastApplicationPause(false);
    EXPECT_EQ(Ovs().Events().size(), count);
}

TEST_F(AnalyticsSessionsTest, KeysOfTheOlderLayoutAreMoved)
{
    auto& store = orvani::PreferencesEx::Store();
    store.SetInt("SessionNumber", 6);
    // Both the old and the new key hold a number. The new one wins, so 2 remains and the old 6 is
    // dropped; the end time has no newer value and is moved.
    store.SetInt(AnalyticsSessionHelper::SessionNumberPrefsKey, 2);
    store.SetString("SessionEndTime", "2026-01-01T00:00:00.0000000Z");
    AnalyticsSessionHelper::MigratePreferences();
    EXPECT_FALSE(store.HasKey("SessionNumber"));
    EXPECT_FALSE(store.HasKey("SessionEndTime"));
    EXPECT_EQ(AnalyticsSessionHelper::SessionNumber(), 2);
    EXPECT_TRUE(AnalyticsSessionHelper::SessionEndTimeExists());
}

} // namespace
