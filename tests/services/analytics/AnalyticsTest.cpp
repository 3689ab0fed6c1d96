/*
 * Follows events from the Analytics service to its trackers and compares what each one received:
 * the service's own records, the cloud SDK and the attribution SDK. Most tests use the installed
 * trackers and read the results back through the fixture or the fake SDKs. Others put a subclass
 * of the service into the slot, whose tracker list consists of recording classes defined here;
 * this has to happen before StartAnalytics, which initialises whatever service the slot holds.
 * Cloud events arrive only once the SDK's dependency check has been answered, so tests about them
 * run frames first.
 */
#include "AnalyticsFixture.h"

#include "platform/device/AppInfo.h"
#include "platform/vendors/CloudAnalyticsSdk.h"
#include "services/analytics/AppsFlyerAnalyticsTracker.h"
#include "services/analytics/FirebaseAnalyticsTracker.h"

#include <gtest/gtest.h>

namespace {

using orvani::Analytics;
using orvani::SDK;
using orvani::analytics::Event;
using orvani::analytics::TextMap;

class AnalyticsTest : public analyticstest::AnalyticsFixture {
protected:
    // The SDK's record log also holds lines of other kinds, so only those marked as events are
    // kept.
    std::vector<std::string> CloudEventNames()
    {
        std::vector<std::string> names;
        for (const auto& line : engine::CloudAnalyticsSdk::Instance().Records().ReadAll())
            if (line.at("kind") == "event")
                names.push_back(line.at("name"));
        return names;
    }
    std::vector<std::string> AttributionEventNames()
    {
        std::vector<std::string> names;
        for (const auto& e : engine::AttributionSdk::Instance().SentEvents())
            names.push_back(e.name);
        return names;
    }
    // The cloud SDK answers its dependency check 0.3 s after it was asked.
    void LetCloudSdkAnswer() { RunFrames(30, 0.02); }
};

TEST_F(AnalyticsTest, EachTrackerGetsItsOwnFormOfTheCallersName)
{
    SDK::RemoteConfig().NewValuesFetched(
        orvani::RemoteConfig::ValueMap { { "appsflyer_event_whitelist", "level_up,Shop_Open,purchase_done" } });
    StartAnalytics();
    LetCloudSdkAnswer();
    // The tail comparison below needs at least six cloud events, and none would arrive if the SDK
    // were not available.
    ASSERT_TRUE(orvani::FirebaseAnalyticsTracker::IsFirebaseAvailable());

    const std::string longName = "A_name_that_is_much_longer_than_forty_characters_in_all";
    // Against the whitelist, "Level Up" becomes "Level_Up" and matches as "level_up", but is sent
    // with its capitals. "__level up_ " loses its outer underscores and blank. "Shop_Open" is
    // looked up as "shop_open", which is not listed, and "purchase-done[x]" has no entry either.
    // Removing the quote turns "pur'chase_done" into a listed name.
    for (const char* name : { "Level Up", "__level up_ ", "Shop_Open", "purchase-done[x]", "pur'chase_done" })
        Service().LogEvent(name, std::optional<TextMap> {});
    Service().LogEvent(longName, std::optional<TextMap> {});

    // The record keeps the caller's name.
    const auto names = Names();
    // The start itself logs session events first, so only the last six records are the ones sent
    // here.
    const std::vector<std::string> tail(names.end() - 6, names.end());
    EXPECT_EQ(tail,
        (std::vector<std::string> {
            "Level Up", "__level up_ ", "Shop_Open", "purchase-done[x]", "pur'chase_done", longName }));
    // The cloud SDK gets blanks, hyphens and brackets as underscores, at most 40 characters.
    const auto cloud = CloudEventNames();
    const std::vector<std::string> cloudTail(cloud.end() - 6, cloud.end());
    EXPECT_EQ(cloudTail,
        (std::vector<std::string> {
            "Level_Up", "__level_up__", "Shop_Open", "purchase_done_x_", "pur'chase_done", longName.substr(0, 40) }));
    // Attribution: trimmed, inner blanks as underscores, quotes deleted, then looked up in lower
    // case; the entry written with capitals never matches.
    EXPECT_EQ(AttributionEventNames(), (std::vector<std::string> { "Level_Up", "level_up", "purchase_done" }));
}

// The cloud SDK's record line escapes what JSON needs escaped and keeps every other name as it is.
TEST_F(AnalyticsTest, CloudRecordsKeepNamesThatNeedEscaping)
{
    StartAnalytics();
    LetCloudSdkAnswer();
    // The quote, backslash and tab need escaping in JSON; the last name ends in a two-byte UTF-8
    // character that must come back unchanged.
    const std::vector<std::string> names { "plain_name", "quote\"d", "back\\slash", "tab\tstop", "caf\xc3\xa9" };
    for (const auto& name : names)
        Service().LogEvent(name, std::optional<TextMap> {});
    // The whole list can be compared because the session events of the start were sent before the
    // SDK answered and never reached it.
    EXPECT_EQ(CloudEventNames(), names);
}

TEST_F(AnalyticsTest, EventsBeforeInitAndCloudEventsBeforeTheCheckAreLost)
{
    // No tracker is set up yet, so this event is dropped for all of them and is not replayed after
    // the start.
    Service().LogEvent("Too_Early", std::optional<TextMap> {});
    StartAnalytics();
    // Already recorded by the service's own tracker, but lost to the cloud SDK, which has not
    // answered yet.
    Service().LogEvent("Before_Check", std::optional<TextMap> {});
    LetCloudSdkAnswer();
    Service().LogEvent("After_Check", std::optional<TextMap> {});
    const auto names = Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Too_Early"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Before_Check"), 1);
    EXPECT_EQ(CloudEventNames(), (std::vector<std::string> { "After_Check" }));
}

