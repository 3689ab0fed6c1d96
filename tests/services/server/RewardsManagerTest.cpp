/*
 * Drives the rewards service through a scripted transport: a completed session init leads to a
 * fetch of the unconsumed list, its rewards are handed to subscribers, and ids given to
 * ConsumeRewards are stored and posted until the server accepts them. The fixture wires transport,
 * game server and manager together; its tests script the answers, call Start once and run frames
 * until a condition holds. Stored ids link one run to the next, so several tests compare the
 * preferences file with the requests sent.
 */
#include "services/server/RewardsManager.h"

#include "platform/device/AtomicFile.h"
#include "platform/device/Paths.h"
#include "platform/device/Preferences.h"
#include "platform/scene/SceneManager.h"
#include "platform/vendors/AndroidDevice.h"
#include "services/core/IDFAHelper.h"
#include "services/core/SDK.h"
#include "services/server/GameServer.h"
#include "services/storage/PreferencesEx.h"
#include "support/DevelopmentServerConfig.h"
#include "support/ProcessFixture.h"
#include "support/ScriptedTransport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

namespace {

using engine::WebMethod;
using orvani::RewardsManager;
using orvani::UserReward;
using testsupport::ScriptedAnswer;

// Answers are scripted by full URL, so these must begin with the same base address that Start
// passes to the server's Init.
constexpr const char* InstallInitUrl = "http://127.0.0.1:9/api/v4/install_init";
constexpr const char* InitUrl = "http://127.0.0.1:9/api/v4/init";
constexpr const char* UnconsumedUrl = "http://127.0.0.1:9/api/v4/rewards/unconsumed";
constexpr const char* ConsumeUrl = "http://127.0.0.1:9/api/v4/rewards/consume";

// Builds the body of an unconsumed answer. Entries differ only in their id, so Items({ 1, 2 })
// gives two equal rewards under ids 1 and 2, and an empty list gives an empty "items" array.
std::string Items(const std::vector<std::int64_t>& ids)
{
    nlohmann::json items = nlohmann::json::array();
    // nlohmann reads a brace list made up of pairs that start with a string as an object, and
    // other lists as an array. The extra braces around "content" therefore give an array holding
    // one object.
    for (auto id : ids)
        items.push_back({ { "user_reward_id", id }, { "status", 0 },
            { "reward",
                { { "id", 3 }, { "reward_type", "coins" }, { "quantity", 25 }, { "attributes", { { "tier", "gold" } } },
                    { "content", { { { "reward_type", "gems" }, { "quantity", 1 } } } },
                    { "operation", { { "type", "each" } } } } },
            { "metadata", { { "source", "support" }, { "count", 2 } } } });
    return nlohmann::json { { "items", items } }.dump();
}

// Frames of 250 ms, as the session's retries wait whole seconds.
class RewardsManagerTest : public testsupport::ProcessFixture {
protected:
    RewardsManagerTest()
        : ProcessFixture(0.25, 60)
    {
        // The device and the SDK are process-wide, so each test begins by resetting them. Both
        // init URLs get the same answer, so the session comes up whichever one is called.
        engine::AndroidDevice::Instance().Reset();
        orvani::IDFAHelper::Reset();
        const auto init = nlohmann::json { { "token", "tok" }, { "account", { { "public_id", "p-1" } } } }.dump();
        transport->Answer(WebMethod::Post, InstallInitUrl, ScriptedAnswer::Text(init));
        transport->Answer(WebMethod::Post, InitUrl, ScriptedAnswer::Text(init));
        orvani::SDK::GameServerSlot().Set(server);
    }
    // The body runs before the members are destroyed, so the reset happens while the server put in
    // the slot still exists.
    ~RewardsManagerTest() override { orvani::SDK::Reset(); }

    void Start()
    {
        // The order matters: the handler is subscribed before either Init, so no hand-over is
        // missed, and the manager is ready before the server's session begins.
        rewards = std::make_unique<RewardsManager>();
        received = std::make_unique<engine::Subscription>(
            rewards->RewardReceived.Subscribe([this](const UserReward& r) { handedOver.push_back(r.Id); }));
        rewards->Init();
        server->Init(testsupport::DevelopmentServerConfig("http://127.0.0.1:9", "test-key"));
    }

    std::vector<std::int64_t> Sent(std::size_t index) const
    {
        // The index counts consume requests from zero in sending order; at() throws when fewer
        // were sent.
        return nlohmann::json::parse(
            transport->RequestsTo(WebMethod::Post, ConsumeUrl).at(index).body)["user_reward_ids"]
            .get<std::vector<std::int64_t>>();
    }
    std::size_t ConsumeCalls() const { return transport->RequestsTo(WebMethod::Post, ConsumeUrl).size(); }
    std::string StoredIds() const
    {
        // Opens the default file anew instead of asking the shared store, so the result is what
        // reached the disk.
        return engine::Preferences(engine::Preferences::DefaultFile()).GetString(RewardsManager::UnreportedIdsPrefsKey);
    }

