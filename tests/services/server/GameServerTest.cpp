/*
 * Plays the life of a GameServer session on a simulated clock with scripted answers: opening with
 * install_init, renewing with init, retrying, giving up, and releasing or failing the calls that
 * wait for it. The requests recorded by the transport show what was sent; the secure store, the
 * log and the analytics double show what was left behind. Timing tests stop just short of a wait
 * and then let the rest pass, so a retry that comes early fails as well as one that comes late.
 * Answers are scripted before the step that needs them, as a request without one brings the retry
 * waits in.
 */
#include "GameServerFixture.h"

#include "platform/core/Log.h"
#include "platform/device/AppInfo.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/Preferences.h"
#include "platform/device/SecureStore.h"
#include "services/core/AppLifecycleHelper.h"
#include "services/core/RemoteConfig.h"
#include "services/storage/PreferencesEx.h"
#include "support/ScriptedTransport.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using orvani::GameServer;
using orvani::network::StatusCode;
using testsupport::ScriptedAnswer;

// Nothing has to listen here, because the scripted transport answers by method and full URL. The
// session puts /api/v4 between this base and the path of a call, so /init becomes InitUrl.
constexpr const char* Base = "http://127.0.0.1:9";
constexpr const char* InstallInitUrl = "http://127.0.0.1:9/api/v4/install_init";
constexpr const char* InitUrl = "http://127.0.0.1:9/api/v4/init";
constexpr const char* LogUrl = "http://127.0.0.1:9/api/v4/events/log";

// Serves both init endpoints. The tests read back the token, the account id p-1, energy_max 50,
// the debug flag and the URL of the world config.
std::string InitAnswer(const std::string& token)
{
    return nlohmann::json({ { "token", token }, { "account", { { "public_id", "p-1" } } },
                              { "settings", { { "energy_max", 50 } } }, { "debug", { { "enabled", true } } },
                              { "configs", { { "world", { { "url", "http://cdn/world.json" } } } } },
                              { "progress", { { "version", 3 } } } })
        .dump();
}

// The session reacts to the code; the HTTP status comes from the caller, 422 in these tests, and
// makes the body count as an error record.
std::string Refusal(std::int64_t code)
{
    return nlohmann::json({ { "code", code }, { "message", "refused" } }).dump();
}

// What the analytics module was asked to log.
struct LoggedEvent {
    std::string name;
    std::optional<std::string> argumentType;
    std::optional<std::string> argumentValue;
    std::optional<std::string> gameType;
    std::map<std::string, std::optional<std::string>> payload;
};

// Only LogEvent leaves a trace, so the events can be counted exactly.
struct RecordingAnalytics : orvani::IAnalytics {
    void Init() override { }
    void LogAppStartTime(std::int64_t, std::int64_t, std::int64_t, bool) override { }
    void LogIfAppFirstStartup() override { }
    void LogAdTrackingStatus() override { }
    void LogIfAppUpdated() override { }
    void LogEvent(const std::string& name, std::optional<std::string> argumentType,
        std::optional<std::string> argumentValue, std::optional<std::string> gameType, std::optional<std::string>,
        std::optional<std::map<std::string, std::optional<std::string>>> payload,
        std::optional<engine::DateTime>) override
    {
        // A missing payload is kept as an empty map, so contains can be asked without a check for
        // a value first.
        events.push_back({ name, std::move(argumentType), std::move(argumentValue), std::move(gameType),
            payload.value_or(std::map<std::string, std::optional<std::string>> {}) });
    }
    std::optional<std::string> GameType() const override { return "merge"; }

    std::vector<LoggedEvent> events;
};

// Holds the attribution it was given, as the attribution manager holds the last one received.
struct FixedAttribution : orvani::IAppsFlyerManager {
    void Init() override { }
    void SendEvent(const std::string& eventName, const std::map<std::string, std::string>&) override
    {
        sent.push_back(eventName);
    }
    std::string MediaSource() const override { return mediaSource; }
    std::string Campaign() const override { return campaign; }

    std::string mediaSource;
    std::string campaign;
    std::vector<std::string> sent;
};

