/*
 * Tests the LiveOps client on a manual clock with scripted answers, so its waits and retries pass
 * in simulated time. A trigger goes into a queue file at once, waits there until the init call has
 * succeeded, and leaves in a batch to the campaigns address; an accepted or refused batch empties
 * the file, while a server error keeps it for another try. Answers must be scripted before Start,
 * because Init sends its first request right away. Queue and attributes are stored outside the
 * client, so destroying one client and starting another plays a restart.
 */
#include "services/liveops/LiveOps.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/Paths.h"
#include "platform/vendors/AndroidDevice.h"
#include "services/storage/PreferencesEx.h"
#include "support/LogCapture.h"
#include "support/ScriptedTransport.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

using orvani::liveops::LiveOps;
using testsupport::ScriptedAnswer;
namespace lonet = orvani::liveops::network;

constexpr const char* Base = "http://liveops.test";
const std::string InitUrl = std::string(Base) + "/api/v1/init";
const std::string CampaignsUrl = std::string(Base) + "/api/v1/campaigns";
const std::string CatalogUrl = std::string(Base) + "/api/v1/catalog";

// The normal price of 20.0 and the sale price of 12.99 differ, so a test can tell which of them
// CurrentPrice picks.
const char* CatalogAnswer = R"({"catalog": {"config_ref": "c1", "sections": {"shop": {"items": [
    {"product_id": "gems_1", "label": "Gems", "price_type": "in_game_currency", "price": {"value": 20.0},
     "sale_type": "price_cut", "sale": {"price": {"value": 12.99}, "more_value": 0, "multiplier": 1.0},
     "unknown_member": true}]}}}})";

class LiveOpsTest : public ::testing::Test {
protected:
    // The device is one object for the whole process, so changes made by an earlier test would
    // otherwise carry over.
    LiveOpsTest() { engine::AndroidDevice::Instance().Reset(); }

    std::unique_ptr<LiveOps> Start(const std::string& installId = "install-1")
    {
        auto client = std::make_unique<LiveOps>();
        // The HTTP client is given the address of the logger inside the LiveOps object. That
        // object is therefore created first and held by pointer, so its address stays the same
        // when it is returned.
        auto http = std::make_shared<lonet::EngineHttpClient>(Base, &client->Logger(), transport);
        client->Init(installId, http);
        return client;
    }

    // Advances in many small frames instead of one long one, so timers and answers counted in
    // frames come due in their proper order. At the default step, 0.2 seconds is four frames.
    void RunSeconds(double seconds, double dt = 0.05)
    {
        for (double t = 0; t < seconds; t += dt)
            loop.RunFrames(1, dt);
    }

