/*
 * Drives a GameServer session through the curl transport against a loopback server, so that
 * tokens, signatures and refusals cross a real connection. The first test is one session in a
 * fixed order: install init, renewal, signed save, then a save whose signature no longer fits;
 * later steps use the account and token of the earlier ones. The second makes the install init
 * fail and follows the error code to the failure event and the force-update flag.
 */
#include "GameServerFixture.h"

#include "platform/net/CurlTransport.h"
#include "support/LoopbackGameServer.h"

#include "gameserver/Crypto.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

using orvani::GameServer;
using orvani::GameServerEmptyResponse;

struct SaveRequest {
    std::string save;
    bool synchronize = false;
    std::string signature;
};
// The token is not a member although the signed text ends with it; Call adds it to the body.
void to_json(nlohmann::json& j, const SaveRequest& r)
{
    j = { { "save", r.save }, { "synchronize", r.synchronize }, { "signature", r.signature } };
}

class GameServerIntegrationTest : public servertest::GameServerFixture {
protected:
    // Real time passes between frames so the loopback server can answer.
    bool RunRealUntil(const std::function<bool()>& condition) { return RunReal(condition, 10, 1.0 / 60); }

    // Declared first so that it is destroyed last, after the fixture has let go of the server and
    // the transport that talk to it.
    testsupport::LoopbackGameServer stand;
    std::shared_ptr<engine::CurlTransport> transport = std::make_shared<engine::CurlTransport>(loop);
    std::shared_ptr<GameServer> server = std::make_shared<GameServer>(transport);
};

TEST_F(GameServerIntegrationTest, InstallInitInitAndASignedSaveOverLoopback)
{
    server->Init(Config(stand.BaseUrl(), stand.SignatureKey()));
    ASSERT_TRUE(RunRealUntil([&] { return server->IsInitCallTaskCompleted(); }));
    // Taken by value, since it is compared with the renewed result further down.
    const auto first = server->InitCallTask().Result();
    ASSERT_TRUE(first.account);
    EXPECT_FALSE(first.token.empty());
    EXPECT_EQ(server->Token(), first.token);

    // A renewal is an init call with the stored token, answered for the same account.
    int completions = 0;
    // Subscribed after the install init has completed, so a count of 1 is the renewal's.
    auto subscription = server->InitCallCompleted.Subscribe([&](const auto&) { ++completions; });
    server->ForceReinit();
    ASSERT_TRUE(RunRealUntil([&] { return completions == 1; }));
    EXPECT_EQ(server->InitCallTask().Result().account->public_id, first.account->public_id);

    // A save signed with the environment key is kept; the same body with another document is refused.
    const auto save = gameserver::Base64Encode(R"({"progress":{"level":2},"data":{}})");
    // The signed text holds the Base64 form of the document, and its synchronize=false has to
    // agree with the flag in the record.
    SaveRequest request { save, false,
        server->ComputeSignature("save=" + save + "&synchronize=false&token=" + server->Token()) };
    auto saved = server->Call<nlohmann::json>("/save", request);
    ASSERT_TRUE(RunRealUntil([&] { return saved.IsCompleted(); }));
    EXPECT_TRUE(saved.Result().IsSuccessful());
    EXPECT_TRUE(stand.Save(first.account->public_id));

    // Only the document changes; the signature is still that of level 2, so the server answers 422
    // with code 4001.
    request.save = gameserver::Base64Encode(R"({"progress":{"level":99},"data":{}})");
    auto tampered = server->Call<nlohmann::json>("/save", request);
    ASSERT_TRUE(RunRealUntil([&] { return tampered.IsCompleted(); }));
    EXPECT_EQ(tampered.Result().HttpStatusCode, 422);
    ASSERT_TRUE(tampered.Result().ErrorData);
    EXPECT_EQ(tampered.Result().ErrorData->code, 4001);
}

TEST_F(GameServerIntegrationTest, ForcedUpdateRefusalGivesUp)
{
    stand.Force("/install_init", gameserver::ForcedAnswer::Error(422, orvani::ErrorCodes::UpdateRequired));
    std::int64_t failure = 0;
    auto subscription = server->InitCallFailed.Subscribe([&](std::int64_t code) { failure = code; });
    server->Init(Config(stand.BaseUrl(), stand.SignatureKey()));
    ASSERT_TRUE(RunRealUntil([&] { return failure != 0; }));
    EXPECT_EQ(failure, orvani::ErrorCodes::UpdateRequired);
    EXPECT_TRUE(server->ShowForceUpdatePopup());
}

} // namespace
