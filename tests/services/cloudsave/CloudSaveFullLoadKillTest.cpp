// A load of the whole save from the server, killed right after each step of the file writer. The
// next start reads the save from before the load or the loaded one, never a mix of the two: a key
// the load removed never comes back, a loaded key is never missing.
#include "CloudSaveFixture.h"

#include "platform/device/AtomicFile.h"
#include "services/storage/PreferencesEx.h"
#include "support/ScriptedTransport.h"
#include "support/TempDir.h"

#include <sys/wait.h>
#include <unistd.h>

namespace {

using orvani::CloudSave;
using KeyState = orvani::CloudSave::KeyState;
using engine::WebMethod;
using testsupport::ScriptedAnswer;

constexpr const char* Base = "http://127.0.0.1:9";
constexpr const char* Key = "test-key";
constexpr const char* Token = "tok-1";

// What a start finds: each key's number (-1 when missing), the record's version, the key states.
struct Found {
    std::map<std::string, int> keys;
    std::int64_t version = 0;
    std::map<std::string, KeyState> states;
    bool operator==(const Found&) const = default;
};

void PrintTo(const Found& found, std::ostream* out)
{
    *out << nlohmann::json(found.keys).dump() << " version " << found.version << " states";
    for (const auto& [key, state] : found.states)
        *out << ' ' << key << '=' << static_cast<int>(state);
}

class CloudSaveFullLoadKillTest : public cloudsavetest::CloudSaveFixture {
protected:
    CloudSaveFullLoadKillTest()
    {
        transport->Answer(WebMethod::Post, std::string(Base) + "/api/v4/install_init",
            ScriptedAnswer::Text(
                nlohmann::json { { "token", Token }, { "account", { { "public_id", "p-1" } } } }.dump()));
        const std::string save = cloudsavetest::B64(Loaded.dump());
        transport->Answer(WebMethod::Post, std::string(Base) + "/api/v4/load",
            ScriptedAnswer::Text(nlohmann::json {
                { "save", save }, { "signature", cloudsavetest::HmacHex(Key, "save=" + save + "&token=" + Token) } }
                                     .dump()));
    }

    Found Read()
    {
        CloudSave restarted(server.get());
        Found found;
        for (const char* key : { "board", "player_data", "shop", "experts" }) {
            if (const auto state = restarted.StateOf(key))
                found.states[key] = *state;
            found.keys[key] = restarted.Load<int>(key, -1);
        }
        found.version = restarted.Progress().version;
        return found;
    }

    // "shop" is only in the local save, "experts" only in the loaded one.
    const nlohmann::ordered_json Loaded = { { "progress", { { "version", 9 } } },
        { "data", { { "board", 2 }, { "player_data", 2 }, { "experts", 2 } } } };

    std::shared_ptr<testsupport::ScriptedTransport> transport = std::make_shared<testsupport::ScriptedTransport>(loop);
    std::shared_ptr<orvani::GameServer> server = std::make_shared<orvani::GameServer>(transport);
};

TEST_F(CloudSaveFullLoadKillTest, RestartReadsTheSaveBeforeOrAfterTheLoadNeverAMix)
{
#ifndef LUMVALE_TEST_HOOKS
    GTEST_SKIP() << "the file writer's test hooks are not built";
#else
    server->Init(Config(Base, Key));
    ASSERT_TRUE(RunUntil([&] { return server->IsInitCallTaskCompleted(); }));
    {
        CloudSave local(server.get());
        for (const char* key : { "board", "player_data", "shop" })
            local.Save(key, 1);
        local.SaveProgress(1, 0, 0, 0);
        ASSERT_TRUE(orvani::PreferencesEx::Store().Save());
    }
    const Found before = Read();
    ASSERT_EQ(before.keys.at("player_data"), 1);
    const Found after { .keys = { { "board", 2 }, { "player_data", 2 }, { "shop", -1 }, { "experts", 2 } },
        .version = 9,
        .states
        = { { "board", KeyState::Dirty }, { "player_data", KeyState::Dirty }, { "experts", KeyState::Dirty } } };

    for (long step = 1;; ++step) {
        SCOPED_TRACE(step);
        testsupport::TempDir trial;
        std::filesystem::copy(data.Path(), trial.Path(), std::filesystem::copy_options::recursive);
        const engine::Paths::ScopedDataDir atTrial { trial.Path() };
        const pid_t pid = ::fork();
        if (pid == 0) {
            const engine::ScopedLogHandler quiet { [](engine::LogLevel, std::string_view) {} };
            engine::AtomicFile::SetTestHooks({ .exitAfterStep = step, .failWritesWith = 0, .failWritesFromStep = 0 });
            CloudSave loading(server.get());
            auto load = loading.LoadFullSaveFromServer();
            const bool done = RunUntil([&] { return load.IsCompleted(); });
            ::_exit(done && !load.IsFaulted() && load.Result() ? 3 : 2);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 3)) << status;
        const bool completed = WEXITSTATUS(status) == 3;

        const Found found = Read();
        if (completed || found.version == after.version)
            EXPECT_EQ(found, after);
        else
            EXPECT_EQ(found, before);
        // A second start reads the same: whatever the first one finished stays finished.
        EXPECT_EQ(Read(), found);
        if (completed)
            break;
    }
#endif
}

} // namespace
