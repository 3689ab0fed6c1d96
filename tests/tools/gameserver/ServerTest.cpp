/*
 * Plays the game client against a real server on loopback, from installation through saves,
 * events, rewards and social login to shutdown. The fixture gives each test its own server and
 * client: Install opens a session, Call adds that session's token to a body, and Upload and
 * Download sign a save or check its signature. Later calls depend on the token of the latest
 * install, because a new one ends the session before it. Derived fixtures only change the options
 * the server starts with, for static content or a small save limit.
 */
#include "support/LoopbackGameServer.h"
#include "support/TempDir.h"

#include "gameserver/Crypto.h"
#include "gameserver/ErrorCodes.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Json = nlohmann::ordered_json;
using gameserver::ErrorCodes::AlreadyLinked;
using gameserver::ErrorCodes::InvalidSignature;
using gameserver::ErrorCodes::InvalidToken;
using gameserver::ErrorCodes::SaveNotFound;
using gameserver::ErrorCodes::TokenIsEmpty;

// A status of 0 means that no answer came, which no expected status matches.
struct Answer {
    int status = 0;
    Json body;
};

// One session of an install: the token proves it to the server, while the public id names the
// account and can stay the same across tokens.
struct Device {
    std::string token;
    std::string publicId;
};

class GameServerIntegrationTest : public ::testing::Test {
protected:
    // The client takes the port of a running server, so server_ has to be declared before client_;
    // members are built in the order of their declaration.
    explicit GameServerIntegrationTest(testsupport::LoopbackGameServer::Options options = {})
        : server_(std::move(options))
        , client_("127.0.0.1", server_.Port())
    { }

    Answer Post(const std::string& path, const Json& body)
    {
        // Only the admin paths get the admin headers, so the game endpoints are tested as an
        // ordinary client would reach them.
        const auto headers = path.starts_with("/admin") ? server_.AdminHeaders() : httplib::Headers {};
        auto result = client_.Post(path, headers, body.dump(), "application/json");
        if (!result)
            return {};
        // An empty body is read as "{}", so value() can be used on it. Text that is not JSON gives
        // a discarded value instead of an exception.
        return { result->status, Json::parse(result->body.empty() ? "{}" : result->body, nullptr, false) };
    }
    Answer Call(const std::string& endpoint, Json body) { return Post("/api/v4" + endpoint, body); }
    Answer Call(const std::string& endpoint, const Device& device, Json body = Json::object())
    {
        // Replaces a token that the body already has; a body signed for another token is therefore
        // sent with this device's one.
        body["token"] = device.token;
        return Call(endpoint, body);
    }

    Device Install(const std::string& installId)
    {
        const Answer answer = Call("/install_init",
            Json { { "app_id", "lumvale" }, { "install_id", installId }, { "external_id", "ext-" + installId } });
        // A failed install does not stop the test here, but the device then has an empty token and
        // its later calls fail as well.
        EXPECT_EQ(answer.status, 200);
        return { answer.body.value("token", ""), answer.body["account"].value("public_id", "") };
    }

    static Json Document(std::int64_t level, Json data)
    {
        // The experience follows the level, so Document(2, ...) has 20, and a test can tell from
        // either which upload was kept. The version and the time are sent as 0 because the server
        // sets its own.
        return Json { { "progress",
                          { { "version", 0 }, { "xp", 10 * level }, { "level", level }, { "balance", 100 },
                              { "hard_balance", 5 }, { "updated_at", 0 }, { "minimum_supported_version", "1.0.0" },
                              { "install_id", "install-a" } } },
            { "data", std::move(data) } };
    }

    // A "/save" body signed the way the client signs it.
    Json SaveBody(const Json& document, const std::string& token, const std::string& key)
    {
        // The signature covers the encoded save, the flag and the token in exactly this order. The
        // token is part of the signed text but not of the returned body; Call adds it.
        const std::string save = gameserver::Base64Encode(document.dump());
        return Json { { "save", save },
            { "signature", gameserver::HmacSha256Hex(key, "save=" + save + "&synchronize=false&token=" + token) },
            { "synchronize", false } };
    }
    Answer Upload(const Device& device, const Json& document)
    {
        // Signs with the device's token and the server's key, the pair that "/save" expects.
        return Call("/save", device, SaveBody(document, device.token, server_.SignatureKey()));
    }

