/*
 * Tests CloudSave against scripted answers, with time advanced frame by frame. A key moves from
 * Dirty through Sending to Clean as it is written, uploaded and acknowledged, and these states are
 * kept in the preferences beside the progress record, while each key's value has its own file. The
 * server's version and install id decide whether an init answer raises a conflict, which blocks
 * uploads until it is resolved. Most tests call Start first, because signed requests need the
 * token from the init call; those that look only at local state skip it.
 */
#include "CloudSaveFixture.h"
#include "platform/device/FileWriter.h"

#include "platform/device/AtomicFile.h"
#include "platform/device/Preferences.h"
#include "services/storage/PreferencesEx.h"
#include "support/ScriptedTransport.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

using orvani::CloudSave;
using orvani::CloudSaveProgress;
using KeyState = orvani::CloudSave::KeyState;
using engine::WebMethod;
using testsupport::ScriptedAnswer;

constexpr const char* Base = "http://127.0.0.1:9";
// The scripted transport picks its answer by method and full url, so these must equal Base plus
// the path the code requests.
constexpr const char* InstallInitUrl = "http://127.0.0.1:9/api/v4/install_init";
constexpr const char* SaveUrl = "http://127.0.0.1:9/api/v4/save";
constexpr const char* LoadUrl = "http://127.0.0.1:9/api/v4/load";
// Key signs both directions: the tests use it to check uploads and to sign the load answers they
// make up.
constexpr const char* Key = "test-key";
constexpr const char* Token = "tok-1";

// The xp of 999 is there to be ignored: an upload's answer may change the version and the time,
// nothing else in the local progress.
std::string SaveAnswer(std::int64_t version, std::int64_t updatedAt)
{
    return nlohmann::json {
        { "progress", { { "version", version }, { "updated_at", updatedAt }, { "xp", 999 } } }
    }.dump();
}