// Absent text becomes -1, which fails the lower bounds the tests set; text that is not a number
// throws from std::stod.
double Number(const std::optional<std::string>& text)
{
    return text ? std::stod(*text) : -1.0;
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GameServerTest : public servertest::GameServerFixture {
protected:
    void Start(std::string url = Base) { server->Init(Config(std::move(url))); }

    std::vector<engine::WebRequest> To(const char* url) const
    {
        return transport->RequestsTo(engine::WebMethod::Post, url);
    }
    nlohmann::json Body(const engine::WebRequest& request) const { return nlohmann::json::parse(request.body); }

    // Opens the store anew for each look, so the answer comes from the stored token and not from
    // the server object. No token reads as an empty string.
    std::string StoredToken() const
    {
        return engine::SecureStore(engine::SecureStore::DefaultFile()).Get(GameServer::TokenKey).value_or("");
    }

    std::shared_ptr<testsupport::ScriptedTransport> transport = std::make_shared<testsupport::ScriptedTransport>(loop);
    std::shared_ptr<GameServer> server = std::make_shared<GameServer>(transport);
};

TEST_F(GameServerTest, FirstStartOpensTheSessionAndLaterInitsCarryTheToken)
{
    // Good for one install_init, as the renewal has to go elsewhere. The two tokens differ so that
    // the last check can tell which answer was stored.
    transport->AnswerOnce(engine::WebMethod::Post, InstallInitUrl, ScriptedAnswer::Text(InitAnswer("tok-1")));
    transport->Answer(engine::WebMethod::Post, InitUrl, ScriptedAnswer::Text(InitAnswer("tok-2")));
    transport->Answer(engine::WebMethod::Post, LogUrl, ScriptedAnswer::Text("{}"));
    std::vector<std::string> completed;
    auto subscription = server->InitCallCompleted.Subscribe(
        [&](const orvani::gameserver::InitCallResponse& r) { completed.push_back(r.account->public_id); });

    // A call made before the session is open waits for it.
    auto early = server->Call<orvani::GameServerEmptyResponse>("/events/log", nlohmann::json { { "events", 1 } });
    Start();
    ASSERT_TRUE(RunUntil([&] { return early.IsCompleted(); }));

    ASSERT_EQ(To(InstallInitUrl).size(), 1u);
    const auto install = Body(To(InstallInitUrl)[0]);
    EXPECT_EQ(install["app_id"], "lumvale-test");
    EXPECT_EQ(install["install_id"], server->InstallId());
    EXPECT_EQ(install["external_id"], server->ExternalId());
    // 36 characters is the length of a UUID in text: 32 hex digits and 4 hyphens.
    EXPECT_EQ(server->InstallId().size(), 36u);
    EXPECT_NE(server->InstallId(), server->ExternalId());
    // Seven digits of fraction are steps of 100 ns, as in 12:00:00.1234567Z.
    EXPECT_THAT(install["installed_at"].get<std::string>(), testing::MatchesRegex(R"(.*T.*\.[0-9]{7}Z)"));
    EXPECT_EQ(install["build_variant"], "default");
    EXPECT_TRUE(install["attribution"]["media_source"].is_null());
    EXPECT_FALSE(install.contains("token"));

    EXPECT_TRUE(early.Result().IsSuccessful());
    // The caller gave only events; the session added the token it had by the time the call went
    // out.
    EXPECT_EQ(Body(To(LogUrl)[0])["token"], "tok-1");
    EXPECT_EQ(Body(To(LogUrl)[0])["events"], 1);
    EXPECT_TRUE(server->IsInitCallTaskCompleted());
    EXPECT_TRUE(server->DebugMode());
    EXPECT_EQ(server->InitCallTask().Result().ConfigUrl("world"), "http://cdn/world.json");
    EXPECT_FALSE(server->InitCallTask().Result().ConfigUrl("missing"));
    EXPECT_EQ(completed, std::vector<std::string> { "p-1" });

    // The token lives in the secure store only and never reaches the log.
    EXPECT_EQ(StoredToken(), "tok-1");
    // Forces the preferences out to disk, as the check reads the file and not the values in
    // memory.
    orvani::PreferencesEx::Store().Save();
    EXPECT_EQ(ReadFile(engine::Preferences::DefaultFile()).find("tok-1"), std::string::npos);
    EXPECT_FALSE(log.Contains("tok-1"));

    // A renewal goes to "/init" with the stored token; the token of its answer is not stored.
    server->ForceReinit();
    // Waiting for the second completion as well makes sure the answer has been handled before the
    // stored token is checked.
    ASSERT_TRUE(RunUntil([&] { return To(InitUrl).size() == 1 && completed.size() == 2; }, 5));
    EXPECT_EQ(Body(To(InitUrl)[0])["token"], "tok-1");
    EXPECT_FALSE(Body(To(InitUrl)[0]).contains("install_id"));
    EXPECT_EQ(StoredToken(), "tok-1");
}

#ifdef LUMVALE_TEST_HOOKS
// With a full disk the session still opens: the fetched values are in force for this run and their
// failed store is told once, not at every init.
TEST_F(GameServerTest, FullDiskStillOpensTheSessionWithTheFetchedValues)
{
    transport->Answer(engine::WebMethod::Post, InstallInitUrl, ScriptedAnswer::Text(InitAnswer("tok-1")));
    transport->Answer(engine::WebMethod::Post, InitUrl, ScriptedAnswer::Text(InitAnswer("tok-1")));
    // Set before Start, so writes fail from the first init on. The hooks are static and have to be
    // cleared again below.
    engine::AtomicFile::SetTestHooks({ .exitAfterStep = 0, .failWritesWith = ENOSPC });
    Start();
    ASSERT_TRUE(RunUntil([&] { return server->IsInitCallTaskCompleted(); }));
    EXPECT_EQ(orvani::SDK::RemoteConfig().GetInt("energy_max"), 50);
    server->ForceReinit();
    // A sent request alone is not enough: the init task is open again during a renewal, and the
    // second fetch has to be handled before the log lines are counted.
    ASSERT_TRUE(RunUntil([&] { return To(InitUrl).size() == 1 && server->IsInitCallTaskCompleted(); }));
    engine::AtomicFile::SetTestHooks({});
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "[OVSSDK][RemoteConfig] The fetched values are not stored"), 1);
}
#endif