    // The document of a "/load" answer after checking its signature.
    Json Download(const Device& device)
    {
        const Answer answer = Call("/load", device);
        EXPECT_EQ(answer.status, 200);
        const std::string save = answer.body.value("save", "");
        // The signed text of an answer has no "synchronize" part, unlike that of an upload.
        EXPECT_EQ(answer.body.value("signature", ""),
            gameserver::HmacSha256Hex(server_.SignatureKey(), "save=" + save + "&token=" + device.token));
        // If the decoding fails, the empty text parses to a discarded value, so the comparison in
        // the calling test fails instead of an exception ending it.
        return Json::parse(gameserver::Base64Decode(save).value_or(""), nullptr, false);
    }

    static void ExpectRefused(const Answer& answer, std::int64_t code)
    {
        // Refusals by the game's own rules share the status 422, so only the code tells them
        // apart; a missing code counts as 0.
        EXPECT_EQ(answer.status, 422);
        EXPECT_EQ(answer.body.value("code", std::int64_t { 0 }), code);
    }

    testsupport::LoopbackGameServer server_;
    httplib::Client client_;
};

TEST_F(GameServerIntegrationTest, InstallInitThenInitGivesATokenThatLaterCallsAccept)
{
    const Answer first = Call("/install_init", Json { { "install_id", "install-a" }, { "external_id", "ext-a" } });
    ASSERT_EQ(first.status, 200);
    const std::string token = first.body.value("token", "");
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(first.body["account"].value("public_id", "").size(), 36u);
    // A new account answers with a complete progress record of zeros, and not with a missing or
    // null one.
    EXPECT_EQ(first.body["progress"],
        Json::parse(
            R"({"version":0,"xp":0,"level":0,"balance":0,"hard_balance":0,"updated_at":0,"minimum_supported_version":"1.0.0","install_id":""})"));
    for (const char* section : { "settings", "asset_bundle_config", "data_regulations", "debug", "configs" })
        EXPECT_TRUE(first.body.contains(section)) << section;

    // The token and the public id of the answer make the session that the later calls use.
    const Device device { token, first.body["account"]["public_id"] };
    const Answer init = Call("/init", device);
    ASSERT_EQ(init.status, 200);
    EXPECT_EQ(init.body["account"]["public_id"], device.publicId);
    EXPECT_EQ(Call("/rewards/unconsumed", device).status, 200);
    EXPECT_EQ(Call("/events/log", device, Json { { "wifi", true }, { "events", Json::array() } }).status, 200);

    struct Case {
        const char* endpoint;
        Json token;
        std::int64_t code;
    };
    // Missing and empty tokens give one code, and unknown ones another. One extra character on a
    // valid token must fail too, so a match of its beginning is not enough.
    const Case refused[] = {
        { "/init", nullptr, TokenIsEmpty },
        { "/init", "", TokenIsEmpty },
        { "/init", "0123", InvalidToken },
        { "/init", token + "0", InvalidToken },
        { "/load", "0123", InvalidToken },
        { "/events/log", "", TokenIsEmpty },
        { "/rewards/consume", "0123", InvalidToken },
        { "/auth/handshake", "0123", InvalidToken },
        { "/merge/payments/catalog", "0123", InvalidToken },
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.endpoint);
        Json body = Json::object();
        // Null stands for a body without the key, which is not the same as a key with an empty
        // text.
        if (!c.token.is_null())
            body["token"] = c.token;
        ExpectRefused(Call(c.endpoint, body), c.code);
    }
}

TEST_F(GameServerIntegrationTest, AnotherInstallInitOfTheSameInstallKeepsTheAccountAndEndsTheOldSession)
{
    // Both calls name the same install: the account stays, the token changes, and the first token
    // stops working at once.
    const Device before = Install("install-a");
    const Device after = Install("install-a");
    EXPECT_EQ(after.publicId, before.publicId);
    EXPECT_NE(after.token, before.token);
    ExpectRefused(Call("/init", before), InvalidToken);
    EXPECT_EQ(Call("/init", after).status, 200);
    // Another install id leads to another account, so the public id above was not simply shared by
    // everyone.
    EXPECT_NE(Install("install-b").publicId, before.publicId);
}