// The file as stored, once the key writer has written what it holds.
std::string ReadFile(const std::filesystem::path& file)
{
    engine::FileWriter::Shared().Flush();
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class CloudSaveTest : public cloudsavetest::CloudSaveFixture {
protected:
    CloudSaveTest()
    {
        // Scripted in the constructor so that Start finds it; the token it hands out is part of
        // every signature checked or made below.
        transport->Answer(WebMethod::Post, InstallInitUrl,
            ScriptedAnswer::Text(
                nlohmann::json { { "token", Token }, { "account", { { "public_id", "p-1" } } } }.dump()));
    }

    // Runs the init call to its end. A failed ASSERT leaves only this helper, not the calling
    // test.
    void Start()
    {
        server->Init(Config(Base, Key));
        ASSERT_TRUE(RunUntil([&] { return server->IsInitCallTaskCompleted(); }));
    }

    // The save document of a "/save" request, after checking its envelope and signature.
    nlohmann::ordered_json Uploaded(const engine::WebRequest& request)
    {
        const auto body = nlohmann::json::parse(request.body);
        EXPECT_EQ(body["token"], Token);
        EXPECT_EQ(body["synchronize"], false);
        const std::string save = body["save"];
        // The signed text joins the other fields by name, in alphabetical order: save,
        // synchronize, token. The save goes in as base64 text, not as the decoded document.
        EXPECT_EQ(body["signature"], cloudsavetest::HmacHex(Key, "save=" + save + "&synchronize=false&token=" + Token));
        // An ordered document keeps the keys as they were sent, so tests can compare whole dumps.
        return nlohmann::ordered_json::parse(cloudsavetest::UnB64(save));
    }

    std::vector<engine::WebRequest> Saves() const { return transport->RequestsTo(WebMethod::Post, SaveUrl); }

    // Writes the record straight into the preferences, where a CloudSave reads it on construction.
    // It must therefore run before the instance under test is made.
    void StoreLocalVersion(std::int64_t version)
    {
        CloudSaveProgress local;
        local.version = version;
        local.installId = server->InstallId();
        orvani::PreferencesEx::Store().SetString(CloudSave::ProgressPrefsKey, orvani::ToJsonText(local));
    }

    // Signs the answer correctly unless a signature is passed in, which lets a test send a wrong
    // one with an otherwise valid save. Unlike an upload, the signed text has no synchronize
    // field.
    std::string LoadAnswer(const nlohmann::ordered_json& document, std::optional<std::string> signature = {})
    {
        const std::string save = cloudsavetest::B64(document.dump());
        return nlohmann::json {
            { "save", save },
            { "signature", signature.value_or(cloudsavetest::HmacHex(Key, "save=" + save + "&token=" + Token)) }
        }.dump();
    }

    // The declaration order is needed: server is built on transport, and cloudSave keeps a plain
    // pointer to server.
    std::shared_ptr<testsupport::ScriptedTransport> transport = std::make_shared<testsupport::ScriptedTransport>(loop);
    std::shared_ptr<orvani::GameServer> server = std::make_shared<orvani::GameServer>(transport);
    CloudSave cloudSave { server.get() };
};

TEST_F(CloudSaveTest, KeyWrittenWhileSendingStaysDirtyAndTheRestTurnClean)
{
    Start();
    cloudSave.Save("board", nlohmann::json { { "cells", { 1, 2, 3 } } });
    cloudSave.Save("shop", nlohmann::json { { "offers", 2 } });
    // In the stored states 1 is Dirty and 0 is Clean.
    EXPECT_EQ(orvani::PreferencesEx::Store().GetString(CloudSave::KeysStatePrefsKey), R"({"board":1,"shop":1})");
    EXPECT_EQ(ReadFile(CloudSave::FilePathForKey("board")), R"({"cells":[1,2,3]})");

    // Ten frames of 50 ms hold the answer back for half a second, which leaves time to write a key
    // while the upload is under way.
    transport->AnswerOnce(WebMethod::Post, SaveUrl, ScriptedAnswer::Text(SaveAnswer(8, 1700000000)).AfterFrames(10));
    auto upload = cloudSave.SaveToCloud();
    ASSERT_TRUE(RunUntil([&] { return Saves().size() == 1; }));
    EXPECT_EQ(cloudSave.StateOf("board"), KeyState::Sending);
    EXPECT_EQ(cloudSave.StateOf("shop"), KeyState::Sending);
    EXPECT_TRUE(log.Contains("[OVSSDK][CloudSave] Saving to cloud. Keys: board,shop,"));

    // Puts board back from Sending to Dirty. The answer turns only keys still in Sending to Clean;
    // otherwise this newer value would count as uploaded and never be sent.
    cloudSave.Save("board", nlohmann::json { { "cells", { 9 } } });
    EXPECT_EQ(cloudSave.StateOf("board"), KeyState::Dirty);
    ASSERT_TRUE(RunUntil([&] { return upload.IsCompleted(); }));
    upload.Result();

    EXPECT_EQ(cloudSave.StateOf("board"), KeyState::Dirty);
    EXPECT_EQ(cloudSave.StateOf("shop"), KeyState::Clean);
    EXPECT_EQ(orvani::PreferencesEx::Store().GetString(CloudSave::KeysStatePrefsKey), R"({"board":1,"shop":0})");
    EXPECT_EQ(cloudSave.Progress().version, 8);
    EXPECT_EQ(cloudSave.Progress().updatedAt, 1700000000);
    EXPECT_EQ(cloudSave.Progress().xp, 0) << "only version and time come from the answer";

    const auto document = Uploaded(Saves()[0]);
    // The request carries the board as it was when sent, not the 9 written afterwards.
    EXPECT_EQ(document["data"].dump(), R"({"board":{"cells":[1,2,3]},"shop":{"offers":2}})");
    // The progress goes up with version 0, the one known before the upload; the 8 comes only with
    // the answer.
    EXPECT_EQ(document["progress"].dump(),
        orvani::ToJsonText(CloudSaveProgress { 0, 0, 0, 0, 0, 0, "1.0.0", server->InstallId() }));
    // The session token must not end up in the log, even with debug logs on.
    EXPECT_FALSE(log.Contains(Token));
}

TEST_F(CloudSaveTest, NothingDirtySendsNothing)
{
    Start();
    auto empty = cloudSave.SaveToCloud();
    // Complete without running a frame, since no request is made.
    ASSERT_TRUE(empty.IsCompleted());
    EXPECT_TRUE(log.Contains("Skipping save to cloud save there is no dirty keys to send"));

    cloudSave.Save("board", 1);
    transport->AnswerOnce(WebMethod::Post, SaveUrl, ScriptedAnswer::Text(SaveAnswer(1, 10)));
    auto first = cloudSave.SaveToCloud();
    ASSERT_TRUE(RunUntil([&] { return first.IsCompleted(); }));

    // Progress alone marks no key Dirty, so the next upload has nothing to send and the number of
    // requests stays at one.
    cloudSave.SaveProgress(5, 120, 300, 7);
    EXPECT_EQ(cloudSave.Progress().level, 5);
    EXPECT_EQ(cloudSave.Progress().hardBalance, 7);
    auto second = cloudSave.SaveToCloud();
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_EQ(Saves().size(), 1u);
}

TEST_F(CloudSaveTest, FailedUploadsAreRetriedAfterGrowingWaitsWithFreshFiles)
{
    Start();
    std::vector<double> sentAt;
    // Three kinds of failure before the success: a server error without a body, a refusal with an
    // error code, and a broken connection. Each must lead to a retry.
    std::vector<ScriptedAnswer> answers
        = { ScriptedAnswer::Text("", 500), ScriptedAnswer::Text(R"({"code":7,"message":"abc"})", 422),
              ScriptedAnswer::NetworkError("refused"), ScriptedAnswer::Text(SaveAnswer(3, 99)) };
    transport->SetHandler([&](const engine::WebRequest& request) -> std::optional<ScriptedAnswer> {
        // An empty result leaves other requests to the fixed answers.
        if (request.url != SaveUrl)
            return std::nullopt;
        sentAt.push_back(loop.GetClock().Time());
        auto answer = answers.front();
        answers.erase(answers.begin());
        // Answered without delay, so the gaps between the recorded times are the retry waits
        // themselves.
        return answer.AfterFrames(0);
    });
    cloudSave.Save("board", 1);
    auto upload = cloudSave.SaveToCloud();
    ASSERT_TRUE(RunUntil([&] { return sentAt.size() == 2; }));
    // Written after the second attempt has gone out and before the third, which is what the checks
    // on the sent documents rely on.
    cloudSave.Save("inventory", 2);
    ASSERT_TRUE(RunUntil([&] { return upload.IsCompleted(); }, 30, 0.01));

    ASSERT_EQ(sentAt.size(), 4u);
    // The wait grows by one second with each failure: 1, 2, then 3.
    EXPECT_NEAR(sentAt[1] - sentAt[0], 1.0, 0.05);
    EXPECT_NEAR(sentAt[2] - sentAt[1], 2.0, 0.05);
    EXPECT_NEAR(sentAt[3] - sentAt[2], 3.0, 0.05);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "[OVSSDK][CloudSave] /api/save failed."), 3);
    EXPECT_TRUE(log.Contains("[OVSSDK][CloudSave] /api/save failed. ErrorCode 7 \"abc\""));

    EXPECT_FALSE(Uploaded(Saves()[1])["data"].contains("inventory"));
    // The third attempt picks up inventory from disk although the key was never marked as Sending,
    // so its state stays Dirty and it will go up once more.
    EXPECT_EQ(Uploaded(Saves()[2])["data"]["inventory"], 2) << "each attempt rebuilds the document";
    EXPECT_EQ(cloudSave.StateOf("board"), KeyState::Clean);
    EXPECT_EQ(cloudSave.StateOf("inventory"), KeyState::Dirty) << "written after the upload marked its keys";
}