    // Returns the raw text so tests can compare it whole. A missing file gives an empty string,
    // which differs from the "[]" of a queue that was written and is empty.
    std::string QueueFile() const
    {
        std::ifstream in(LiveOps::TriggerQueuePath());
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    static nlohmann::json Body(const engine::WebRequest& request) { return nlohmann::json::parse(request.body); }

    // The order of these members matters: the redirect needs the folder, the loop needs the clock
    // and the transport needs the loop. Clients are locals of the tests, so they are destroyed
    // before anything here.
    testsupport::TempDir data;
    engine::Paths::ScopedDataDir scopedData { data.Path() };
    testsupport::LogCapture log;
    engine::ManualClock clock;
    engine::FrameLoop loop { clock };
    engine::FrameLoop::ScopedCurrent currentLoop { loop };
    std::shared_ptr<testsupport::ScriptedTransport> transport = std::make_shared<testsupport::ScriptedTransport>(loop);
};

TEST_F(LiveOpsTest, QueueFileLivesBelowTheDataFolder)
{
    EXPECT_EQ(LiveOps::TriggerQueuePath(), data.Path() / "LiveOps" / "trigger_queue.json");
}

TEST_F(LiveOpsTest, TriggersWaitForTheInitCallAndGoOutInOneBatch)
{
    // The single-use answer is taken first and the standing one serves the retry, so init fails
    // once and succeeds about a second later.
    transport->AnswerOnce(engine::WebMethod::Post, InitUrl, ScriptedAnswer::NetworkError("offline"));
    transport->Answer(engine::WebMethod::Post, InitUrl, ScriptedAnswer::Text(CatalogAnswer));
    transport->Answer(engine::WebMethod::Post, CampaignsUrl, ScriptedAnswer::Text(R"({"catalog": null})"));
    auto client = Start();
    auto first = client->Trigger("app_install");
    client->Trigger("app_open", nlohmann::json { { "session", 1 } });
    client->Trigger("level_up", nlohmann::json { { "level", 3 } });
    // Still within the one-second wait after the failed init: nothing may be sent yet, but the
    // three triggers must already be on disk.
    RunSeconds(0.2);
    EXPECT_TRUE(transport->RequestsTo(engine::WebMethod::Post, CampaignsUrl).empty());
    EXPECT_EQ(nlohmann::json::parse(QueueFile()).size(), 3u);

    RunSeconds(1.5);
    const auto batches = transport->RequestsTo(engine::WebMethod::Post, CampaignsUrl);
    ASSERT_EQ(batches.size(), 1u);
    const auto body = Body(batches[0]);
    ASSERT_EQ(body["triggers"].size(), 3u);
    // A trigger made without arguments goes out with an empty object, not with null or a missing
    // member.
    EXPECT_EQ(
        body["triggers"][0], (nlohmann::json { { "key", "app_install" }, { "arguments", nlohmann::json::object() } }));
    EXPECT_EQ(body["triggers"][2]["arguments"]["level"], 3);
    EXPECT_EQ(body["install_id"], "install-1");
    EXPECT_EQ(body["platform"], "android");
    // The first init request left inside Start, before any trigger existed, and its body says null
    // rather than an empty list.
    EXPECT_TRUE(Body(transport->RequestsTo(engine::WebMethod::Post, InitUrl)[0])["triggers"].is_null());
    EXPECT_EQ(QueueFile(), "[]");
    // The handle returned by Trigger is finished by the batch that carried it, with true when the
    // server accepted.
    auto sent = first.Task();
    ASSERT_TRUE(sent.IsCompleted());
    EXPECT_TRUE(sent.Result());
    // The catalog came with the init answer; members the client does not declare are ignored.
    ASSERT_TRUE(client->Catalog());
    const auto& item = client->Catalog()->sections.at("shop").items.at(0);
    EXPECT_FLOAT_EQ(item.CurrentPrice().value, 12.99f);
    // The fraction is dropped, not rounded: 12.99 gives 12, where rounding would give 13.
    EXPECT_EQ(item.CurrentPrice().GameCurrency(), 12);
}

TEST_F(LiveOpsTest, TriggerQueueSurvivesARestart)
{
    transport->Answer(engine::WebMethod::Post, InitUrl, ScriptedAnswer::NetworkError("offline"));
    {
        auto client = Start();
        client->Trigger("app_install");
        RunSeconds(0.5);
    }
    // The JSON library keeps object keys sorted and writes no spaces by default, which is why the
    // text can be compared as it stands.
    EXPECT_EQ(QueueFile(), R"([{"arguments":{},"key":"app_install"}])");

    // From here on this answer must take the place of the offline one, or the second client would
    // never get past init.
    transport->Answer(engine::WebMethod::Post, InitUrl, ScriptedAnswer::Text(R"({"catalog": null})"));
    transport->Answer(engine::WebMethod::Post, CampaignsUrl, ScriptedAnswer::Text(R"({"catalog": null})"));
    transport->ClearRequests();
    auto client = Start();
    // Checked before any frame runs, so the stored queue has to be loaded during Start.
    EXPECT_EQ(client->QueuedTriggerCount(), 1u);
    RunSeconds(0.5);
    const auto batches = transport->RequestsTo(engine::WebMethod::Post, CampaignsUrl);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(Body(batches[0])["triggers"][0]["key"], "app_install");
    EXPECT_EQ(QueueFile(), "[]");
}

TEST_F(LiveOpsTest, UnreadableQueueFileIsKeptAsideNotOverwritten)
{
    const auto file = LiveOps::TriggerQueuePath();
    std::filesystem::create_directories(file.parent_path());
    // A JSON text that breaks off inside a string, as a write cut short would leave it.
    std::ofstream(file) << "[{\"key\": \"app_ins";
    transport->Answer(engine::WebMethod::Post, InitUrl, ScriptedAnswer::NetworkError("offline"));
    auto client = Start();
    EXPECT_EQ(client->QueuedTriggerCount(), 0u);
    // The damaged file is kept under an added suffix, which frees the normal name for the queue
    // written below.
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".corrupt"));
    client->Trigger("app_open");
    // Parsing succeeds only if the new trigger went into a fresh file and was not appended to the
    // damaged text.
    EXPECT_EQ(nlohmann::json::parse(QueueFile()).size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(engine::AtomicFile::TempPath(file)));
}