TEST_F(GameServerTest, InitCallsAndLoggedCallsAreReportedToAnalytics)
{
    auto analytics = std::make_shared<RecordingAnalytics>();
    auto attribution = std::make_shared<FixedAttribution>();
    attribution->mediaSource = "partner_net";
    attribution->campaign = "spring";
    orvani::SDK::AnalyticsSlot().Set(analytics);
    orvani::SDK::AppsFlyerSlot().Set(attribution);
    // LoggedCall is static and takes no server, so the session under test has to sit in the slot.
    orvani::SDK::GameServerSlot().Set(server);
    const std::string consumeUrl = "http://127.0.0.1:9/api/v4/rewards/consume";
    // Answers for one URL are used up in the order given: the refusal goes to the first attempt,
    // the token to the second. The half second is there for the time check below.
    transport->AnswerOnce(
        engine::WebMethod::Post, InstallInitUrl, ScriptedAnswer::Text(Refusal(4242), 422).AfterSeconds(0.5));
    transport->AnswerOnce(engine::WebMethod::Post, InstallInitUrl, ScriptedAnswer::Text(InitAnswer("tok")));
    transport->Answer(engine::WebMethod::Post, InitUrl, ScriptedAnswer::Text(InitAnswer("tok")));
    // One answer for each case of the loop below, in the same order.
    transport->AnswerOnce(engine::WebMethod::Post, consumeUrl, ScriptedAnswer::Text(Refusal(2020), 422));
    transport->AnswerOnce(engine::WebMethod::Post, consumeUrl, ScriptedAnswer::Text("{}", 500));
    transport->AnswerOnce(engine::WebMethod::Post, consumeUrl, ScriptedAnswer::Text("{}"));
    Start();
    ASSERT_TRUE(RunUntil([&] { return server->IsInitCallTaskCompleted(); }));

    for (const auto& request : To(InstallInitUrl)) {
        EXPECT_EQ(Body(request)["attribution"]["media_source"], "partner_net");
        EXPECT_EQ(Body(request)["attribution"]["campaign"], "spring");
    }
    ASSERT_EQ(analytics->events.size(), 2u);
    // References into the vector are good only until the next event is pushed, so they are not
    // used after the renewal.
    const auto& refused = analytics->events[0];
    const auto& opened = analytics->events[1];
    EXPECT_EQ(refused.name, "Install_Init_Call_Completed");
    EXPECT_EQ(opened.name, "Install_Init_Call_Completed");
    EXPECT_EQ(refused.gameType, "merge");
    EXPECT_FALSE(refused.argumentType);
    EXPECT_EQ(refused.payload.at("http_code"), "422");
    EXPECT_EQ(refused.payload.at("error"), "4242");
    EXPECT_EQ(refused.payload.at("count"), "1");
    // The time is in milliseconds: the answer is held back for 500, and frames of 250 can add to
    // that, hence the wide upper bound.
    EXPECT_GE(Number(refused.payload.at("time")), 500.0);
    EXPECT_LT(Number(refused.payload.at("time")), 1500.0);
    EXPECT_EQ(opened.payload.at("http_code"), "200");
    EXPECT_EQ(opened.payload.at("count"), "2");
    // A success leaves the member out instead of sending it without a value.
    EXPECT_FALSE(opened.payload.contains("error"));
    // Each attempt carries its own start: the second began after the 10 s retry wait.
    EXPECT_GE(
        Number(opened.payload.at("time_from_startup")) - Number(refused.payload.at("time_from_startup")), 10000.0);

    // A renewal is an init call with a count of its own.
    server->ForceReinit();
    ASSERT_TRUE(RunUntil([&] { return analytics->events.size() == 3; }, 5));
    EXPECT_EQ(analytics->events[2].name, "Init_Call_Completed");
    EXPECT_EQ(analytics->events[2].payload.at("count"), "1");

    struct Case {
        const char* httpCode;
        std::optional<std::string> error;
    };
    // A 422 body is read for its error code, while a 500 body is not, so that case reports the
    // status alone.
    for (const auto& c : { Case { "422", "2020" }, Case { "500", std::nullopt }, Case { "200", std::nullopt } }) {
        SCOPED_TRACE(c.httpCode);
        auto call = GameServer::LoggedCall<orvani::GameServerEmptyResponse>(
            "/rewards/consume", nlohmann::json { { "ids", { 1 } } });
        // Counted after the call is made, so an event logged at sending would already be in the
        // number and the check for one more would fail.
        const auto before = analytics->events.size();
        ASSERT_TRUE(RunUntil([&] { return call.IsCompleted(); }, 5));
        ASSERT_EQ(analytics->events.size(), before + 1);
        const auto& event = analytics->events.back();
        EXPECT_EQ(event.name, "GS_Request_Completed");
        EXPECT_EQ(event.argumentType, "endpoint");
        EXPECT_EQ(event.argumentValue, "/rewards/consume");
        EXPECT_EQ(event.gameType, "merge");
        EXPECT_EQ(event.payload.at("http_code"), c.httpCode);
        // A missing error member and one without a value are treated alike.
        EXPECT_EQ(event.payload.contains("error") ? event.payload.at("error") : std::nullopt, c.error);
        EXPECT_GE(Number(event.payload.at("time")), 0.0);
    }
    // Any line with these three letters fails this, the plain word token included.
    EXPECT_FALSE(log.Contains("tok"));
}