    engine::SceneManager scenes { loop };
    std::shared_ptr<testsupport::ScriptedTransport> transport = std::make_shared<testsupport::ScriptedTransport>(loop);
    std::shared_ptr<orvani::GameServer> server = std::make_shared<orvani::GameServer>(transport);
    std::unique_ptr<RewardsManager> rewards;
    // Declared after the manager and so destroyed before it.
    std::unique_ptr<engine::Subscription> received;
    std::vector<std::int64_t> handedOver;
};

TEST_F(RewardsManagerTest, ApplyingOneOfTwoReportsItAndHandsTheOtherOverAgain)
{
    transport->Answer(WebMethod::Post, UnconsumedUrl, ScriptedAnswer::Text(Items({ 1, 2 })));
    transport->Answer(WebMethod::Post, ConsumeUrl, ScriptedAnswer::Text("{}"));
    std::optional<UserReward> first;
    Start();
    // Subscribing after Start is early enough: no reward is delivered inside Start, and the id
    // saved below shows that this handler saw reward 1.
    auto keep = rewards->RewardReceived.Subscribe([&](const UserReward& r) {
        if (!first)
            first = r;
    });
    ASSERT_TRUE(RunUntil([&] { return handedOver.size() == 2; }));
    EXPECT_EQ(handedOver, (std::vector<std::int64_t> { 1, 2 }));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Reward.RewardType, "coins");
    EXPECT_EQ(first->Reward.Quantity, 25);
    ASSERT_EQ(first->Reward.Rewards.size(), 1u);
    EXPECT_EQ(first->Reward.Rewards[0].RewardType, "gems");
    // The "each" sent by Items must compare equal to TypeFixed.
    EXPECT_EQ(first->Reward.Operation->type, orvani::rewards::RewardOperation::TypeFixed);
    EXPECT_EQ(first->Reward.GetAttribute<std::string>("tier"), "gold");
    EXPECT_EQ(first->GetFromMetadata<int>("count"), 2);
    EXPECT_FALSE(first->GetFromMetadata<int>("source")) << "text does not convert to a number";
    EXPECT_FALSE(first->GetFromMetadata<int>("missing"));
    EXPECT_EQ(ConsumeCalls(), 0u) << "nothing is pending yet";

    rewards->ConsumeRewards(*first);
    // No frame has run since the call, so the id must have been written within ConsumeRewards
    // itself.
    EXPECT_EQ(StoredIds(), "[1]") << "saved to disk before the report goes out";
    ASSERT_TRUE(RunUntil([&] { return rewards->UnreportedIds().empty() && !rewards->ConsumeLoopActive(); }));
    EXPECT_EQ(Sent(0), (std::vector<std::int64_t> { 1 }));
    EXPECT_EQ(StoredIds(), "[]");

    handedOver.clear();
    // The list now lacks 1, as on a server that took the report. Id 2 was handed over before but
    // never consumed, so the new session must deliver it again.
    transport->Answer(WebMethod::Post, UnconsumedUrl, ScriptedAnswer::Text(Items({ 2 })));
    server->ForceReinit();
    ASSERT_TRUE(RunUntil([&] { return handedOver.size() == 1; }, 10));
    EXPECT_EQ(handedOver, (std::vector<std::int64_t> { 2 }));
}

#ifdef LUMVALE_TEST_HOOKS
// While saves fail, a grant may not be on disk: its report waits until writes go through again.
TEST_F(RewardsManagerTest, AReportWaitsWhileSavesFail)
{
    transport->Answer(WebMethod::Post, UnconsumedUrl, ScriptedAnswer::Text(Items({ 1 })));
    transport->Answer(WebMethod::Post, ConsumeUrl, ScriptedAnswer::Text("{}"));
    Start();
    ASSERT_TRUE(RunUntil([&] { return handedOver.size() == 1; }));
    const auto grant = engine::Paths::DataDir() / "grant.json";
    // Clears failures noted earlier, so the wait below stems from this test's own failing write.
    engine::AtomicFile::ForgetFailures();
    engine::AtomicFile::SetTestHooks({ .exitAfterStep = 0, .failWritesWith = ENOSPC });
    ASSERT_FALSE(engine::AtomicFile::Write(grant, "granted"));
    rewards->ConsumeRewards(std::vector<std::int64_t> { 1 });
    // At 250 ms a frame this is 160 frames, longer than the first two retry waits of 10 and 20
    // seconds together, so a report that was merely late would show up.
    RunSeconds(40);
    EXPECT_EQ(ConsumeCalls(), 0u);

    engine::AtomicFile::SetTestHooks({});
    ASSERT_TRUE(engine::AtomicFile::Write(grant, "granted"));
    ASSERT_TRUE(RunUntil([&] { return rewards->UnreportedIds().empty() && !rewards->ConsumeLoopActive(); }));
    // Index 0 holds the id because the attempts held back earlier sent no request at all.
    EXPECT_EQ(Sent(0), (std::vector<std::int64_t> { 1 }));
    EXPECT_EQ(StoredIds(), "[]");
}
#endif

