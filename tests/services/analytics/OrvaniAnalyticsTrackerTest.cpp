/*
 * Follows analytics records from logging, through memory and the queue file, to the upload
 * requests and their removal. A scripted transport answers the server calls, and time moves only
 * through the frames a test runs, so each wait can be checked from both sides. Ordinary records
 * live both in Events and in the file, while warning records live in memory only; many of the
 * expected counts differ by one for that reason. Tests script the transport, call StartWithServer,
 * log, run frames, and then compare Batches with FileCount.
 */
#include "AnalyticsFixture.h"

#include "platform/device/Paths.h"
#include "services/server/GameServer.h"
#include "support/ScriptedTransport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using orvani::OrvaniAnalyticsTracker;
using orvani::SDK;
using testsupport::ScriptedAnswer;
using TextMap = orvani::analytics::TextMap;

// These addresses must begin with the base URL that StartWithServer puts in the config, since the
// scripted answers are looked up by method and address.
constexpr const char* InstallInitUrl = "http://127.0.0.1:9/api/v4/install_init";
constexpr const char* InitUrl = "http://127.0.0.1:9/api/v4/init";
constexpr const char* LogUrl = "http://127.0.0.1:9/api/v4/events/log";

// The session reports each of its init attempts through analytics, so these records travel with the test's.
constexpr const char* InstallInitRecord = "Install_Init_Call_Completed";
// A first start calls install_init; a restart or a renewed session calls init and leaves this
// record instead.
constexpr const char* InitRecord = "Init_Call_Completed";

// The token given here is the one expected later in the body of an upload.
std::string InitAnswer()
{
    return nlohmann::json({ { "token", "tok" }, { "account", { { "public_id", "p-1" } } } }).dump();
}

// Sets up a server whose init calls succeed by default. Uploads have no default answer, so a test
// that expects batches to be accepted scripts LogUrl itself.
class OrvaniAnalyticsTrackerTest : public analyticstest::AnalyticsFixture {
protected:
    OrvaniAnalyticsTrackerTest()
    {
        transport->Answer(engine::WebMethod::Post, InstallInitUrl, ScriptedAnswer::Text(InitAnswer()));
        transport->Answer(engine::WebMethod::Post, InitUrl, ScriptedAnswer::Text(InitAnswer()));
    }

    // The server goes into its slot before analytics starts, and its Init, which leads to the
    // first init call, comes last.
    void StartWithServer()
    {
        SDK::GameServerSlot().Set(server);
        StartAnalytics();
        orvani::GameServerConfig config;
        config.appId = "lumvale-test";
        config.environment = orvani::GameServerConfig::ServerEnvironment::Development;
        config.developmentEnvironment = { "http://127.0.0.1:9", "test-key" };
        server->Init(config);
    }
    // Plays a new launch of the app: preferences are saved, the SDK state is reset and the queue
    // file is left in place. The transport is new as well, so Batches counts from zero again, and
    // it has no answer for LogUrl until the test adds one.
    void RestartWithServer()
    {
        transport = std::make_shared<testsupport::ScriptedTransport>(loop);
        transport->Answer(engine::WebMethod::Post, InitUrl, ScriptedAnswer::Text(InitAnswer()));
        server = std::make_shared<orvani::GameServer>(transport);
        orvani::PreferencesEx::Store().Save();
        SDK::Reset();
        engine::AndroidDevice::Instance().Reset();
        engine::CloudAnalyticsSdk::Instance().Reset();
        orvani::InstallAnalyticsModules();
        StartWithServer();
    }

    // Runs quarter-second frames, so 5.5 becomes 22 frames. A time that is not a multiple of 0.25
    // is rounded up to the next frame.
    void RunSeconds(double seconds)
    {
        for (double t = 0; t < seconds; t += 0.25)
            loop.RunFrames(1, 0.25);
    }
    void Log(const std::string& name) { Service().LogEvent(name, TextMap { { "k", "v" } }); }
    // "E<from>" up to but not including "E<to>".
    static std::vector<std::string> Numbered(int from, int to)
    {
        std::vector<std::string> names;
        for (int i = from; i < to; ++i)
            names.push_back("E" + std::to_string(i));
        return names;
    }
    // Counts the records still held in memory; those already uploaded and removed are not
    // included.
    static int Count(const std::string& name)
    {
        return static_cast<int>(std::ranges::count(Ovs().Events(), name, &orvani::Stat::Name));
    }