TEST_F(GameServerTest, InvalidTokenFallsBackToAnInstallInitWithTheSameIds)
{
    // A stored token makes Start go to /init instead of /install_init.
    engine::SecureStore(engine::SecureStore::DefaultFile()).Set(GameServer::TokenKey, "stale");
    const auto installId = server->InstallId();
    transport->AnswerOnce(engine::WebMethod::Post, InitUrl, ScriptedAnswer::Text(Refusal(2020), 422));
    transport->AnswerOnce(engine::WebMethod::Post, InstallInitUrl, ScriptedAnswer::Text(InitAnswer("fresh")));
    Start();
    ASSERT_TRUE(RunUntil([&] { return To(InitUrl).size() == 1; }));
    // The refused token is dropped before the retry, which is what sends that retry to
    // /install_init.
    EXPECT_EQ(StoredToken(), "");
    EXPECT_TRUE(log.Contains("[OVSSDK][GameServer] /api/init failed. Code 2020 \"refused\""));

    // The retry waits 10 s: nothing may go out by 9.5 s, and 2 s more are enough for it.
    RunSeconds(9.5);
    EXPECT_TRUE(To(InstallInitUrl).empty());
    ASSERT_TRUE(RunUntil([&] { return server->IsInitCallTaskCompleted(); }, 2));
    EXPECT_EQ(Body(To(InstallInitUrl)[0])["install_id"], installId);
    EXPECT_EQ(StoredToken(), "fresh");
}