TEST_F(GameServerIntegrationTest, SaveWhoseSignatureDoesNotMatchIsRefusedAndNothingIsKept)
{
    const Device device = Install("install-a");
    const Device other = Install("install-b");
    const Json document = Document(3, Json { { "board", { { "cells", Json::array({ 1, 2 }) } } } });
    // The changed bodies below start from this valid one or are signed in the same way with one
    // input exchanged, so each fails for a single reason.
    const Json good = SaveBody(document, device.token, server_.SignatureKey());

    Json tamperedSave = good;
    // Keeps the signature of level 3 over a document of level 99.
    tamperedSave["save"] = gameserver::Base64Encode(Document(99, document["data"]).dump());
    Json otherKey = SaveBody(document, device.token, "another-key");
    // Signed for the other device's token; Call puts this device's token into the body, so the two
    // no longer agree.
    Json otherToken = SaveBody(document, other.token, server_.SignatureKey());
    Json flippedFlag = good;
    // The signed text says false, so the flag cannot be changed without breaking the signature.
    flippedFlag["synchronize"] = true;
    Json upperCase = good;
    // The signature is compared as text in lower case: the same hex digits in capitals are
    // refused.
    for (char& c : upperCase["signature"].get_ref<std::string&>())
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // A missing signature gives the same code as a wrong one.
    Json missing = good;
    missing.erase("signature");

    for (const Json* body : { &tamperedSave, &otherKey, &otherToken, &flippedFlag, &upperCase, &missing })
        ExpectRefused(Call("/save", device, *body), InvalidSignature);
    // Six refused uploads later the account still has no save at all.
    ExpectRefused(Call("/load", device), SaveNotFound);

    // The unchanged body is accepted, so the refusals came from the changes and not from the
    // setup.
    EXPECT_EQ(Call("/save", device, good).status, 200);
}

TEST_F(GameServerIntegrationTest, LoadReturnsEveryUploadedKeyOfEachAccountWithTheLastProgressRecord)
{
    const Device a = Install("install-a");
    const Device b = Install("install-b");

    const Answer firstA = Upload(a, Document(1, Json { { "board", 1 }, { "inventory", Json::array({ 3 }) } }));
    ASSERT_EQ(firstA.status, 200);
    // The server counts the versions itself, from 1, although the uploaded record says 0.
    EXPECT_EQ(firstA.body["progress"]["version"], 1);
    // "shop" stands before "board" here, so that the order of the merged save below can only come
    // from what was stored first.
    const Json secondDocument
        = Document(2, Json { { "shop", { { "coins", 7 } } }, { "board", { { "cells", Json::array() } } } });
    const Answer secondA = Upload(a, secondDocument);
    ASSERT_EQ(secondA.status, 200);
    // The other account uses the key "board" too, which would show a mix-up of the two saves.
    ASSERT_EQ(Upload(b, Document(5, Json { { "board", 5 } })).status, 200);

    const Json progress = secondA.body["progress"];
    EXPECT_EQ(progress["version"], 2);
    // The upload sent 0, so a time this late was set by the server.
    EXPECT_GT(progress["updated_at"].get<std::int64_t>(), 1700000000);
    EXPECT_EQ(progress["level"], 2);
    EXPECT_EQ(progress["xp"], 20);
    EXPECT_EQ(progress["install_id"], "install-a");
    // Read one by one because the order of the keys is part of what is promised, not only their
    // values.
    std::vector<std::string> order;
    for (const auto& [name, value] : progress.items())
        order.push_back(name);
    EXPECT_EQ(order,
        (std::vector<std::string> { "version", "xp", "level", "balance", "hard_balance", "updated_at",
            "minimum_supported_version", "install_id" }));

    // The record that "/save" answered with, the one inside the signed save and the one from
    // "/init" have to be the same.
    const Json loadedA = Download(a);
    EXPECT_EQ(loadedA["progress"], progress);
    // Each upload carries only its changed keys: the second replaces "board", adds "shop" and
    // leaves "inventory" as the first stored it. Stored keys keep their place, new ones follow.
    EXPECT_EQ(loadedA["data"].dump(), R"({"board":{"cells":[]},"inventory":[3],"shop":{"coins":7}})");
    // Nothing of the first account's three keys appears here.
    EXPECT_EQ(Download(b)["data"], Json({ { "board", 5 } }));
    EXPECT_EQ(Call("/init", a).body["progress"], progress);
}