TEST_F(AnalyticsTest, CloudTrackerStaysOffWhenTheSdkIsUnavailable)
{
    // Set before the start, so the dependency check finds this answer when it is asked.
    engine::CloudAnalyticsSdk::Instance().dependencyAnswer.status
        = engine::CloudAnalyticsSdk::DependencyStatus::UnavailableMissing;
    StartAnalytics();
    LetCloudSdkAnswer();
    Service().LogEvent("Any", std::optional<TextMap> {});
    Service().SetUserProperty("tier", "gold");
    EXPECT_FALSE(orvani::FirebaseAnalyticsTracker::IsFirebaseAvailable());
    EXPECT_TRUE(CloudEventNames().empty());
}

// Fails during initialisation and counts the events it is handed afterwards, which must stay at 0.
class ThrowingTracker : public orvani::AnalyticsTracker {
public:
    void Init() override { throw std::runtime_error("no SDK"); }
    void LogEventImplementation(Event, std::optional<engine::DateTime>) override { ++received; }
    int received = 0;
};

// Keeps the name and timestamp of each event at matching positions. A missing name is stored as
// "<null>", so it can be told from an empty one.
class CountingTracker : public orvani::AnalyticsTracker {
public:
    void LogEventImplementation(Event e, std::optional<engine::DateTime> timestamp) override
    {
        names.push_back(e.Name.value_or("<null>"));
        timestamps.push_back(timestamp);
    }
    std::vector<std::string> names;
    std::vector<std::optional<engine::DateTime>> timestamps;
};

class TestAnalytics : public Analytics {
public:
    std::vector<std::shared_ptr<orvani::AnalyticsTracker>> SetupTrackerList() override
    {
        // The failing tracker comes first, so the second one is set up only if initialisation
        // carries on after the exception.
        return { throwing, counting };
    }
    std::shared_ptr<ThrowingTracker> throwing = std::make_shared<ThrowingTracker>();
    std::shared_ptr<CountingTracker> counting = std::make_shared<CountingTracker>();
};

TEST_F(AnalyticsTest, ATrackerWhoseInitThrowsIsReportedAndLeftOut)
{
    auto service = std::make_shared<TestAnalytics>();
    SDK::AnalyticsSlot().Set(service);
    StartAnalytics();
    // The failure is logged twice: as an error naming the tracker's class, and as an exception
    // with its message.
    EXPECT_EQ(
        log.Count(engine::LogLevel::Error, "[OVSSDK][Analytics] Exception during ThrowingTracker initialization"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception, "no SDK"), 1);
    ASSERT_EQ(service->Trackers().size(), 1u);
    const auto at = engine::DateTime::FromParts(2025, 5, 5);
    // A default event has no name, and its timestamp lies far from the test clock's use, so both
    // must have been passed through as given.
    service->LogEvent(Event {}, at);
    EXPECT_EQ(service->throwing->received, 0);
    // The session start of Init and the caller's event with its timestamp; a null name passes through.
    ASSERT_GE(service->counting->names.size(), 2u);
    EXPECT_EQ(service->counting->names.back(), "<null>");
    EXPECT_EQ(service->counting->timestamps.back(), at);
}