TEST_F(CloudSaveTest, ConflictAtTheInitCall)
{
    // localAfter is the version the local progress must have once the init answer has been
    // handled.
    struct Case {
        const char* name;
        std::int64_t local;
        std::int64_t server;
        bool sameInstall;
        bool conflict;
        std::int64_t localAfter;
    };
    // A conflict needs both a higher server version and a foreign install id. Local 4 against
    // server 6 is a conflict when the id is "other"; with this install's own id the local version
    // simply moves to 6.
    const Case cases[] = {
        { "equal versions", 5, 5, false, false, 5 },
        { "local newer", 5, 4, false, false, 5 },
        { "own upload whose answer was lost", 4, 6, true, false, 6 },
        { "another device saved", 4, 6, false, true, 4 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored before the instance is made, because the constructor is what reads it.
        StoreLocalVersion(c.local);
        CloudSave subject(server.get());
        std::vector<std::pair<CloudSaveProgress, CloudSaveProgress>> raised;
        auto subscription = subject.CloudSaveConflict.Subscribe(
            [&](const CloudSaveProgress& l, const CloudSaveProgress& s) { raised.emplace_back(l, s); });
        // Clears what construction logged, so that the quiet cases can demand an empty log after
        // Init.
        log.Clear();
        subject.Init(nlohmann::json {
            { "version", c.server }, { "install_id", c.sameInstall ? server->InstallId() : "other" } });
        EXPECT_EQ(subject.HasConflict(), c.conflict);
        EXPECT_EQ(subject.Progress().version, c.localAfter);
        ASSERT_EQ(raised.size(), c.conflict ? 1u : 0u);
        if (c.conflict) {
            // The numbers are fixed because just one case in the table conflicts, the one with
            // local 4 and server 6. The local progress comes first.
            EXPECT_EQ(raised[0].first.version, 4);
            EXPECT_EQ(raised[0].second.version, 6);
            EXPECT_EQ(raised[0].second.installId, "other");
            EXPECT_TRUE(log.Contains("[OVSSDK][CloudSave] Client-Server progress conflict"));
            // Gives the upload something to send, so it is the conflict that stops it and not a
            // lack of Dirty keys.
            subject.Save("board", 1);
            auto upload = subject.SaveToCloud();
            EXPECT_TRUE(upload.IsCompleted());
            EXPECT_TRUE(log.Contains("Skipping save to cloud because of unresolved conflict"));
        } else if (c.sameInstall) {
            EXPECT_TRUE(log.Contains("Self-conflict detected - progress local version was updated"));
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
    }
    // No case may have sent anything, neither the blocked upload nor the adjusted version.
    EXPECT_TRUE(Saves().empty());
}

TEST_F(CloudSaveTest, ConflictFlaggedWhileRetryingStopsTheUpload)
{
    Start();
    // A lasting failure keeps the upload in its retry loop until something else ends it.
    transport->Answer(WebMethod::Post, SaveUrl, ScriptedAnswer::Text("", 500));
    cloudSave.Save("board", 1);
    auto upload = cloudSave.SaveToCloud();
    ASSERT_TRUE(RunUntil([&] { return Saves().size() == 1; }));
    // A renewed init call reveals a newer save from another device during the retry wait.
    cloudSave.Init(nlohmann::json { { "version", 9 }, { "install_id", "other" } });
    ASSERT_TRUE(RunUntil([&] { return upload.IsCompleted(); }, 10));
    // The retry that was due after the wait never went out: the conflict is checked again before
    // each new attempt.
    EXPECT_EQ(Saves().size(), 1u);
    EXPECT_TRUE(log.Contains("Upload stopped: a conflict with the server's save was found"));

    // Keeping the local save sends every key under the server's version.
    cloudSave.Save("shop", 2);
    cloudSave.ResolveCloudSaveConflictUsingClientVersion();
    EXPECT_FALSE(cloudSave.HasConflict());
    // The local version is raised from 0 to the server's 9. The next upload is therefore sent on
    // top of that save, and its answer moves the version to 10.
    EXPECT_EQ(cloudSave.Progress().version, 9);
    transport->Answer(WebMethod::Post, SaveUrl, ScriptedAnswer::Text(SaveAnswer(10, 1)));
    auto resent = cloudSave.SaveToCloud();
    ASSERT_TRUE(RunUntil([&] { return resent.IsCompleted(); }));
    const auto document = Uploaded(Saves().back());
    EXPECT_EQ(document["progress"]["version"], 9);
    // Both keys go up: board, whose first upload failed, and shop, written during the conflict.
    EXPECT_EQ(document["data"].size(), 2u);
    EXPECT_EQ(cloudSave.Progress().version, 10);
}

TEST_F(CloudSaveTest, FullLoadReplacesEveryKeyAndLeavesThemDirty)
{
    Start();
    // Missing from the loaded document below, so the load has to remove both its file and its
    // state.
    cloudSave.Save("shop", 1);
    cloudSave.Save("board", 1);
    bool loadedEvent = false;
    auto subscription = cloudSave.CloudSaveLoadedFromServer.Subscribe([&] { loadedEvent = true; });
    cloudSave.Init(nlohmann::json { { "version", 4 }, { "install_id", "other" } });
    ASSERT_TRUE(cloudSave.HasConflict());

    // The ordered type matters twice: the stored states follow the order of "data", and the
    // progress is compared as text, field by field.
    nlohmann::ordered_json document
        = { { "progress",
                { { "version", 4 }, { "xp", 50 }, { "level", 3 }, { "balance", 10 }, { "hard_balance", 2 },
                    { "updated_at", 77 }, { "minimum_supported_version", "1.2.0" }, { "install_id", "other" } } },
              { "data", { { "player_data", { { "level", 3 } } }, { "board", { { "cells", { 4 } } } } } } };
    transport->AnswerOnce(WebMethod::Post, LoadUrl, ScriptedAnswer::Text(LoadAnswer(document)));
    // Choosing the server's save runs the full load; its success is what clears the conflict.
    auto load = cloudSave.ResolveCloudSaveConflictUsingServerVersion();
    ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }));
    EXPECT_TRUE(load.Result());

    EXPECT_TRUE(loadedEvent);
    EXPECT_FALSE(cloudSave.HasConflict());
    EXPECT_FALSE(std::filesystem::exists(CloudSave::FilePathForKey("shop")));
    EXPECT_FALSE(cloudSave.HasKey("shop"));
    EXPECT_EQ(ReadFile(CloudSave::FilePathForKey("board")), R"({"cells":[4]})");
    EXPECT_EQ(cloudSave.Load<nlohmann::json>("player_data", {}), (nlohmann::json { { "level", 3 } }));
    // player_data now comes before board, as in the document and not as saved earlier. The states
    // were rebuilt from the load, with every key Dirty.
    EXPECT_EQ(orvani::PreferencesEx::Store().GetString(CloudSave::KeysStatePrefsKey), R"({"player_data":1,"board":1})");
    EXPECT_EQ(orvani::ToJsonText(cloudSave.Progress()), document["progress"].dump());
    // A key that the load removed reads as the caller's default.
    EXPECT_EQ(cloudSave.Load<int>("shop", -1), -1);
}

