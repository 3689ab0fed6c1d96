/*
 * Runs CloudSave over real HTTP against a game server on the loopback interface, from upload
 * through full load to a conflict with another device. Each init answer is passed from the server
 * object to CloudSave by a subscription, which is how the module learns of the server's progress.
 * The tests wait with RunReal because the answers come over real sockets. What was stored is then
 * compared on both sides: local files and state here, the loopback server's copy there.
 */
#include "CloudSaveFixture.h"
#include "platform/device/FileWriter.h"

#include "platform/net/CurlTransport.h"
#include "support/LoopbackGameServer.h"

#include <httplib.h>

#include <fstream>
#include <sstream>

namespace {

using orvani::CloudSave;
using orvani::CloudSaveProgress;

// The file as stored, once the key writer has written what it holds.
std::string ReadFile(const std::filesystem::path& file)
{
    engine::FileWriter::Shared().Flush();
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class CloudSaveIntegrationTest : public cloudsavetest::CloudSaveFixture {
protected:
    CloudSaveIntegrationTest()
    {
        // This module is not in the facade's slot, so the test hands it every init answer.
        initHandler = server->InitCallCompleted.Subscribe(
            [this](const orvani::gameserver::InitCallResponse& response) { cloudSave.Init(response.progress); });
        // The subscription above has to be in place first, or the progress in the first init
        // answer would not reach cloudSave.
        server->Init(Config(loopback.BaseUrl(), loopback.SignatureKey()));
        // An EXPECT, since the ASSERT macros return from the function and can't be used in a
        // constructor.
        EXPECT_TRUE(RunReal([&] { return server->IsInitCallTaskCompleted(); }));
    }

    // Usable only after the init call has completed with an account, which the constructor waits
    // for.
    std::string PublicId() { return server->InitCallTask().Result().account->public_id; }

    // Declared first and so destroyed last: the server outlives the client objects that talk to
    // it. cloudSave holds a plain pointer to server and must come after it, and the subscription
    // goes before the cloudSave its handler calls.
    testsupport::LoopbackGameServer loopback;
    std::shared_ptr<engine::CurlTransport> transport = std::make_shared<engine::CurlTransport>(loop);
    std::shared_ptr<orvani::GameServer> server = std::make_shared<orvani::GameServer>(transport);
    CloudSave cloudSave { server.get() };
    engine::Subscription initHandler;
};

TEST_F(CloudSaveIntegrationTest, SaveGoesUpAndComesBackByteForByte)
{
    cloudSave.SaveProgress(7, 1200, 350, 12);
    // The accented letter and the check mark make the byte comparison cover text outside ASCII as
    // well.
    cloudSave.Save(
        "board", nlohmann::json { { "cells", { { { "id", "flower_3" }, { "x", 2 } } } }, { "note", "é ✓" } });
    cloudSave.Save("inventory", nlohmann::json::array({ 1, 2, 3 }));
    // Both files are read before the upload, to be the reference for the server's copy and for the
    // files after the load.
    const auto board = ReadFile(CloudSave::FilePathForKey("board"));
    const auto inventory = ReadFile(CloudSave::FilePathForKey("inventory"));

    auto upload = cloudSave.SaveToCloud();
    ASSERT_TRUE(RunReal([&] { return upload.IsCompleted(); }));
    upload.Result();
    EXPECT_EQ(cloudSave.StateOf("board"), CloudSave::KeyState::Clean);
    EXPECT_EQ(cloudSave.Progress().version, 1);
    const auto stored = loopback.Save(PublicId());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->data["board"].dump(), board);
    EXPECT_EQ(stored->progress["level"], 7);

    // Local changes made after the upload: one key altered and one the server has never seen. The
    // load must undo the first and remove the second.
    cloudSave.Save("board", nlohmann::json { { "cells", nlohmann::json::array() } });
    cloudSave.Save("extra", 1);
    auto load = cloudSave.LoadFullSaveFromServer();
    ASSERT_TRUE(RunReal([&] { return load.IsCompleted(); }));
    ASSERT_TRUE(load.Result());
    EXPECT_EQ(ReadFile(CloudSave::FilePathForKey("board")), board);
    EXPECT_EQ(ReadFile(CloudSave::FilePathForKey("inventory")), inventory);
    EXPECT_FALSE(cloudSave.HasKey("extra"));
    // Still 1, as after the upload: loading takes over the server's version and doesn't count it
    // up.
    EXPECT_EQ(cloudSave.Progress().version, 1);
    EXPECT_EQ(cloudSave.Progress().hardBalance, 12);
    // A loaded key is marked Dirty even though its content has just come from the server.
    EXPECT_EQ(cloudSave.StateOf("board"), CloudSave::KeyState::Dirty);
}

// Each upload carries only the keys changed since the last; the server keeps the others.
TEST_F(CloudSaveIntegrationTest, TwoUploadsThenAFullLoadBringBackEveryKey)
{
    cloudSave.Save("board", 1);
    cloudSave.Save("player_data", nlohmann::json { { "Coins", 50 } });
    cloudSave.Save("postcard_album", nlohmann::json { { "postcards", 1 } });
    // The first pass sends all three keys with board at 1; the second sends only board, now 2. The
    // write after the second pass changes nothing in the value.
    for (int upload = 0; upload < 2; ++upload) {
        auto sent = cloudSave.SaveToCloud();
        ASSERT_TRUE(RunReal([&] { return sent.IsCompleted(); }));
        sent.Result();
        cloudSave.Save("board", 2);
    }
    EXPECT_EQ(cloudSave.Progress().version, 2);

    auto load = cloudSave.LoadFullSaveFromServer();
    ASSERT_TRUE(RunReal([&] { return load.IsCompleted(); }));
    ASSERT_TRUE(load.Result());
    EXPECT_EQ(cloudSave.Load<int>("board", 0), 2);
    // This key went up only in the first upload, so finding it here shows that the second one
    // didn't replace the whole save on the server.
    EXPECT_EQ(cloudSave.Load<nlohmann::json>("player_data", {}), (nlohmann::json { { "Coins", 50 } }));
    EXPECT_EQ(cloudSave.Load<nlohmann::json>("postcard_album", {}), (nlohmann::json { { "postcards", 1 } }));
}

TEST_F(CloudSaveIntegrationTest, NewerSaveFromAnotherDeviceIsAConflictAtTheNextInit)
{
    cloudSave.Save("board", 1);
    auto upload = cloudSave.SaveToCloud();
    ASSERT_TRUE(RunReal([&] { return upload.IsCompleted(); }));

    // The admin route stores a save for the same account under another install id, which stands
    // for a second device playing on.
    httplib::Client admin("127.0.0.1", loopback.Port());
    const auto held = admin.Post("/admin/hold_save", loopback.AdminHeaders(),
        nlohmann::json {
            { "public_id", PublicId() }, { "data", { { "board", 99 } } }, { "progress", { { "level", 40 } } } }
            .dump(),
        "application/json");
    ASSERT_TRUE(held);
    ASSERT_EQ(held->status, 200);
    // The upload above made version 1, so the held save becomes 2, newer than what this device
    // knows.
    EXPECT_EQ(nlohmann::json::parse(held->body)["progress"]["version"], 2);

    std::vector<CloudSaveProgress> theirs;
    auto subscription = cloudSave.CloudSaveConflict.Subscribe(
        [&](const CloudSaveProgress&, const CloudSaveProgress& s) { theirs.push_back(s); });
    // Repeats the init call. Its answer carries the newer progress, which the fixture's
    // subscription hands to cloudSave.Init, where the conflict is raised.
    server->ForceReinit();
    ASSERT_TRUE(RunReal([&] { return !theirs.empty(); }));
    EXPECT_EQ(theirs[0].version, 2);
    EXPECT_EQ(theirs[0].installId, "another-device");
    EXPECT_EQ(theirs[0].level, 40);

    // The player takes the other device's save.
    cloudSave.Save("board", 5);
    auto pending = cloudSave.SaveToCloud();
    // Complete without a single frame: while the conflict is open, an upload ends at once and
    // sends nothing.
    EXPECT_TRUE(pending.IsCompleted());
    auto take = cloudSave.ResolveCloudSaveConflictUsingServerVersion();
    ASSERT_TRUE(RunReal([&] { return take.IsCompleted(); }));
    EXPECT_TRUE(take.Result());
    // The 99 from the other device replaces the local 5 that was written during the conflict.
    EXPECT_EQ(cloudSave.Load<int>("board", 0), 99);
    EXPECT_EQ(cloudSave.Progress().level, 40);
    EXPECT_EQ(loopback.Save(PublicId())->data["board"], 99) << "the local save never overwrote it";
}

} // namespace