TEST_F(LiveOpsTest, RefusedBatchIsDroppedSoLaterTriggersStillGo)
{
    transport->Answer(engine::WebMethod::Post, InitUrl, ScriptedAnswer::Text(R"({"catalog": null})"));
    // Only the first batch meets the 400; the second, with the other trigger, gets the standing
    // answer.
    transport->AnswerOnce(engine::WebMethod::Post, CampaignsUrl, ScriptedAnswer::Text("{}", 400));
    transport->Answer(engine::WebMethod::Post, CampaignsUrl, ScriptedAnswer::Text(R"({"catalog": null})"));
    auto client = Start();
    auto refused = client->Trigger("bad_trigger");
    RunSeconds(0.3);
    ASSERT_TRUE(refused.IsCompleted());
    // The handle completes with false. A refused batch isn't sent again, since the same triggers
    // would be refused each time and hold up those behind them.
    EXPECT_FALSE(refused.Task().Result());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "refused 1 trigger(s) with HTTP 400"), 1);
    EXPECT_EQ(QueueFile(), "[]");

    auto later = client->Trigger("good_trigger");
    RunSeconds(0.3);
    ASSERT_TRUE(later.IsCompleted());
    EXPECT_TRUE(later.Task().Result());
}

TEST_F(LiveOpsTest, ServerErrorBatchIsRetriedWithTriggersAddedMeanwhile)
{
    transport->Answer(engine::WebMethod::Post, InitUrl, ScriptedAnswer::Text(R"({"catalog": null})"));
    transport->AnswerOnce(engine::WebMethod::Post, CampaignsUrl, ScriptedAnswer::Text("", 500));
    transport->Answer(engine::WebMethod::Post, CampaignsUrl, ScriptedAnswer::Text(R"({"catalog": null})"));
    auto client = Start();
    // Lets init finish first, so that "a" is sent on its own as soon as it is queued.
    RunSeconds(0.1);
    client->Trigger("a");
    RunSeconds(0.1);
    // Arrives while the failed batch waits for its retry, and must be in the file with "a" by
    // then.
    client->Trigger("b");
    RunSeconds(1.5);
    const auto batches = transport->RequestsTo(engine::WebMethod::Post, CampaignsUrl);
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(Body(batches[0])["triggers"].size(), 1u);
    // The retry is built from the queue as it stands now, so it carries both triggers. The server
    // therefore sees "a" in two requests.
    EXPECT_EQ(Body(batches[1])["triggers"].size(), 2u);
    EXPECT_EQ(QueueFile(), "[]");
}