TEST_F(GameServerIntegrationTest, SaveThatIsNotADocumentIsRefused)
{
    const Device device = Install("install-a");
    // Four ways to fail: no JSON, JSON that is not an object, a level of the wrong type, and a
    // document without "data".
    for (const std::string& text : { std::string("not json"), std::string("[1,2]"),
             std::string(R"({"progress":{"level":"high"},"data":{}})"), std::string(R"({"progress":{}})") }) {
        // The signature is correct for each text, so the refusal has to come from the document
        // itself.
        const std::string save = gameserver::Base64Encode(text);
        const Json body { { "save", save },
            { "signature",
                gameserver::HmacSha256Hex(
                    server_.SignatureKey(), "save=" + save + "&synchronize=false&token=" + device.token) } };
        ExpectRefused(Call("/save", device, body), gameserver::ErrorCodes::InvalidSave);
    }
}

TEST_F(GameServerIntegrationTest, ForcedAnswersReplaceTheNextAnswersOfOneEndpoint)
{
    const Device device = Install("install-a");

    // Without a count the forced answer is used once; the next call is served as usual.
    server_.Force("/init", gameserver::ForcedAnswer::Error(422, 3001, "update"));
    const Answer forced = Call("/init", device);
    ExpectRefused(forced, 3001);
    EXPECT_EQ(forced.body["message"], "update");
    EXPECT_EQ(Call("/init", device).status, 200);
    EXPECT_EQ(Call("/load", device).status, 422); // other endpoints untouched: no save yet

    // The last 0 keeps the answer in force until ClearForced, so all three calls below get it.
    server_.Force("/install_init", gameserver::ForcedAnswer::Error(500, 0, {}, 0));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Call("/install_init", Json { { "install_id", "install-b" } }).status, 500);
    server_.ClearForced();
    EXPECT_EQ(Call("/install_init", Json { { "install_id", "install-b" } }).status, 200);

    // A delay changes only the time: the answer that follows is the ordinary one.
    server_.Force("/init", gameserver::ForcedAnswer::Delay(300));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Call("/init", device).status, 200);
    // Only the lower bound is checked, as a busy machine may take longer but cannot be quicker
    // than the delay.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));

    // The same control over HTTP, for a server in another process.
    EXPECT_EQ(Post("/admin/force", Json { { "endpoint", "/init" }, { "code", 3002 }, { "times", 2 } }).status, 200);
    // "times" is 2, so two calls are refused and the third goes through.
    ExpectRefused(Call("/init", device), 3002);
    ExpectRefused(Call("/init", device), 3002);
    EXPECT_EQ(Call("/init", device).status, 200);
    // An unknown endpoint is refused, so a misspelt name cannot pass for a forced answer that is
    // waiting.
    EXPECT_EQ(Post("/admin/force", Json { { "endpoint", "/nothing" } }).status, 400);
}

TEST_F(GameServerIntegrationTest, EventsLogStoresTheBatchInOrder)
{
    const Device device = Install("install-a");
    // The ids run from 1 to 0, against the order of the batch, so sorting by id would be noticed.
    // One record has a null "game_type" and the other none, and both must come back that way.
    const Json events = Json::parse(R"([
        {"id":1,"name":"Level_Up","game_type":null,"payload":{"level":"2"},"created_at":"2026-12-26T10:00:00.0000000Z","session_id":1},
        {"id":0,"name":"BinaryQueueLoaded","payload":{"count":"1"},"created_at":"2026-12-26T10:00:01.0000000Z","session_id":0}
    ])");
    ASSERT_EQ(Call("/events/log", device, Json { { "wifi", true }, { "events", events } }).status, 200);
    // "events" has to be an array, and its elements objects; a number inside it refuses the
    // request.
    EXPECT_EQ(Call("/events/log", device, Json { { "wifi", false }, { "events", Json::object() } }).status, 400);
    EXPECT_EQ(Call("/events/log", device, Json { { "events", Json::array({ 1 }) } }).status, 400);

    const auto stored = server_.Events();
    // Exactly two, so the refused batches left nothing behind. The assertion also guards the
    // indexes below.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].record, events[0]);
    EXPECT_EQ(stored[1].record, events[1]);
    EXPECT_TRUE(stored[0].wifi);
    EXPECT_EQ(stored[0].accountId, stored[1].accountId);
}