// A refused init gets three attempts, at about 0, 10 and 30 s, as the waits are 10 s and then 20
// s. The failure event and the end of the waiting call come with the third refusal, not before.
TEST_F(GameServerTest, ThirdRefusalGivesUpAndWaitingCallsFail)
{
    transport->Answer(engine::WebMethod::Post, InstallInitUrl, ScriptedAnswer::Text(Refusal(4242), 422));
    std::vector<std::int64_t> failures;
    auto subscription = server->InitCallFailed.Subscribe([&](std::int64_t code) { failures.push_back(code); });
    auto waiting = server->Call<orvani::GameServerEmptyResponse>("/events/log", nlohmann::json::object());
    // Taken before Start and kept through the failure, to show at the end that the same task
    // completes with a later init.
    auto initTask = server->InitCallTask();
    Start();

    ASSERT_TRUE(RunUntil([&] { return To(InstallInitUrl).size() == 1; }));
    RunSeconds(9.5);
    EXPECT_EQ(To(InstallInitUrl).size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return To(InstallInitUrl).size() == 2; }, 1));
    RunSeconds(19.5);
    EXPECT_EQ(To(InstallInitUrl).size(), 2u);
    ASSERT_TRUE(RunUntil([&] { return waiting.IsCompleted(); }, 1));

    EXPECT_EQ(failures, std::vector<std::int64_t> { 4242 });
    EXPECT_TRUE(log.Contains("[OVSSDK][GameServer] /api/init failed for more than three times. No more retries"));
    EXPECT_EQ(waiting.Result().StatusCode, StatusCode::Failed);
    // The HTTP code is 0 because this call was not sent; 4242 belongs to the init call and goes to
    // the failure event.
    EXPECT_EQ(waiting.Result().HttpStatusCode, 0);
    // Far longer than the longest retry wait of 120 s, so a retry still pending would show.
    RunSeconds(300);
    EXPECT_EQ(To(InstallInitUrl).size(), 3u);
    EXPECT_TRUE(To(LogUrl).empty());

    // A later call fails at once too, until a forced renewal succeeds; the old init task then completes.
    auto late = server->Call<orvani::GameServerEmptyResponse>("/events/log", nlohmann::json::object());
    // No frame has run since the call was made, so it failed inside Call.
    EXPECT_TRUE(late.IsCompleted());
    // From here on this answer takes the place of the refusals scripted at the start.
    transport->Answer(engine::WebMethod::Post, InstallInitUrl, ScriptedAnswer::Text(InitAnswer("tok")));
    transport->Answer(engine::WebMethod::Post, LogUrl, ScriptedAnswer::Text("{}"));
    server->ForceReinit();
    ASSERT_TRUE(RunUntil([&] { return initTask.IsCompleted(); }, 5));
    auto after = server->Call<orvani::GameServerEmptyResponse>("/events/log", nlohmann::json::object());
    ASSERT_TRUE(RunUntil([&] { return after.IsCompleted(); }, 5));
    EXPECT_TRUE(after.Result().IsSuccessful());
}