    // The names in each upload so far, in order.
    std::vector<std::vector<std::string>> Batches() const
    {
        // Rebuilds the batches from the request bodies. An upload is listed once it is sent,
        // whatever its answer, so a retry shows up as a further batch.
        std::vector<std::vector<std::string>> batches;
        for (const auto& request : transport->RequestsTo(engine::WebMethod::Post, LogUrl)) {
            std::vector<std::string> names;
            const auto body = nlohmann::json::parse(request.body);
            for (const auto& e : body.at("events"))
                names.push_back(e.at("name"));
            batches.push_back(std::move(names));
        }
        return batches;
    }
    // Needs an open queue, because the pointer is used without a check.
    static std::int64_t FileCount() { return Ovs().Queue()->ElementCount(); }
    static std::filesystem::path QueueFile() { return engine::Paths::DataDir() / "ovs_analytics_binary_queue"; }

    // The transport has to be declared before the server: members are built in this order, and the
    // server receives the transport.
    std::shared_ptr<testsupport::ScriptedTransport> transport = std::make_shared<testsupport::ScriptedTransport>(loop);
    std::shared_ptr<orvani::GameServer> server = std::make_shared<orvani::GameServer>(transport);
};

TEST_F(OrvaniAnalyticsTrackerTest, TheFirstBatchWaitsForTheInitCallAndTheBatchingDelay)
{
    transport->Answer(engine::WebMethod::Post, LogUrl, ScriptedAnswer::Text("{}"));
    StartWithServer();
    // Session_Start started the loop; everything logged in the next 15 s goes along.
    RunSeconds(10);
    Log("Level_Up");
    EXPECT_TRUE(Batches().empty());
    // This makes 15.5 s in all. Level_Up, logged at 10 s, does not restart the wait, or the batch
    // would not leave before 25 s.
    RunSeconds(5.5);
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0],
        (std::vector<std::string> {
            "BinaryQueueLoaded", "Session_Start", "SessionStart_1", InstallInitRecord, "Level_Up" }));
    const auto body = nlohmann::json::parse(transport->RequestsTo(engine::WebMethod::Post, LogUrl)[0].body);
    EXPECT_EQ(body.at("token"), "tok");
    EXPECT_EQ(body.at("wifi"), true);
    EXPECT_EQ(body.at("events")[0].at("id"), 0); // a warning record
    EXPECT_EQ(body.at("events")[1].at("id"), 1);
    EXPECT_EQ(body.at("events")[4].at("payload").at("k"), "v");
    EXPECT_TRUE(Ovs().Events().empty());
    EXPECT_EQ(FileCount(), 0);
    EXPECT_FALSE(Ovs().SendLoopIsActive());

    // After the start-up window a new record waits 2 s.
    RunSeconds(5);
    Log("Later");
    // At 1.5 s the record is still waiting; one second later the 2 s have passed and it has left.
    RunSeconds(1.5);
    EXPECT_EQ(Batches().size(), 1u);
    RunSeconds(1);
    EXPECT_EQ(Batches().size(), 2u);
}

TEST_F(OrvaniAnalyticsTrackerTest, NoBatchLeavesWhileTheInitCallHasNotSucceeded)
{
    // The fixture's server was built on a transport that answers install_init with success, so
    // both are replaced before the start.
    transport = std::make_shared<testsupport::ScriptedTransport>(loop);
    transport->Answer(engine::WebMethod::Post, InstallInitUrl, ScriptedAnswer::Text("{}", 500));
    transport->Answer(engine::WebMethod::Post, LogUrl, ScriptedAnswer::Text("{}"));
    server = std::make_shared<orvani::GameServer>(transport);
    StartWithServer();
    for (int i = 0; i < 30; ++i)
        Log("Waiting");
    // The fourth attempt falls due at 10 + 20 + 30 = 60 s and is not among the three counted
    // below.
    RunSeconds(60);
    // Attempts at 0, 10 and 30 s (waits of 10, 20, 30 s), each logged as a record of its own.
    constexpr int FailedInstallInits = 3;
    EXPECT_EQ(
        static_cast<int>(transport->RequestsTo(engine::WebMethod::Post, InstallInitUrl).size()), FailedInstallInits);
    EXPECT_EQ(Count(InstallInitRecord), FailedInstallInits);
    EXPECT_TRUE(Batches().empty());
    // 2 session records + 30 + the install-init records in the file; the load warning only in memory.
    EXPECT_EQ(FileCount(), 32 + FailedInstallInits);
    EXPECT_EQ(Ovs().Events().size(), 33u + FailedInstallInits);
}