TEST_F(GameServerIntegrationTest, ConsumedRewardsLeaveTheUnconsumedList)
{
    const Device device = Install("install-a");
    const Device other = Install("install-b");
    // The "id" inside the reward belongs to its content; consuming goes by the id that GrantReward
    // returns, so two equal rewards stay distinct.
    const Json reward = Json::parse(R"({"id":1,"reward_type":"coins","quantity":50})");
    const std::int64_t first = server_.GrantReward(device.publicId, reward, Json { { "source", "support" } });
    const std::int64_t second = server_.GrantReward(device.publicId, reward);

    const Answer listed = Call("/rewards/unconsumed", device);
    ASSERT_EQ(listed.body["items"].size(), 2u);
    EXPECT_EQ(listed.body["items"][0]["user_reward_id"], first);
    EXPECT_EQ(listed.body["items"][0]["reward"], reward);
    EXPECT_EQ(listed.body["items"][0]["metadata"]["source"], "support");

    // Another account cannot consume them; unknown ids are ignored, as a repeated report may carry them.
    EXPECT_EQ(Call("/rewards/consume", other, Json { { "user_reward_ids", { first, second } } }).status, 200);
    // The other account's call was answered with 200 yet took nothing.
    EXPECT_EQ(Call("/rewards/unconsumed", device).body["items"].size(), 2u);
    // 999 was not granted here; it is passed over and does not keep the valid id beside it from
    // being consumed.
    EXPECT_EQ(Call("/rewards/consume", device, Json { { "user_reward_ids", { first, 999 } } }).status, 200);
    const Answer after = Call("/rewards/unconsumed", device);
    ASSERT_EQ(after.body["items"].size(), 1u);
    EXPECT_EQ(after.body["items"][0]["user_reward_id"], second);
    // A text in place of the list is a malformed request, unlike an unknown id inside a proper
    // list.
    EXPECT_EQ(Call("/rewards/consume", device, Json { { "user_reward_ids", "1" } }).status, 400);
}

TEST_F(GameServerIntegrationTest, SocialLoginLinksAccountsAndLogoutReturnsToTheDevicesOwnSave)
{
    // Both devices log in with the same provider and access token, so they stand for one social
    // user.
    const Json login { { "provider", "facebook" }, { "access_token", "fb-user-1" } };
    const Device first = Install("install-a");
    ASSERT_EQ(Upload(first, Document(8, Json { { "board", "first" } })).status, 200);
    // The handshake only asks what a login would meet: "root" is true while no account is linked
    // to this user. The login after it makes the link.
    const Answer fresh = Call("/auth/handshake", first, login);
    ASSERT_EQ(fresh.status, 200);
    EXPECT_EQ(fresh.body["root"], true);
    ASSERT_EQ(Call("/auth/login", first, login).status, 200);
    // The account is linked now, so asking again from the same device is refused.
    ExpectRefused(Call("/auth/handshake", first, login), AlreadyLinked);

    // A second device meets the linked account's save, takes it, then logs out again.
    const Device second = Install("install-b");
    ASSERT_EQ(Upload(second, Document(1, Json { { "board", "second" } })).status, 200);
    // Here "root" is false, and the answer carries the linked account's progress, level 8, so the
    // player can choose before logging in.
    const Answer conflict = Call("/auth/handshake", second, login);
    EXPECT_EQ(conflict.body["root"], false);
    EXPECT_EQ(conflict.body["progress"]["level"], 8);
    ASSERT_EQ(Call("/auth/login", second, login).status, 200);
    // The device keeps its token, but it now stands for the first device's account, as the save
    // and the public id show.
    EXPECT_EQ(Download(second)["data"]["board"], "first");
    EXPECT_EQ(Call("/init", second).body["account"]["public_id"], first.publicId);
    ASSERT_EQ(Call("/auth/logout", second, Json { { "provider", "facebook" } }).status, 200);
    // The second device's own save was set aside by the login and not overwritten.
    EXPECT_EQ(Download(second)["data"]["board"], "second");

    // The first device unlinks its own account and keeps its save.
    ExpectRefused(Call("/auth/logout", first, Json { { "provider", "apple" } }), gameserver::ErrorCodes::NotLinked);
    ASSERT_EQ(Call("/auth/logout", first, Json { { "provider", "facebook" } }).status, 200);
    // "root" is true again, so the logout from the owning account removed the link itself.
    EXPECT_EQ(Call("/auth/handshake", first, login).body["root"], true);
    // A provider the server does not know has another code than a known one that is not linked.
    ExpectRefused(Call("/auth/handshake", first, Json { { "provider", "myspace" }, { "access_token", "x" } }),
        gameserver::ErrorCodes::UnknownProvider);
}