// Codes 3001 and 3002 end the init at the first refusal, unlike 4242, which gets three attempts;
// 3001 also raises the force-update marker.
TEST_F(GameServerTest, RefusalsThatEndTheInitCall)
{
    struct Case {
        std::int64_t code;
        bool forceUpdate;
    };
    for (const auto c : { Case { 3001, true }, Case { 3002, false } }) {
        SCOPED_TRACE(c.code);
        orvani::SDK::Reset();
        // The marker of the 3001 case is kept in the preferences and could otherwise be read by
        // the 3002 case, which expects none.
        orvani::PreferencesEx::Store().DeleteKey(GameServer::ForceUpdateKey);
        // Each case has a transport and a server of its own, so its requests are counted from
        // zero.
        auto t = std::make_shared<testsupport::ScriptedTransport>(loop);
        auto s = std::make_shared<GameServer>(t);
        t->Answer(engine::WebMethod::Post, InstallInitUrl, ScriptedAnswer::Text(Refusal(c.code), 422));
        std::vector<std::int64_t> failures;
        auto subscription = s->InitCallFailed.Subscribe([&](std::int64_t code) { failures.push_back(code); });
        s->Init(Config(Base));
        // 200 s cover the 10 s and 20 s waits of a retried refusal, so a single request means that
        // no retry was planned.
        RunSeconds(200);
        EXPECT_EQ(t->RequestsTo(engine::WebMethod::Post, InstallInitUrl).size(), 1u);
        EXPECT_EQ(failures, std::vector<std::int64_t> { c.code });
        EXPECT_EQ(s->ShowForceUpdatePopup(), c.forceUpdate);
    }
}

TEST_F(GameServerTest, ForceUpdateMarkerBelongsToTheVersionThatSetIt)
{
    auto& app = engine::AppInfo::Current();
    const auto version = app.Version();
    server->SetShowForceUpdatePopup(true);
    EXPECT_TRUE(server->ShowForceUpdatePopup());
    // A marker set by one version is not seen by another, so the popup goes away once the app is
    // updated.
    app.SetVersion(version + ".1");
    EXPECT_FALSE(server->ShowForceUpdatePopup());
    // Back to the version that owns the marker, so that the false is written for that one and the
    // shared AppInfo is left as it was found.
    app.SetVersion(version);
    server->SetShowForceUpdatePopup(false);
    EXPECT_FALSE(server->ShowForceUpdatePopup());
}

// Network errors go on beyond three attempts, unlike refusals. Attempt n is followed by a wait of
// 10 * n s: 10 s after the first, 20 s after the second, 120 s after the twelfth.
TEST_F(GameServerTest, NetworkErrorsAndTimeOutsRetryWithGrowingWaits)
{
    // The first attempt never answers and times out after 30 s; then network errors.
    transport->AnswerOnce(engine::WebMethod::Post, InstallInitUrl, ScriptedAnswer::Never());
    Start();
    ASSERT_TRUE(RunUntil([&] { return To(InstallInitUrl).size() == 1; }));
    ASSERT_EQ(To(InstallInitUrl)[0].timeoutSeconds, 30.0);
    RunSeconds(29.5);
    EXPECT_EQ(To(InstallInitUrl).size(), 1u);
    // 30 s time-out, then a 10 s wait.
    RunSeconds(10.0);
    // 29.5 + 10 = 39.5 s have passed, half a second short of the 40 s at which the second attempt
    // is due.
    EXPECT_EQ(To(InstallInitUrl).size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return To(InstallInitUrl).size() == 2; }, 1));

    // Unscripted requests are network errors: the next wait is 20 s, ended early by ForceRetryInit.
    RunSeconds(5);
    EXPECT_EQ(To(InstallInitUrl).size(), 2u);
    server->ForceRetryInit();
    // Half a second is far less than the 15 s or so left of the wait, so this attempt comes from
    // the forced retry.
    ASSERT_TRUE(RunUntil([&] { return To(InstallInitUrl).size() == 3; }, 0.5));
    // The waits keep growing up to 120 s.
    ASSERT_TRUE(
        RunUntil([&] { return To(InstallInitUrl).size() == 12; }, 10 * (3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + 11) + 5));
    // Attempts 4 to 12 came after waits of 30 to 110 s, 630 s together, with 5 s of slack. The
    // next wait is 120 s, which 119 s and up to 2 s more enclose.
    RunSeconds(119);
    EXPECT_EQ(To(InstallInitUrl).size(), 12u);
    ASSERT_TRUE(RunUntil([&] { return To(InstallInitUrl).size() == 13; }, 2));
}