// A number outside int's range, or with a fraction, must give no value rather than a cut one.
// 2147483648 is one above the largest int, and 18446744073709551615 would turn into -1 in a plain
// cast.
TEST(UserRewardTest, MetadataIntegersThatDoNotFitReadAsNone)
{
    orvani::UserReward reward;
    for (const char* text : { "1e30", "-1e30", "2147483648", "18446744073709551615", "1.5" }) {
        SCOPED_TRACE(text);
        reward.Metadata["n"] = nlohmann::json::parse(text);
        EXPECT_EQ(reward.GetFromMetadata<int>("n"), std::nullopt);
    }
    reward.Metadata["n"] = -2147483648LL;
    // Written as a subtraction because the literal 2147483648 does not fit an int.
    EXPECT_EQ(reward.GetFromMetadata<int>("n"), -2147483647 - 1);
}

TEST_F(RewardsManagerTest, PendingReportSurvivesARestartAndIsNotHandedOverTwice)
{
    // Id 7 plays a reward applied in an earlier run whose report never got through. It must be in
    // the file before Start, as the manager takes it up from there.
    orvani::PreferencesEx::SetObject(RewardsManager::UnreportedIdsPrefsKey, std::vector<std::int64_t> { 7 });
    orvani::PreferencesEx::Store().Save();
    transport->Answer(WebMethod::Post, UnconsumedUrl, ScriptedAnswer::Text(Items({ 7, 8 })));
    transport->Answer(WebMethod::Post, ConsumeUrl, ScriptedAnswer::Text("{}"));
    Start();
    ASSERT_TRUE(RunUntil([&] { return ConsumeCalls() == 1 && !rewards->ConsumeLoopActive(); }));
    // The server still lists 7, but it was already applied, so only 8 goes to subscribers while 7
    // is reported.
    EXPECT_EQ(handedOver, (std::vector<std::int64_t> { 8 }));
    EXPECT_EQ(Sent(0), (std::vector<std::int64_t> { 7 }));
    EXPECT_EQ(StoredIds(), "[]");
}

TEST_F(RewardsManagerTest, ConsumeIsRetriedWithGrowingWaitsCappedAtThreeMinutes)
{
    transport->Answer(WebMethod::Post, UnconsumedUrl, ScriptedAnswer::Text(Items({})));
    std::vector<double> sentAt;
    int failuresLeft = 19;
    transport->SetHandler([&](const engine::WebRequest& request) -> std::optional<ScriptedAnswer> {
        if (request.url != ConsumeUrl)
            return std::nullopt;
        sentAt.push_back(clock.RealtimeSinceStartup());
        // The counter drops before the parity test: the first call sees 18 and gets a network
        // error, the second sees 17 and gets a 500, and so on. The twentieth call succeeds.
        if (failuresLeft-- > 0)
            return failuresLeft % 2 ? ScriptedAnswer::Text("", 500) : ScriptedAnswer::NetworkError("offline");
        return ScriptedAnswer::Text("{}");
    });
    Start();
    ASSERT_TRUE(RunUntil([&] { return server->IsInitCallTaskCompleted(); }));
    EXPECT_EQ(ConsumeCalls(), 0u) << "an empty list starts no loop";
    EXPECT_TRUE(handedOver.empty());

    rewards->ConsumeRewards(std::vector<std::int64_t> { 4, 5 });
    ASSERT_TRUE(RunUntil([&] { return sentAt.size() == 3; }, 100));
    // The third request goes out 10 + 20 seconds after the first. Id 6 joins the running loop
    // there and must neither start a second loop nor restart the waits.
    rewards->ConsumeRewards(std::vector<std::int64_t> { 6 });
    // The nineteen waits add up to 1890 seconds: 10 to 170 make 1530, then 180 twice.
    ASSERT_TRUE(RunUntil([&] { return !rewards->ConsumeLoopActive(); }, 4000));

    ASSERT_EQ(sentAt.size(), 20u);
    // Wait 17 is 170 seconds, while 18 and 19 are both 180. The tolerance of 0.5 allows two
    // frames.
    for (std::size_t i = 1; i < sentAt.size(); ++i)
        EXPECT_NEAR(sentAt[i] - sentAt[i - 1], std::min(10.0 * static_cast<double>(i), 180.0), 0.5) << "wait " << i;
    EXPECT_EQ(Sent(0), (std::vector<std::int64_t> { 4, 5 }));
    EXPECT_EQ(Sent(19), (std::vector<std::int64_t> { 4, 5, 6 }));
    EXPECT_TRUE(rewards->UnreportedIds().empty());
    EXPECT_EQ(StoredIds(), "[]");
}

} // namespace