TEST_F(CloudSaveTest, LoadWithABadSignatureChangesNothing)
{
    Start();
    cloudSave.Save("shop", 1);
    // The checks below look at the folder directly, so the file of shop has to be on disk before
    // the loads begin.
    engine::FileWriter::Shared().Flush();
    cloudSave.Init(nlohmann::json { { "version", 4 }, { "install_id", "other" } });
    // The state to compare with after each refused answer. Nothing of it may change, the open
    // conflict included.
    const auto progressBefore = cloudSave.Progress();
    const auto statesBefore = orvani::PreferencesEx::Store().GetString(CloudSave::KeysStatePrefsKey);
    nlohmann::ordered_json document
        = { { "progress", { { "version", 4 } } }, { "data", { { "board", { { "cells", { 4 } } } } } } };

    const std::string tampered = [&] {
        auto answer = nlohmann::json::parse(LoadAnswer(document));
        std::string signature = answer["signature"];
        // Swaps the first hex digit for a different valid one, so the signature keeps its form and
        // length and fails only on its value.
        signature[0] = signature[0] == 'a' ? 'b' : 'a';
        return signature;
    }();
    const std::vector<std::pair<const char*, std::string>> answers = {
        { "tampered signature", LoadAnswer(document, tampered) },
        { "signed with another key", LoadAnswer(document, cloudsavetest::HmacHex("other-key", "x")) },
        { "no signature", nlohmann::json { { "save", cloudsavetest::B64(document.dump()) } }.dump() },
    };
    for (const auto& [name, answer] : answers) {
        SCOPED_TRACE(name);
        transport->AnswerOnce(WebMethod::Post, LoadUrl, ScriptedAnswer::Text(answer));
        auto load = cloudSave.LoadFullSaveFromServer();
        // A refused signature completes the load with false instead of faulting it.
        ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }));
        EXPECT_FALSE(load.Result());
        EXPECT_TRUE(cloudSave.HasConflict());
        EXPECT_EQ(cloudSave.Progress(), progressBefore);
        EXPECT_EQ(orvani::PreferencesEx::Store().GetString(CloudSave::KeysStatePrefsKey), statesBefore);
        EXPECT_TRUE(std::filesystem::exists(CloudSave::FilePathForKey("shop")));
        // board exists only in the refused document, so its file would show that the data was used
        // before the signature was checked.
        EXPECT_FALSE(std::filesystem::exists(CloudSave::FilePathForKey("board")));
    }
    // A server that declines the load is handled the same way: the result is false, not a fault.
    transport->AnswerOnce(WebMethod::Post, LoadUrl, ScriptedAnswer::Text(R"({"code":4004,"message":"none"})", 422));
    auto refused = cloudSave.LoadFullSaveFromServer();
    ASSERT_TRUE(RunUntil([&] { return refused.IsCompleted(); }));
    EXPECT_FALSE(refused.Result());
}