TEST_F(GameServerTest, RenewsAfterMoreThanTwoMinutesAway)
{
    orvani::SDK::InitHostObject();
    auto* helper = orvani::SDK::LifecycleHelper();
    transport->Answer(engine::WebMethod::Post, InstallInitUrl, ScriptedAnswer::Text(InitAnswer("tok")));
    // The delay of eight frames keeps the renewal open long enough to look at the session while it
    // runs.
    transport->Answer(engine::WebMethod::Post, InitUrl, ScriptedAnswer::Text(InitAnswer("tok")).AfterFrames(8));
    transport->Answer(engine::WebMethod::Post, LogUrl, ScriptedAnswer::Text("{}"));
    int handled = 0;
    Start();
    ASSERT_TRUE(RunUntil([&] { return server->IsInitCallTaskCompleted(); }));
    auto registration = server->RegisterInitCallHandler([&](const auto&) { ++handled; });
    // The init had already completed, so the handler was called on registration.
    EXPECT_EQ(handled, 1);

    // 119 s is still within two minutes, so the return to the app brings no renewal.
    clock.SetUtcNow(clock.UtcNow().AddSeconds(119));
    helper->OnApplicationPauseEvent.Invoke(false, 119.0f);
    RunSeconds(3);
    EXPECT_TRUE(To(InitUrl).empty());

    // 119 + 2 = 121 s is past the limit. The return in between has not restarted the count, and a
    // focus event is enough to start the renewal.
    clock.SetUtcNow(clock.UtcNow().AddSeconds(2));
    helper->OnApplicationFocusEvent.Invoke(true);
    // Short frames for a close look: eight of them last about 0.13 s, so the answer is still due
    // when the 1.25 s are over.
    RunSeconds(1.25, 1.0 / 60);
    ASSERT_EQ(To(InitUrl).size(), 1u);
    // The renewal is under way: a call made now waits for it.
    EXPECT_FALSE(server->IsInitCallTaskCompleted());
    auto call = server->Call<orvani::GameServerEmptyResponse>("/events/log", nlohmann::json::object());
    EXPECT_TRUE(To(LogUrl).empty());
    ASSERT_TRUE(RunUntil([&] { return call.IsCompleted(); }, 2, 1.0 / 60));
    EXPECT_TRUE(call.Result().IsSuccessful());
    // Once on registration and once for the renewal.
    EXPECT_EQ(handled, 2);
}

TEST_F(GameServerTest, AServerAddressThatIsNotAbsoluteStartsNothing)
{
    // Made before Start, so it waits for a session that will not open; the failed start has to
    // complete it as Failed rather than leave it waiting.
    auto call = server->Call<orvani::GameServerEmptyResponse>("/events/log", nlohmann::json::object());
    Start("127.0.0.1:9");
    RunSeconds(30);
    EXPECT_TRUE(log.Contains("[OVSSDK][GameServer] Failed to initialize. Invalid server url \"127.0.0.1:9\""));
    EXPECT_TRUE(transport->Requests().empty());
    ASSERT_TRUE(call.IsCompleted());
    EXPECT_EQ(call.Result().StatusCode, StatusCode::Failed);
}

TEST_F(GameServerTest, EnvironmentOverridePreferenceSelectsTheServer)
{
    auto config = Config(Base);
    config.productionEnvironment = { "http://production.invalid", "production-key" };
    // The preference is read when the settings are asked for, so one config can change its
    // environment. 0 picks the production settings over the development ones; 7 matches no
    // environment, which leaves Init without an address.
    orvani::PreferencesEx::Store().SetInt(orvani::GameServerConfig::EnvironmentOverrideKey, 0);
    EXPECT_EQ(config.ServerUrl(), "http://production.invalid");
    orvani::PreferencesEx::Store().SetInt(orvani::GameServerConfig::EnvironmentOverrideKey, 7);
    EXPECT_FALSE(config.EnvironmentSettings());
    server->Init(config);
    EXPECT_TRUE(log.Contains("Invalid server url"));
    EXPECT_EQ(server->ComputeSignature("x"), "");
}

TEST_F(GameServerTest, SignatureIsHexHmacSha256WithTheEnvironmentKey)
{
    // The address fails the start, so no session opens, yet the key is there for signing.
    server->Init(Config("not a url", "key"));
    // A widely known HMAC-SHA256 test vector: 32 bytes written as 64 lower-case hex digits.
    EXPECT_EQ(server->ComputeSignature("The quick brown fox jumps over the lazy dog"),
        "f7bc83f430538424b13298e6aa6fb143ef4d59a14946175997479dbc2d1a3cd8");
}

} // namespace