TEST_F(OrvaniAnalyticsTrackerTest, ManyRecordsLeaveInBatchesOfFiftyEachRemovedAfterItsAnswer)
{
    // The answer takes four frames, which leaves time to look at the file while a batch is on its
    // way.
    transport->Answer(engine::WebMethod::Post, LogUrl, ScriptedAnswer::Text("{}").AfterFrames(4));
    StartWithServer();
    for (int i = 0; i < 117; ++i)
        Log("E" + std::to_string(i));
    // 2 session records + 117 + the load warning = 120 in memory, 119 in the file.
    EXPECT_EQ(FileCount(), 119);
    RunSeconds(15);
    ASSERT_EQ(Batches().size(), 1u);
    // The install-init answer came on the first frame, after the loop above.
    EXPECT_EQ(Count(InstallInitRecord), 1);
    // The first batch has been sent but not answered, so its records are still in the file: 119
    // plus the install-init record.
    EXPECT_EQ(FileCount(), 120);
    // Four very short frames bring the answer in with hardly any time passing.
    loop.RunFrames(4, 0.01);
    // Of the 50 records in the batch 49 were in the file, and 120 - 49 = 71.
    EXPECT_EQ(FileCount(), 71); // the warning record counted in the batch, not in the file
    RunSeconds(2);
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 3u);
    // Three start-up records and E0 to E46 make 50. The next batch has E47 to E96, and the last
    // holds the remaining 20 and the install-init record.
    auto first = std::vector<std::string> { "BinaryQueueLoaded", "Session_Start", "SessionStart_1" };
    const auto firstRecords = Numbered(0, 47);
    first.insert(first.end(), firstRecords.begin(), firstRecords.end());
    auto last = Numbered(97, 117);
    last.push_back(InstallInitRecord);
    EXPECT_EQ(batches[0], first);
    EXPECT_EQ(batches[1], Numbered(47, 97));
    EXPECT_EQ(batches[2], last);
    EXPECT_EQ(FileCount(), 0);
}

TEST_F(OrvaniAnalyticsTrackerTest, FailedUploadsRetryEveryThirtySecondsAndSurviveARestart)
{
    transport->Answer(engine::WebMethod::Post, LogUrl, ScriptedAnswer::Text("", 503));
    StartWithServer();
    Log("Kept");
    RunSeconds(16);
    EXPECT_EQ(Batches().size(), 1u);
    // The first try left at about 15 s and the retry is due 30 s later. At 43 s there is still one
    // request, at 46 s there are two.
    RunSeconds(27);
    EXPECT_EQ(Batches().size(), 1u);
    RunSeconds(3);
    EXPECT_EQ(Batches().size(), 2u);
    // A failed batch is sent again with the same records in the same order.
    EXPECT_EQ(Batches()[1], Batches()[0]);
    EXPECT_EQ(FileCount(), 4); // the 2 session records, "Kept" and the install-init record

    RestartWithServer();
    transport->Answer(engine::WebMethod::Post, LogUrl, ScriptedAnswer::Text("{}"));
    // Records loaded at start-up go at once (no batching delay), after the init call.
    RunSeconds(3);
    // The loaded records make the first batch; the session record and the init record of the new start follow.
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 2u);
    // The warning about loading is created after the stored records are read, so it stands behind
    // them.
    EXPECT_EQ(batches[0],
        (std::vector<std::string> {
            "Session_Start", "SessionStart_1", "Kept", InstallInitRecord, "BinaryQueueLoaded" }));
    EXPECT_EQ(batches[1], (std::vector<std::string> { "Session_Resume", InitRecord }));
    EXPECT_EQ(Ovs().Events().size(), 0u);
}