TEST_F(CloudSaveTest, LoadedKeysThatAreNotPlainFileNamesAreRefused)
{
    Start();
    // Seven names that must be refused, then one good one. "a..b" is among the refused although it
    // has no separator, while single dots and dashes, as in "good_key-1.v2", are allowed.
    nlohmann::ordered_json document = { { "progress", { { "version", 2 } } },
        { "data",
            { { "../escape", 1 }, { "..", 1 }, { "sub/inner", 1 }, { "/abs", 1 }, { "back\\slash", 1 }, { "", 1 },
                { "a..b", 1 }, { "good_key-1.v2", { { "ok", true } } } } } };
    transport->AnswerOnce(WebMethod::Post, LoadUrl, ScriptedAnswer::Text(LoadAnswer(document)));
    auto load = cloudSave.LoadFullSaveFromServer();
    ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }));
    // Refused names are left out one by one; they don't fail the load as a whole.
    EXPECT_TRUE(load.Result());

    EXPECT_EQ(log.Count(engine::LogLevel::Error, "is not a plain file name; refused"), 7);
    EXPECT_EQ(cloudSave.Load<nlohmann::json>("good_key-1.v2", {}), (nlohmann::json { { "ok", true } }));
    EXPECT_FALSE(std::filesystem::exists(data.Path() / "escape.json"));
    EXPECT_FALSE(std::filesystem::exists(CloudSave::SavePath() / "sub"));
    EXPECT_FALSE(std::filesystem::exists("/abs.json"));
    // Lists every file under the data folder, apart from the two preference stores and files whose
    // names start like theirs, so a stray file in any subfolder would show up.
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.Path()))
        if (entry.is_regular_file() && !entry.path().filename().string().starts_with("preferences.json")
            && !entry.path().filename().string().starts_with("secure.json"))
            written.push_back(std::filesystem::relative(entry.path(), data.Path()).string());
    EXPECT_THAT(
        written, testing::UnorderedElementsAre("CloudSave/good_key-1.v2.json", "CloudSave/good_key-1.v2.json.temp"));
    // The refused names leave no state behind either, so no later upload will look for them.
    EXPECT_EQ(orvani::PreferencesEx::Store().GetString(CloudSave::KeysStatePrefsKey), R"({"good_key-1.v2":1})");
}

