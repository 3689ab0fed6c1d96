/*
 * Runs LumvaleServer against a scripted transport and checks the opening call, the soft update
 * offer in its answer, the analytics record of each attempt and a catalog call that waits for the
 * session. Answers are scripted first, then Start opens the session, and RunSecondsUntil turns the
 * loop until the awaited result is there.
 */
#include "NotificationTestSupport.h"

#include "platform/vendors/AndroidDevice.h"
#include "services/core/IDFAHelper.h"
#include "shell/LumvaleServer.h"
#include "shell/LumvaleServerHelper.h"
#include "support/ScriptedTransport.h"

#include <gtest/gtest.h>

namespace {

using testsupport::ScriptedAnswer;

// Both addresses begin with the development address that Start configures; if one changes, the
// other must follow, or requests no longer match the scripted answers.
constexpr const char* InstallInitUrl = "http://127.0.0.1:9/api/v4/install_init";
constexpr const char* CatalogUrl = "http://127.0.0.1:9/api/v4/merge/payments/catalog";

class LumvaleServerTest : public shelltest::NotificationFixture {
protected:
    LumvaleServerTest()
    {
        engine::AndroidDevice::Instance().Reset();
        orvani::IDFAHelper::Reset();
        // CatalogCall takes no server argument, so the server is put in the slot where the SDK
        // keeps the current one.
        orvani::SDK::GameServerSlot().Set(server);
    }
    void Start()
    {
        orvani::GameServerConfig config;
        config.appId = "lumvale-test";
        config.environment = orvani::GameServerConfig::ServerEnvironment::Development;
        config.developmentEnvironment = { "http://127.0.0.1:9", "test-key" };
        server->Init(config);
    }
    bool RunSecondsUntil(const std::function<bool()>& condition, double seconds = 120)
    {
        // Advances in steps of 0.25 s, at most 480 for the default 120 s. The condition is tested
        // before each step and once more after the last, so a result arriving in the final step
        // still counts.
        for (double t = 0; t < seconds; t += 0.25) {
            if (condition())
                return true;
            loop.RunFrames(1, 0.25);
        }
        return condition();
    }

    // Must stay declared before server, which is constructed with it.
    std::shared_ptr<testsupport::ScriptedTransport> transport = std::make_shared<testsupport::ScriptedTransport>(loop);
    std::shared_ptr<lumvale::LumvaleServer> server = std::make_shared<lumvale::LumvaleServer>(transport);
};

TEST_F(LumvaleServerTest, InitAnswerCarriesTheSoftUpdateOfferAndAttemptsAreReported)
{
    const auto refusal = nlohmann::json { { "code", 2020 }, { "message", "bad token" } }.dump();
    const auto answer = nlohmann::json { { "token", "tok-1" },
        { "soft_update",
            { { "enabled", true },
                { "rewards",
                    { { { "type", "coins" }, { "quantity", 50 } }, { { "type", "gems" }, { "quantity", 5 } } } } } } };
    // Answers are used in the order given: the first attempt is refused with 422, and the server's
    // own retry gets the token.
    transport->AnswerOnce(engine::WebMethod::Post, InstallInitUrl, ScriptedAnswer::Text(refusal, 422));
    transport->AnswerOnce(engine::WebMethod::Post, InstallInitUrl, ScriptedAnswer::Text(answer.dump()));
    transport->Answer(engine::WebMethod::Post, CatalogUrl, ScriptedAnswer::Text(R"({"coins_catalog":[1,2]})"));
    std::optional<lumvale::MergeInitCallResponse> completed;
    // Subscribed before Start so that the completion cannot be missed.
    auto subscription = server->InitCallCompleted.Subscribe(
        [&](const orvani::gameserver::InitCallResponse& r) { completed = lumvale::MergeInitCallResponse::From(r); });

    // Asked before the session is open, the catalog goes out once it is.
    auto catalog = lumvale::LumvaleServerHelper::CatalogCall();
    Start();
    ASSERT_TRUE(RunSecondsUntil([&] { return catalog.IsCompleted(); }));

    ASSERT_TRUE(completed && completed->SoftUpdateConfig);
    EXPECT_TRUE(completed->SoftUpdateConfig->Enabled);
    ASSERT_EQ(completed->SoftUpdateConfig->Rewards.size(), 2u);
    // The rewards print with quantity before type, although the answer was built the other way
    // round, because the JSON object sorts its keys.
    EXPECT_EQ(completed->ToString(),
        "SoftUpdateResponse.Enabled: True\n"
        "rewardConfig data: {\"quantity\":50,\"type\":\"coins\"}\n\n"
        "rewardConfig data: {\"quantity\":5,\"type\":\"gems\"}\n\n");
    EXPECT_TRUE(lumvale::MergeInitCallResponse::From(server->InitCallTask().Result()).SoftUpdateConfig);
    EXPECT_EQ(server->Token(), "tok-1");

    ASSERT_EQ(recorded.events.size(), 2u);
    const auto& refused = recorded.events[0];
    const auto& opened = recorded.events[1];
    EXPECT_EQ(refused.Name, "Install_Init_Call_Completed");
    // The code from the answer's body and the HTTP status are reported separately: 2020 here, 422
    // below.
    EXPECT_EQ(refused.Payload.value().at("error"), "2020");
    EXPECT_EQ(refused.Payload.value().at("http_code"), "422");
    EXPECT_EQ(opened.Payload.value().at("count"), "2");
    EXPECT_EQ(opened.Payload.value().at("http_code"), "200");
    // Checks just that a value is present, since the measured time is not pinned. The next two
    // lines check that the keys are absent altogether.
    EXPECT_TRUE(opened.Payload.value().at("time"));
    EXPECT_FALSE(opened.Payload.value().count("error"));
    EXPECT_FALSE(opened.Payload.value().count("time_from_startup"));

    ASSERT_TRUE(catalog.Result().IsSuccessful());
    EXPECT_EQ((*catalog.Result().Data)["coins_catalog"], nlohmann::json({ 1, 2 }));
    const auto requests = transport->RequestsTo(engine::WebMethod::Post, CatalogUrl);
    ASSERT_EQ(requests.size(), 1u);
    // The token in the body is the one the opening call returned, so the request cannot have been
    // built before that.
    EXPECT_EQ(nlohmann::json::parse(requests[0].body), nlohmann::json({ { "token", "tok-1" }, { "world_id", 1 } }));
    EXPECT_FALSE(log.Contains("tok-1"));
}

TEST_F(LumvaleServerTest, AnswerWithoutAnOfferHasNone)
{
    transport->Answer(engine::WebMethod::Post, InstallInitUrl, ScriptedAnswer::Text(R"({"token":"t"})"));
    Start();
    ASSERT_TRUE(RunSecondsUntil([&] { return server->IsInitCallTaskCompleted(); }));
    const auto response = lumvale::MergeInitCallResponse::From(server->InitCallTask().Result());
    // Without soft_update in the answer the optional stays empty, and the text form is then empty
    // too.
    EXPECT_FALSE(response.SoftUpdateConfig);
    EXPECT_EQ(response.ToString(), "");
}

} // namespace