// Records what each tracker was handed; one may read the name alone, and adapts it.
class RecordingTracker : public orvani::AnalyticsTracker {
public:
    // The flag switches two things together: what the tracker reports about its needs, and whether
    // it changes names.
    explicit RecordingTracker(bool nameOnly)
        : nameOnly_(nameOnly)
    { }
    std::optional<std::string> AdaptEventName(const std::optional<std::string>& name) override
    {
        // The prefix shows that the name was adapted before it was handed over. A missing name is
        // returned as it is, since there is nothing to dereference.
        return nameOnly_ && name ? "adapted_" + *name : name;
    }
    void LogEventImplementation(Event e, std::optional<engine::DateTime>) override { events.push_back(std::move(e)); }
    bool ReadsOnlyTheName() const override { return nameOnly_; }
    std::vector<Event> events;

private:
    bool nameOnly_;
};

class RecordingAnalytics : public Analytics {
public:
    std::vector<std::shared_ptr<orvani::AnalyticsTracker>> SetupTrackerList() override
    {
        // The name-only tracker stands first, so whatever is left out for it would be noticed as
        // missing in the two behind it. With two full trackers the payload also has to survive
        // being handed over more than once.
        return { nameOnly, whole, last };
    }
    std::shared_ptr<RecordingTracker> nameOnly = std::make_shared<RecordingTracker>(true);
    std::shared_ptr<RecordingTracker> whole = std::make_shared<RecordingTracker>(false);
    std::shared_ptr<RecordingTracker> last = std::make_shared<RecordingTracker>(false);
};

TEST_F(AnalyticsTest, ATrackerThatReadsOnlyTheNameIsHandedTheNameAlone)
{
    auto service = std::make_shared<RecordingAnalytics>();
    SDK::AnalyticsSlot().Set(service);
    StartAnalytics();
    service->LogEvent("Currency_Transaction", "count", "25", TextMap { { "amount", "25" } });
    // The later calls to back() need at least one event in each list.
    for (const auto* tracker : { service->nameOnly.get(), service->whole.get(), service->last.get() })
        ASSERT_FALSE(tracker->events.empty());
    const Event& named = service->nameOnly->events.back();
    EXPECT_EQ(named.Name, "adapted_Currency_Transaction");
    // The argument and payload of the call are left out for this tracker, although both were
    // given.
    EXPECT_FALSE(named.ArgumentType || named.Payload || named.PayloadObject);
    for (const auto* tracker : { service->whole.get(), service->last.get() }) {
        const Event& whole = tracker->events.back();
        EXPECT_EQ(whole.Name, "Currency_Transaction");
        EXPECT_EQ(whole.ArgumentValue, "25");
        ASSERT_TRUE(whole.Payload);
        EXPECT_EQ(whole.Payload->at("amount"), "25");
    }
}

TEST_F(AnalyticsTest, ScreenShownSetsTheScreenThatSessionEventsCarry)
{
    StartAnalytics();
    // No screen has been shown yet, so the session start carries the start-up name.
    EXPECT_EQ(Last("Session_Start")->ScreenName, "App_Start");
    Service().LogScreenShown("Shop", "source", "hud", std::optional<TextMap> {});
    EXPECT_EQ(Service().LastShownScreenName, "Shop");
    EXPECT_EQ(Last("Screen_Shown")->ScreenName, "Shop");
    // A missing screen name is stored as missing; it does not leave "Shop" in place.
    Service().LogScreenShown(std::nullopt, std::nullopt, std::nullopt, std::optional<TextMap> {});
    EXPECT_EQ(Service().LastShownScreenName, std::nullopt);

    // The clock jumps before the pause and no frames run, so the last stored end time is 1000 s
    // old. That is over the five-minute limit, and the session ends although the pause itself
    // takes no time.
    clock.Advance(1000);
    scenes.BroadcastApplicationPause(true);
    scenes.BroadcastApplicationPause(false);
    EXPECT_EQ(Last("Session_End")->ScreenName, std::nullopt);
}