// Holds the folder in a base class, because a member of the fixture would be built only after its
// bases, and so after the server.
struct StaticFiles {
    StaticFiles() { folder.Write("configs/world.json", R"({"world_id":3})"); }
    testsupport::TempDir folder;
};

// StaticFiles comes first so that its folder exists before the server starts.
TEST(GameServerStopIntegrationTest, StopEndsAHeldAnswerAndAnIdleKeptAliveConnection)
{
    testsupport::LoopbackGameServer server;
    // After its answer this connection stays open with no request on it, which is the first of the
    // two things Stop must not wait for.
    httplib::Client idle("127.0.0.1", server.Port());
    idle.set_keep_alive(true);
    // Only the arrival of an answer matters; the body has no token, so it is a refusal.
    ASSERT_TRUE(idle.Post("/api/v4/init", "{}", "application/json"));

    server.Force("/init", gameserver::ForcedAnswer::Delay(60000));
    std::thread waiting([&] {
        httplib::Client held("127.0.0.1", server.Port());
        held.Post("/api/v4/init", "{}", "application/json");
    });
    // Gives the other thread time to get its request to the server, where the delay holds it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const auto start = std::chrono::steady_clock::now();
    server.Server().Stop();
    // The delay has almost 60 s left, so finishing within one second means that it was cut short.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // The join returns because the held client's request has ended; what it received is not
    // checked.
    waiting.join();
}

class GameServerContentIntegrationTest : private StaticFiles, public GameServerIntegrationTest {
protected:
    GameServerContentIntegrationTest()
        : GameServerIntegrationTest(Options(folder.Path()))
    { }

    static testsupport::LoopbackGameServer::Options Options(const std::filesystem::path& staticDir)
    {
        testsupport::LoopbackGameServer::Options options;
        options.staticDir = staticDir;
        // One config address is a path on this server and the other a full address, since the
        // answer treats them differently. The catalogs are keyed by the world's id as text.
        options.content = Json::parse(R"({
            "settings": {"world": {"id": 3}},
            "data_regulations": {"gdpr": true},
            "configs": {"world": {"url": "/configs/world.json"}, "cdn": {"url": "https://cdn.example/x.json"}},
            "catalogs": {"3": {"coins_catalog": [], "items_randomization_timer": 3600}}
        })");
        return options;
    }
};

TEST_F(GameServerContentIntegrationTest, InitAnswerCarriesTheConfiguredSectionsAndFilesAreServed)
{
    const Device device = Install("install-a");
    const Answer init = Call("/init", device);
    EXPECT_EQ(init.body["settings"]["world"]["id"], 3);
    EXPECT_EQ(init.body["data_regulations"]["gdpr"], true);
    EXPECT_EQ(init.body["configs"]["cdn"]["url"], "https://cdn.example/x.json");
    // The path was given without a host; the answer puts the server's own address before it, while
    // the full address above came back unchanged.
    const std::string url = init.body["configs"]["world"]["url"];
    ASSERT_EQ(url, server_.BaseUrl() + "/configs/world.json");

    auto file = client_.Get("/configs/world.json");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, 200);
    EXPECT_EQ(file->body, R"({"world_id":3})");
    // A missing file under the same folder gives 404, so not just any path there is answered.
    EXPECT_EQ(client_.Get("/configs/missing.json")->status, 404);

    // The number 3 selects the catalog stored under "3".
    const Answer catalog = Call("/merge/payments/catalog", device, Json { { "world_id", 3 } });
    ASSERT_EQ(catalog.status, 200);
    EXPECT_EQ(catalog.body["items_randomization_timer"], 3600);
    ExpectRefused(
        Call("/merge/payments/catalog", device, Json { { "world_id", 4 } }), gameserver::ErrorCodes::UnknownWorld);
    // The id has to be a number: the text "3" is a malformed request, although the catalog's key
    // is spelt that way.
    EXPECT_EQ(Call("/merge/payments/catalog", device, Json { { "world_id", "3" } }).status, 400);
}