TEST_F(LiveOpsTest, InitRetriesWithAWaitGrowingBySecond)
{
    // Zero frames of delay take the answer time out of the measurement, leaving only the client's
    // own wait between requests.
    for (int i = 0; i < 4; ++i)
        transport->AnswerOnce(engine::WebMethod::Post, InitUrl, ScriptedAnswer::Text("", 500).AfterFrames(0));
    transport->Answer(engine::WebMethod::Post, InitUrl, ScriptedAnswer::Text(R"({"catalog": null})").AfterFrames(0));
    std::vector<double> sentAt;
    auto client = Start();
    // Allows 400 frames, or 20 seconds; the four waits need 1 + 2 + 3 + 4 = 10.
    for (int frame = 0; frame < 20 * 20 && !client->IsInitialized(); ++frame) {
        const auto before = transport->RequestsTo(engine::WebMethod::Post, InitUrl).size();
        loop.RunFrames(1, 0.05);
        // The count can rise only within the frame just run, so the clock now shows when that
        // request was sent.
        if (transport->RequestsTo(engine::WebMethod::Post, InitUrl).size() > before)
            sentAt.push_back(clock.Time());
    }
    ASSERT_TRUE(client->IsInitialized());
    ASSERT_EQ(sentAt.size(), 4u);
    // The first attempt went out inside Init; the next ones 1, 2, 3 and 4 seconds after a failure.
    EXPECT_NEAR(sentAt[0], 1.0, 0.06);
    // The tolerance of 0.06 is a little over one frame of 0.05, because a wait that ends between
    // frames is noticed at the next one.
    EXPECT_NEAR(sentAt[1] - sentAt[0], 2.0, 0.06);
    EXPECT_NEAR(sentAt[2] - sentAt[1], 3.0, 0.06);
    EXPECT_NEAR(sentAt[3] - sentAt[2], 4.0, 0.06);
}

TEST_F(LiveOpsTest, CatalogWaitsForTheQueueAndASecondRequestIsNotMade)
{
    transport->Answer(engine::WebMethod::Post, InitUrl, ScriptedAnswer::Text(R"({"catalog": null})"));
    // Five frames are 0.25 seconds, so the batch is still unanswered at the check 0.15 seconds in.
    transport->Answer(
        engine::WebMethod::Post, CampaignsUrl, ScriptedAnswer::Text(R"({"catalog": null})").AfterFrames(5));
    transport->Answer(engine::WebMethod::Post, CatalogUrl, ScriptedAnswer::Text(CatalogAnswer));
    auto client = Start();
    int updates = 0;
    auto subscription = client->CatalogUpdated.Subscribe([&] { ++updates; });
    client->Trigger("app_open");
    auto first = client->LoadCatalog();
    auto second = client->LoadCatalog();
    RunSeconds(0.15);
    // The second call ends early without a request of its own, so its completion does not mean
    // that the catalog has arrived.
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_TRUE(transport->RequestsTo(engine::WebMethod::Post, CatalogUrl).empty());
    RunSeconds(0.5);
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(transport->RequestsTo(engine::WebMethod::Post, CatalogUrl).size(), 1u);
    // The catalog request follows the accepted batch.
    const auto& requests = transport->Requests();
    EXPECT_EQ(requests.back().url, CatalogUrl);
    // The position next to last proves the order: had the catalog been asked for first, the answer
    // could not reflect the queued triggers.
    EXPECT_EQ(requests[requests.size() - 2].url, CampaignsUrl);
    EXPECT_EQ(updates, 2);
    ASSERT_TRUE(client->Catalog());
    EXPECT_EQ(client->Catalog()->config_ref, "c1");
}