TEST_F(OrvaniAnalyticsTrackerTest, AClientErrorDropsTheBatchButATokenErrorRenewsTheSession)
{
    // The one-time answers are used in order: the first upload gets the 422, the retry gets the
    // 400, and later ones get the lasting success.
    transport->AnswerOnce(
        engine::WebMethod::Post, LogUrl, ScriptedAnswer::Text(R"({"code":2020,"message":"unknown token"})", 422));
    transport->AnswerOnce(
        engine::WebMethod::Post, LogUrl, ScriptedAnswer::Text(R"({"code":1000,"message":"bad"})", 400));
    transport->Answer(engine::WebMethod::Post, LogUrl, ScriptedAnswer::Text("{}"));
    StartWithServer();
    Log("Poisoned");
    RunSeconds(16);
    ASSERT_EQ(Batches().size(), 1u);
    RunSeconds(31);
    // The token error kept the batch and asked for a renewal of the session; the 400 then dropped it,
    // together with the record of the renewing init call.
    EXPECT_EQ(transport->RequestsTo(engine::WebMethod::Post, InitUrl).size(), 1u);
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 2u);
    auto kept = std::vector<std::string> { "BinaryQueueLoaded", "Session_Start", "SessionStart_1", "Poisoned",
        InstallInitRecord };
    EXPECT_EQ(batches[0], kept);
    kept.push_back(InitRecord);
    EXPECT_EQ(batches[1], kept);
    // The six events are the five of the first batch and the init record added by the renewal.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "refused a batch of 6 events; dropped"), 1);
    EXPECT_EQ(FileCount(), 0);
    // Dropping the batch does not stop later uploads: a new record leaves after the usual short
    // wait.
    Log("Next");
    RunSeconds(3);
    ASSERT_EQ(Batches().size(), 3u);
    EXPECT_EQ(Batches()[2], (std::vector<std::string> { "Next" }));
}

TEST_F(OrvaniAnalyticsTrackerTest, BannerImpressionsAndLoneWarningsStartNoLoop)
{
    transport->Answer(engine::WebMethod::Post, LogUrl, ScriptedAnswer::Text("{}"));
    StartWithServer();
    RunSeconds(16);
    ASSERT_EQ(Batches().size(), 1u);
    // A banner record is kept but does not start the send loop. It waits until Store_Open starts
    // it, and then leaves first because it was logged first.
    Log("Ad_Impression_Banner");
    RunSeconds(10);
    EXPECT_EQ(Batches().size(), 1u);
    EXPECT_FALSE(Ovs().SendLoopIsActive());
    Log("Store_Open");
    RunSeconds(3);
    ASSERT_EQ(Batches().size(), 2u);
    EXPECT_EQ(Batches()[1], (std::vector<std::string> { "Ad_Impression_Banner", "Store_Open" }));
}

TEST_F(OrvaniAnalyticsTrackerTest, ANamelessEventIsDroppedAndTheFileKeepsItsRecords)
{
    StartWithServer();
    Log("Before");
    const auto before = FileCount();
    Service().LogEvent(orvani::analytics::Event {});
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Event without a name dropped"), 1);
    EXPECT_EQ(FileCount(), before);
    ASSERT_TRUE(Ovs().Queue());
    Log("After");
    EXPECT_EQ(FileCount(), before + 1);
    // Consecutive numbers show that the nameless event did not use one up.
    EXPECT_EQ(Last("After")->Id, Last("Before")->Id + 1);
}