TEST_F(CloudSaveTest, UnusableKeyFileIsSkippedAndStaysDirtyWhileTheOtherKeysGoUp)
{
    Start();
    transport->Answer(WebMethod::Post, SaveUrl, ScriptedAnswer::Text(SaveAnswer(1, 1)));
    // Three ways a file can be unusable: gone, cut off in the middle of its JSON, or empty.
    const struct {
        const char* name;
        const char* bytes; // none: the file is gone
    } cases[] = { { "missing", nullptr }, { "cut short", R"({"offe)" }, { "emptied", "" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Saved anew in each pass, so there is always one sound key to send beside the damaged
        // one.
        cloudSave.Save("board", 1);
        cloudSave.Save("shop", 2);
        // Damaged once it is on disk.
        engine::FileWriter::Shared().Flush();
        const auto shop = CloudSave::FilePathForKey("shop");
        // Removes the second copy that lies next to the file, so that nothing but the damaged file
        // is left to read.
        std::filesystem::remove(shop.string() + ".temp");
        if (c.bytes)
            std::ofstream(shop, std::ios::trunc) << c.bytes;
        else
            std::filesystem::remove(shop);
        // Requests pile up over the passes, so each pass compares with its own starting count.
        const auto sent = Saves().size();
        auto upload = cloudSave.SaveToCloud();
        ASSERT_TRUE(RunUntil([&] { return upload.IsCompleted(); }));
        upload.Result();
        ASSERT_EQ(Saves().size(), sent + 1);
        // The damaged key is left out and the upload goes on with the rest; one bad file doesn't
        // hold back the other keys.
        EXPECT_EQ(Uploaded(Saves().back())["data"].dump(), R"({"board":1})");
        EXPECT_EQ(cloudSave.StateOf("board"), KeyState::Clean);
        EXPECT_EQ(cloudSave.StateOf("shop"), KeyState::Dirty) << "its file never reached the server";
        EXPECT_EQ(cloudSave.Load<int>("shop", -1), -1);
    }
    // One error for each of the three passes.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "The file of the key \"shop\" is missing or unreadable"), 3);
}

// The states reach the disk as they change, so a kill right after a write still uploads the key.
TEST_F(CloudSaveTest, KeyStatesAreOnDiskAsSoonAsTheyChange)
{
    Start();
    // Opens the preferences file anew on each call, so it shows what is on disk and not what the
    // shared store holds in memory.
    const auto onDisk = [] {
        return engine::Preferences(orvani::PreferencesEx::Store().File()).GetString(CloudSave::KeysStatePrefsKey);
    };
    cloudSave.Save("board", 1);
    // Checked straight after Save, with no flush in between: a state that still waited in memory
    // would fail here.
    EXPECT_EQ(onDisk(), R"({"board":1})");
    transport->Answer(WebMethod::Post, SaveUrl, ScriptedAnswer::Text(SaveAnswer(1, 1)));
    auto upload = cloudSave.SaveToCloud();
    ASSERT_TRUE(RunUntil([&] { return upload.IsCompleted(); }));
    EXPECT_EQ(onDisk(), R"({"board":0})");
    cloudSave.Save("board", 2);
    EXPECT_EQ(onDisk(), R"({"board":1})");
}