TEST_F(LiveOpsTest, AttributesAndUserIdAreStoredAndSentWithTheNextRequest)
{
    transport->Answer(engine::WebMethod::Post, InitUrl, ScriptedAnswer::Text(R"({"catalog": null})"));
    transport->Answer(engine::WebMethod::Post, CatalogUrl, ScriptedAnswer::Text(R"({"catalog": null})"));
    {
        auto client = Start();
        client->SetAttribute("level", 4);
        client->SetAttribute("spent", 2.5f);
        // Setting a key again replaces its value, so the stored map has one level with the value
        // 5.
        client->SetAttribute("level", 5);
        client->SetUserId(std::nullopt);
    }
    EXPECT_EQ(orvani::PreferencesEx::Store().GetString(LiveOps::AttributesKey), R"({"level":5,"spent":2.5})");
    // Setting no user id still writes the key, so its presence doesn't prove that an id is known.
    EXPECT_TRUE(orvani::PreferencesEx::Store().HasKey(LiveOps::UserIdKey));

    // Written straight to the store before Start, so the new client has to pick it up from there.
    orvani::PreferencesEx::Store().SetString(LiveOps::UserIdKey, "public-7");
    auto client = Start();
    auto catalog = client->LoadCatalog();
    RunSeconds(0.3);
    ASSERT_TRUE(catalog.IsCompleted());
    const auto body = Body(transport->RequestsTo(engine::WebMethod::Post, CatalogUrl).at(0));
    EXPECT_EQ(body["account_id"], "public-7");
    // The map stored as {"level":5,"spent":2.5} goes out in another shape: a list with one entry
    // for each key and its value nested under arguments.
    EXPECT_EQ(body["attributes"],
        nlohmann::json::parse(
            R"([{"key":"level","arguments":{"value":5}},{"key":"spent","arguments":{"value":2.5}}])"));
    EXPECT_TRUE(body["triggers"].is_null());
}

TEST_F(LiveOpsTest, UnparseableAttributesGiveAnEmptyMap)
{
    // Damaged text must not stop the client from starting; it counts as having no attributes.
    orvani::PreferencesEx::Store().SetString(LiveOps::AttributesKey, "{not json");
    transport->Answer(engine::WebMethod::Post, InitUrl, ScriptedAnswer::NetworkError("offline"));
    auto client = Start();
    EXPECT_TRUE(client->Attributes().empty());
}

// One server answer and how the client must read it. Status and success are separate: a 200 with
// an empty body is Completed but not successful.
struct AnswerCase {
    long code;
    std::string body;
    lonet::StatusCode status;
    bool successful;
};

TEST_F(LiveOpsTest, HttpClientReadsAnswersAsTheLiveOpsServerSendsThem)
{
    const std::vector<AnswerCase> cases = {
        { 201, R"({"catalog": null})", lonet::StatusCode::Completed, true },
        { 200, "", lonet::StatusCode::Completed, false },
        { 422, "{}", lonet::StatusCode::ServerError, false },
        { 503, "<html>", lonet::StatusCode::Completed, false },
        { 200, "not json", lonet::StatusCode::Failed, false },
    };
    orvani::liveops::EngineLiveOpsLogger logger(false);
    lonet::EngineHttpClient http(Base, &logger, transport);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        transport->AnswerOnce(engine::WebMethod::Post, InitUrl, ScriptedAnswer::Text(c.body, c.code));
        // Clears what earlier cases logged, so the line count below belongs to this answer alone.
        log.Clear();
        auto call = http.SendAsync<orvani::liveops::InitCallResponse, orvani::liveops::ErrorResponse>(
            "/api/v1/init", lonet::HttpMethod::POST, nlohmann::json::object());
        loop.RunFrames(2, 0.05);
        ASSERT_TRUE(call.IsCompleted());
        const auto response = call.Result();
        EXPECT_EQ(response.StatusCode, c.status);
        EXPECT_EQ(response.IsSuccessful(), c.successful);
        EXPECT_EQ(response.HttpStatusCode, c.code);
        // With the switch off only an exception may reach the log.
        EXPECT_EQ(log.Lines().size(), c.status == lonet::StatusCode::Failed ? 1u : 0u);
    }
}

} // namespace