TEST_F(OrvaniAnalyticsTrackerTest, ARecordTooLargeForTheFileIsDroppedAndTheRestStillLeave)
{
    transport->Answer(engine::WebMethod::Post, LogUrl, ScriptedAnswer::Text("{}"));
    StartWithServer();
    Log("Before");
    // The text alone is as long as the largest queue area, so the record cannot fit once its other
    // fields are added.
    const auto huge = std::string(static_cast<std::size_t>(orvani::BinaryQueue::MaxBufferSize), 'x');
    Service().LogEvent("Huge", TextMap { { "k", huge } });
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "dropped"), 1);
    // The refused record is not kept in memory either. Otherwise the file and memory would no
    // longer line up when a sent batch is removed.
    EXPECT_FALSE(Last("Huge"));
    ASSERT_TRUE(Ovs().Queue());
    EXPECT_EQ(std::filesystem::file_size(QueueFile()), 102440u);
    Log("After");
    EXPECT_EQ(FileCount(), static_cast<std::int64_t>(Names().size()));

    RunSeconds(20);
    ASSERT_FALSE(Batches().empty());
    EXPECT_TRUE(Ovs().Events().empty());
    EXPECT_EQ(FileCount(), 0);
    ASSERT_TRUE(Ovs().Queue());
}

TEST_F(OrvaniAnalyticsTrackerTest, TimestampsAndNumbersSurviveRestarts)
{
    StartWithServer();
    const auto at = engine::DateTime::FromParts(2025, 12, 31, 23, 59, 59);
    Service().LogEvent("Dated", TextMap {}, at);
    const auto id = Last("Dated")->Id;
    RestartWithServer();
    // After the restart this record comes from the queue file, so the date given by the caller has
    // been through writing and reading.
    EXPECT_EQ(Last("Dated")->CreatedAt, "2025-12-31T23:59:59.0000000Z");
    Log("Fresh");
    // Numbering goes on above the stored records after a restart and does not begin again at 1.
    EXPECT_GT(Last("Fresh")->Id, id);
}

TEST_F(OrvaniAnalyticsTrackerTest, AnUnreadableFileIsKeptAsideAndReported)
{
    // The repeated 0x7f bytes form a header that BinaryQueue refuses. The stored version 8 matches
    // the current layout, so the tracker tries to load the file and does not simply delete it.
    std::ofstream(QueueFile(), std::ios::binary) << std::string(100, '\x7f');
    orvani::PreferencesEx::Store().SetInt(OrvaniAnalyticsTracker::BinaryQueueVersionPrefsKey, 8);
    StartWithServer();
    const auto* warning = Last("Analytics_LoadQueue_Exception");
    ASSERT_TRUE(warning);
    EXPECT_TRUE(warning->WarningEvent);
    EXPECT_EQ(PayloadText(*warning, "bq_version"), "8");
    EXPECT_TRUE(std::filesystem::exists(QueueFile().string() + ".corrupt"));
    ASSERT_TRUE(Ovs().Queue());
    // A fresh file takes the place of the one set aside, and the two session records are already
    // in it.
    EXPECT_EQ(std::filesystem::file_size(QueueFile()), 102440u);
    EXPECT_EQ(FileCount(), 2);
}

TEST_F(OrvaniAnalyticsTrackerTest, AFileOfAnOlderLayoutIsDeleted)
{
    {
        // This file is well formed and holds one record, so only the stored version 7 can be the
        // reason for deleting it. The block closes the queue before the tracker opens the same
        // file.
        orvani::BinaryQueue old(false, QueueFile());
        old.Initialize();
        old.Add(std::vector<std::uint8_t> { 1, 2, 3 });
    }
    orvani::PreferencesEx::Store().SetInt(OrvaniAnalyticsTracker::BinaryQueueVersionPrefsKey, 7);
    StartWithServer();
    EXPECT_EQ(PayloadText(*Last("BinaryQueueLoaded"), "count"), "0");
    EXPECT_EQ(orvani::PreferencesEx::Store().GetInt(OrvaniAnalyticsTracker::BinaryQueueVersionPrefsKey), 8);
    EXPECT_EQ(FileCount(), 2);
}