TEST_F(AnalyticsTest, StartUpEventsOfTheFirstAndALaterStart)
{
    StartAnalytics();
    // On the first start only the first-open event is logged. The update check stays silent
    // because there is no earlier version to compare with.
    Service().LogIfAppFirstStartup();
    Service().LogIfAppUpdated();
    // The last argument selects the event name: true gives App_Start_Time_First, false
    // App_Start_Time.
    Service().LogAppStartTime(1200, 800, 0, SDK::Stats().FirstStartup());
    EXPECT_TRUE(Last("App_First_Open"));
    EXPECT_FALSE(Last("App_Update"));
    const auto* time = Last("App_Start_Time_First");
    ASSERT_TRUE(time);
    EXPECT_EQ(PayloadText(*time, "time"), "1200");
    EXPECT_EQ(PayloadText(*time, "velmar"), "800");
    EXPECT_EQ(PayloadText(*time, "sysctl"), "0");

    // The version is shared by the whole process, so it is remembered here and set back once the
    // second start has logged its events.
    const auto previous = engine::AppInfo::Current().Version();
    engine::AppInfo::Current().SetVersion("9.9.9");
    // The preferences survive, so the new process finds the earlier version there and sees a
    // change.
    Restart();
    Service().LogIfAppFirstStartup();
    Service().LogIfAppUpdated();
    Service().LogAppStartTime(1, 2, 0, SDK::Stats().FirstStartup());
    // Restored ahead of the checks, because a failing ASSERT leaves the test at once and would
    // pass "9.9.9" on to later tests.
    engine::AppInfo::Current().SetVersion(previous);
    // The records of the first start are still queued (no server took them); nothing was added.
    const auto names = Names();
    // Still 1, so the call after the restart did not log the event a second time.
    EXPECT_EQ(std::count(names.begin(), names.end(), "App_First_Open"), 1);
    EXPECT_TRUE(Last("App_Start_Time"));
    const auto* update = Last("App_Update");
    ASSERT_TRUE(update);
    EXPECT_EQ(update->ScreenName, "App_Start");
    EXPECT_EQ(update->ArgumentType, "to");
    EXPECT_EQ(update->ArgumentValue, "9.9.9");
    EXPECT_EQ(PayloadText(*update, "from"), previous);
    EXPECT_EQ(PayloadText(*update, "to"), "9.9.9");
}

TEST_F(AnalyticsTest, AssetBundleAndGameEventsCarryTheirArguments)
{
    StartAnalytics();
    // Start and failure share one event name; the "stage" argument tells them apart.
    Service().LogAssetBundleLoadStart("http://cdn/a.bundle");
    const auto* start = Last("Asset_Bundle_Load");
    ASSERT_TRUE(start);
    EXPECT_EQ(start->ArgumentType, "stage");
    EXPECT_EQ(start->ArgumentValue, "start");
    EXPECT_EQ(PayloadText(*start, "asset_url"), "http://cdn/a.bundle");
    // At the start there is no duration yet, so "time" is an empty text, while "error" is present
    // but holds no value.
    EXPECT_EQ(PayloadText(*start, "time"), "");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(start->Payload->at("error")));
    EXPECT_EQ(PayloadText(*start, "cache_size"), "0");

    // Last returns a pointer into the tracker's records, so it is called again after each new
    // event and the earlier pointer is not reused.
    Service().LogAssetBundleLoadFailed("http://cdn/a.bundle", 250, "404");
    EXPECT_EQ(Last("Asset_Bundle_Load")->ArgumentValue, "fail");
    EXPECT_EQ(PayloadText(*Last("Asset_Bundle_Load"), "time"), "250");
    EXPECT_EQ(PayloadText(*Last("Asset_Bundle_Load"), "error"), "404");
    // False reports that the deletion failed, which becomes "fail". The payload is limited to two
    // entries, without the timing and error fields of a load.
    Service().LogAssetBundleDelete("http://cdn/a.bundle", false);
    EXPECT_EQ(Last("Asset_Bundle_Delete")->ArgumentValue, "fail");
    EXPECT_EQ(Last("Asset_Bundle_Delete")->Payload->size(), 2u);

    // The enum value is written as lower-case text. The argument type differs between the two game
    // events: "reason" for an end, "game_start_type" for a start.
    Service().LogGameEnd(orvani::GameEndReason::Discontinue, "Game_Screen", std::optional<TextMap> {});
    EXPECT_EQ(Last("Game_End")->ArgumentType, "reason");
    EXPECT_EQ(Last("Game_End")->ArgumentValue, "discontinue");
    Service().LogGameStart(orvani::GameStartType::Replay, std::nullopt, std::optional<TextMap> {});
    EXPECT_EQ(Last("Game_Start")->ArgumentType, "game_start_type");
    EXPECT_EQ(Last("Game_Start")->ArgumentValue, "replay");
}

} // namespace