// A first start reads its keys several times; the log names each missing file once.
TEST_F(CloudSaveTest, AKeyWithoutAFileIsReportedOnce)
{
    Start();
    // Two keys read three times each give one line per key: not six lines, and not a single one
    // for both.
    for (int read = 0; read < 3; ++read) {
        EXPECT_EQ(cloudSave.Load("postcard_album"), std::nullopt);
        EXPECT_EQ(cloudSave.Load("shop"), std::nullopt);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "No file for the key \"postcard_album\""), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "No file for the key \"shop\""), 1);
}

#ifdef LUMVALE_TEST_HOOKS
// A key changes on disk only once its Dirty mark is there: a mark that could not be stored leaves
// the file as it was, the key Dirty in memory, and goes to disk with the next save that works.
TEST_F(CloudSaveTest, KeyIsWrittenOnlyAfterItsDirtyMarkIsStored)
{
    Start();
    cloudSave.Save("board", 1);
    cloudSave.Save("shop", 1);
    transport->AnswerOnce(WebMethod::Post, SaveUrl, ScriptedAnswer::Text(SaveAnswer(2, 1700000000)));
    auto upload = cloudSave.SaveToCloud();
    ASSERT_TRUE(RunUntil([&] { return upload.IsCompleted(); }));
    const auto stored = [] {
        return engine::Preferences(engine::Preferences::DefaultFile()).GetString(CloudSave::KeysStatePrefsKey);
    };
    // Both keys have to start out Clean, because the test is about the step from Clean to Dirty
    // failing on disk.
    ASSERT_EQ(stored(), R"({"board":0,"shop":0})");

    // From here each write through AtomicFile fails as if the disk were full.
    engine::AtomicFile::SetTestHooks({ .exitAfterStep = 0, .failWritesWith = ENOSPC });
    // The second try matters: after the first, board is already Dirty in memory, and the save must
    // not take that as proof that the mark is on disk.
    for (int save = 0; save < 2; ++save)
        EXPECT_THROW(cloudSave.Save("board", 2), std::runtime_error);
    // Lifts the failure before the checks, so the saves further down can reach the disk again.
    engine::AtomicFile::SetTestHooks({});
    EXPECT_EQ(cloudSave.StateOf("board"), KeyState::Dirty);
    EXPECT_EQ(stored(), R"({"board":0,"shop":0})");
    // The old value is still there. A new value under a Clean mark would never be uploaded after a
    // restart.
    EXPECT_EQ(ReadFile(CloudSave::FilePathForKey("board")), "1");

    // The states are stored together, so saving shop also brings board's pending mark to disk.
    cloudSave.Save("shop", 2);
    EXPECT_EQ(stored(), R"({"board":1,"shop":1})");
    cloudSave.Save("board", 2);
    EXPECT_EQ(ReadFile(CloudSave::FilePathForKey("board")), "2");
}
#endif

TEST_F(CloudSaveTest, ResolvingWithoutAConflictDoesNothing)
{
    Start();
    cloudSave.Save("board", 1);
    // With no conflict to settle, the call completes at once with false and asks the server for
    // nothing.
    auto load = cloudSave.ResolveCloudSaveConflictUsingServerVersion();
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_FALSE(load.Result());
    cloudSave.ResolveCloudSaveConflictUsingClientVersion();
    EXPECT_EQ(cloudSave.Progress().version, 0);
    EXPECT_TRUE(transport->RequestsTo(WebMethod::Post, LoadUrl).empty());
}