TEST_F(OrvaniAnalyticsTrackerTest, AStoredRecordWithTextThatIsNotUtf8IsDroppedAndTheRestLeave)
{
    {
        orvani::BinaryQueue stored(false, QueueFile());
        stored.Initialize();
        // The middle name contains 0xff and 0xfe, bytes that never occur in UTF-8. With a good
        // record on each side, the test shows that loading goes on after the bad one.
        for (const char* name : { "Kept_1", "Bad\xff\xfe", "Kept_2" }) {
            orvani::Stat stat;
            stat.Name = name;
            stat.CreatedAt = "2026-01-01T00:00:00.0000000Z";
            stat.AppVersion = "1.0";
            orvani::BinaryWriter writer;
            stat.Serialize(writer);
            stored.Add(writer.Bytes());
        }
    }
    orvani::PreferencesEx::Store().SetInt(OrvaniAnalyticsTracker::BinaryQueueVersionPrefsKey, 8);
    transport->Answer(engine::WebMethod::Post, LogUrl, ScriptedAnswer::Text("{}"));
    StartWithServer();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Unreadable record in the queue file dropped"), 1);
    EXPECT_EQ(Count("Kept_1"), 1);
    EXPECT_EQ(Count("Kept_2"), 1);
    // The file holds what memory holds, so removing sent batches removes the right records.
    std::int64_t stored = 0;
    for (const auto& stat : Ovs().Events())
        stored += stat.WarningEvent ? 0 : 1;
    // Removal from the file goes by count from the front. If the bad record had stayed there,
    // sending Kept_1 and Kept_2 would remove the wrong records.
    EXPECT_EQ(FileCount(), stored);

    RunSeconds(20);
    ASSERT_FALSE(Batches().empty());
    EXPECT_EQ(Batches()[0][0], "Kept_1");
    EXPECT_EQ(Batches()[0][1], "Kept_2");
    EXPECT_EQ(FileCount(), 0);
}

TEST_F(OrvaniAnalyticsTrackerTest, ABatchDropsOnlyTheRecordsTheJsonWriterCannotWrite)
{
    transport->Answer(engine::WebMethod::Post, LogUrl, ScriptedAnswer::Text("{}"));
    StartWithServer();
    Log("Good_1");
    // 0xc3 opens a two-byte character, but 0x28 cannot continue it. The name on the next line
    // holds an encoded surrogate, which UTF-8 does not allow either.
    Service().LogEvent("Bad_Payload", TextMap { { "k", "\xc3\x28" } });
    Service().LogEvent("Bad\xed\xa0\x80", TextMap {});
    Log("Good_2");

    RunSeconds(20);
    std::vector<std::string> sent;
    for (const auto& batch : Batches())
        sent.insert(sent.end(), batch.begin(), batch.end());
    EXPECT_EQ(std::ranges::count(sent, "Good_1"), 1);
    EXPECT_EQ(std::ranges::count(sent, "Good_2"), 1);
    EXPECT_EQ(std::ranges::count(sent, "Bad_Payload"), 0);
    // One error for each bad record, one with the fault in its payload and one in its name. Both
    // are also gone from memory and the file, so they cannot hold up later batches.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "not UTF-8"), 2);
    EXPECT_TRUE(Ovs().Events().empty());
    EXPECT_EQ(FileCount(), 0);
}

TEST_F(OrvaniAnalyticsTrackerTest, NewAttributionAsksTheSessionForANewInitCall)
{
    transport->Answer(engine::WebMethod::Post, LogUrl, ScriptedAnswer::Text("{}"));
    StartWithServer();
    // Long enough for the install-init call to finish, so a later request to InitUrl can only come
    // from the new attribution.
    RunSeconds(3);
    ASSERT_TRUE(server->IsInitCallTaskCompleted());
    EXPECT_EQ(engine::AttributionSdk::Instance().CustomerUserId(), server->ExternalId());

    engine::AttributionSdk::Instance().FireConversionDataSuccess(
        { { "media_source", "ads_net" }, { "campaign", "c1" } });
    RunSeconds(3);
    const auto inits = transport->RequestsTo(engine::WebMethod::Post, InitUrl);
    // The first start used install_init, so this single request is the one the attribution change
    // asked for.
    ASSERT_EQ(inits.size(), 1u);
    // The same attribution again changes nothing.
    engine::AttributionSdk::Instance().FireConversionDataSuccess(
        { { "media_source", "ads_net" }, { "campaign", "c1" } });
    RunSeconds(3);
    EXPECT_EQ(transport->RequestsTo(engine::WebMethod::Post, InitUrl).size(), 1u);
}

} // namespace