TEST_F(GameServerContentIntegrationTest, AStaticFilesForcedAnswerRefusesOrHoldsItsDownloadUntilCleared)
{
    server_.Force("/configs/world.json", gameserver::ForcedAnswer::Error(503, 0, "busy"));
    // A static file takes a forced answer by its own path, and uses it up after one download like
    // an endpoint.
    EXPECT_EQ(client_.Get("/configs/world.json")->status, 503);
    EXPECT_EQ(client_.Get("/configs/world.json")->status, 200);

    server_.Force("/configs/world.json", gameserver::ForcedAnswer::Delay(60000));
    // 0 means still waiting and -1 that no answer came. It is written by the other thread while
    // this one reads it, hence atomic.
    std::atomic<int> status { 0 };
    std::thread held([&] {
        httplib::Client client("127.0.0.1", server_.Port());
        const auto answer = client.Get("/configs/world.json");
        status = answer ? answer->status : -1;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Still unanswered after 200 ms, so the delay really holds the download.
    EXPECT_EQ(status, 0);
    const auto start = std::chrono::steady_clock::now();
    // Clearing also releases a download that is already held, and not only the ones to come.
    server_.ClearForced();
    held.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    // Once released, the download gets the file itself and not an error.
    EXPECT_EQ(status, 200);
}

} // namespace

class GameServerSaveLimitIntegrationTest : public GameServerIntegrationTest {
protected:
    // Small enough for a test to reach with two values of half this size.
    static constexpr std::size_t MaxSaveBytes = 1000;

    GameServerSaveLimitIntegrationTest()
        : GameServerIntegrationTest(Options())
    { }

    static testsupport::LoopbackGameServer::Options Options()
    {
        testsupport::LoopbackGameServer::Options options;
        options.maxSaveBytes = MaxSaveBytes;
        return options;
    }
};

TEST_F(GameServerSaveLimitIntegrationTest, AnUploadThatWouldGrowTheSaveOverTheLimitIsRefusedWhole)
{
    const Device device = Install("install-a");
    // 500 characters: one such value fits with its key, while two of them and their keys pass
    // 1000.
    const std::string half(MaxSaveBytes / 2, 'x');
    ASSERT_EQ(Upload(device, Document(1, Json { { "board", half } })).status, 200);

    // Each upload is under the limit; the second would make the stored save larger than it.
    const Answer grown = Upload(device, Document(2, Json { { "shop", half }, { "inventory", 1 } }));
    // The new keys would be added to the stored "board", so the limit is applied to the merged
    // save and not to the upload.
    EXPECT_EQ(grown.status, 413);
    EXPECT_EQ(grown.body.value("code", std::int64_t { 0 }), gameserver::ErrorCodes::SaveTooLarge);
    const Json kept = Download(device);
    // Neither the progress record nor the small "inventory" key was taken: an upload is stored
    // whole or not at all.
    EXPECT_EQ(kept["progress"]["version"], 1);
    EXPECT_EQ(kept["progress"]["level"], 1);
    EXPECT_EQ(kept["data"], Json({ { "board", half } }));

    // Replacing a key with one of the same size does not grow the save.
    const Answer replaced = Upload(device, Document(3, Json { { "board", std::string(half.size(), 'y') } }));
    ASSERT_EQ(replaced.status, 200);
    // The version is 2 and not 3, so the refused upload did not use up a number.
    EXPECT_EQ(replaced.body["progress"]["version"], 2);
    // The admin route that holds a save keeps to the same limit: another 500 characters beside
    // "board" would pass it.
    EXPECT_EQ(Post("/admin/hold_save", Json { { "public_id", device.publicId }, { "data", { { "shop", half } } } })
                  .body.value("code", std::int64_t { 0 }),
        gameserver::ErrorCodes::SaveTooLarge);
    // The server still serves a new account after the refusals.
    EXPECT_EQ(Call("/init", Install("install-b")).status, 200);
}