TEST_F(CloudSaveTest, SocialLoginConflictWaitsForThePlayersChoice)
{
    Start();
    int raised = 0;
    // Adds 1 for the expected version and 100 for any other, so a total of 1 proves both a single
    // call and the right progress.
    auto subscription = cloudSave.FacebookCloudSaveConflict.Subscribe(
        [&](const CloudSaveProgress&, const CloudSaveProgress& s) { raised += s.version == 12 ? 1 : 100; });
    CloudSaveProgress theirs;
    theirs.version = 12;

    // The returned task stays open until one of the two resolve calls is made: false means the
    // local save is kept, true that the server's is taken.
    auto keep = cloudSave.FacebookHandshakeReturnedNonRoot(theirs);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(cloudSave.HasConflict());
    EXPECT_FALSE(keep.IsCompleted());
    cloudSave.ResolveFacebookSaveConflictUsingClientVersion();
    ASSERT_TRUE(keep.IsCompleted());
    EXPECT_FALSE(keep.Result());
    EXPECT_FALSE(cloudSave.HasConflict());

    auto take = cloudSave.FacebookHandshakeReturnedNonRoot(theirs);
    cloudSave.ResolveFacebookSaveConflictUsingServerVersion();
    ASSERT_TRUE(take.IsCompleted());
    EXPECT_TRUE(take.Result());
    // The two choices differ here: keeping the local save closes the conflict at once, taking the
    // server's leaves it open until that save has been loaded.
    EXPECT_TRUE(cloudSave.HasConflict()) << "the full load that follows clears it";
}

TEST_F(CloudSaveTest, StoredStateSurvivesAndUnreadableStateStartsFresh)
{
    // No Start here: saving and reading back need neither a token nor a server.
    cloudSave.Save("zeta", 1);
    cloudSave.Save("alpha", 2);
    cloudSave.SaveProgress(3, 4, 5, 6);
    {
        // A second instance on the same storage stands for a restart and has to find everything
        // the first one stored.
        CloudSave again(server.get());
        EXPECT_EQ(again.StateOf("zeta"), KeyState::Dirty);
        EXPECT_EQ(again.Progress().level, 3);
        EXPECT_EQ(again.Load<int>("alpha", 0), 2);
        EXPECT_FALSE(again.HasKey("missing"));
    }
    // Two kinds of bad content: text that isn't JSON, and valid JSON that isn't an object. Either
    // must lead to defaults, not to an exception from the constructor.
    orvani::PreferencesEx::Store().SetString(CloudSave::KeysStatePrefsKey, "{not json");
    orvani::PreferencesEx::Store().SetString(CloudSave::ProgressPrefsKey, "null");
    CloudSave fresh(server.get());
    // The test deletes no key file, so zeta is unknown here because its state was lost.
    EXPECT_FALSE(fresh.HasKey("zeta"));
    EXPECT_EQ(fresh.Progress(), (CloudSaveProgress { 0, 0, 0, 0, 0, 0, "1.0.0", server->InstallId() }));
    EXPECT_EQ(fresh.Load<int>("nothing", 7), 7);
}

TEST_F(CloudSaveTest, SignedSaveThatIsNotADocumentFailsTheLoadBeforeAnythingChanges)
{
    Start();
    cloudSave.Save("shop", 1);
    // Ten thousand nested arrays, well-formed JSON that is far too deep for a save and could
    // exhaust the stack of a recursive reader.
    const std::string deep
        = R"({"progress":{},"data":{"board":)" + std::string(10000, '[') + std::string(10000, ']') + "}}";
    // In turn: text that isn't base64, "data" as an array where an object is needed, the deep
    // nesting, and a version of 1e30 that no 64-bit integer can hold.
    for (const std::string& save : { std::string("not base64!"), cloudsavetest::B64("{\"data\":[]}"),
             cloudsavetest::B64(deep), cloudsavetest::B64(R"({"progress":{"version":1e30},"data":{}})") }) {
        SCOPED_TRACE(save.substr(0, 80));
        const auto answer = nlohmann::json { { "save", save },
            { "signature", cloudsavetest::HmacHex(Key, "save=" + save + "&token=" + Token) } };
        transport->AnswerOnce(WebMethod::Post, LoadUrl, ScriptedAnswer::Text(answer.dump()));
        auto load = cloudSave.LoadFullSaveFromServer();
        ASSERT_TRUE(RunUntil([&] { return load.IsCompleted(); }));
        // Unlike a bad signature, which gives false, signed content that can't be used faults the
        // task. The local key and its state stay as they were.
        EXPECT_TRUE(load.IsFaulted());
        EXPECT_EQ(cloudSave.Load<int>("shop", 0), 1);
        EXPECT_EQ(cloudSave.StateOf("shop"), KeyState::Dirty);
    }
}

TEST_F(CloudSaveTest, FacadeMakesTheModuleOnFirstRead)
{
    // Registers the module with the facade; the first read below must give an instance, and later
    // reads the same one.
    CloudSave::InstallModule();
    auto* module = orvani::SDK::CloudSave();
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(CloudSave::Current(), module);
    EXPECT_EQ(orvani::SDK::CloudSave(), module);
}

} // namespace
