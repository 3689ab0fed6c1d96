#pragma once

// A game process that saves and is killed while it does. Every run is a child of the test, started
// with fork() on a copy of the data folder; the test then starts a reader child on the same folder
// and checks what a restart finds. The children share nothing with the test's own process, so the
// save layer's process-wide state (the preferences, the held-back keys) starts fresh each time, as
// after a real restart.
#include "BoardLogicFixture.h"
#include "PlayerModelTestSupport.h"
#include "board/ItemAbilityData.h"
#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/FileWriter.h"
#include "platform/device/Paths.h"
#include "services/cloudsave/CloudSave.h"
#include "services/storage/PreferencesEx.h"
#include "shell/MergeSave.h"

#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace savekill {

using namespace lumvale;

// The stored things a save writes, each through the layer the game writes it with.
enum class Path { Board, PlayerData, Preference, LocalKey };
inline constexpr std::array AllPaths { Path::Board, Path::PlayerData, Path::Preference, Path::LocalKey };

inline const char* Name(Path path)
{
    switch (path) {
    case Path::Board:
        return "board_and_inventory";
    case Path::PlayerData:
        return "player_data";
    case Path::Preference:
        return "preference";
    case Path::LocalKey:
        return "local_key";
    }
    return "?";
}

inline constexpr const char* PreferenceKey = "kill_test_generation";
inline constexpr const char* LocalKey = "kill_test_generation";
// Each save writes one number, its generation, into every record it touches; -1 reads as "lost".
inline constexpr int Lost = -1;

// What a restart finds: the generation of each stored record and the upload state of each cloud key.
struct Found {
    int board = Lost;
    int inventory = Lost;
    int playerData = Lost;
    int preference = Lost;
    int localKey = Lost;
    nlohmann::json keysState;
    int corruptFiles = 0;

    static Found FromJson(const nlohmann::json& j)
    {
        return { j.at("board"), j.at("inventory"), j.at("player_data"), j.at("preference"), j.at("local_key"),
            j.at("keys_state"), j.at("corrupt") };
    }
};

// The game's save layer over a data folder, as one process of the game holds it.
class Game {
public:
    explicit Game(const std::filesystem::path& dataDir)
        : scopedDataDir_(dataDir)
    {
        MergeSave::SetCloudKeyStore(&cloudSave_);
        remote_->Apply({ { "energy_capacity", 100 }, { "energy_tick_interval", 120 }, { "init_coins_balance", 50 },
            { "init_gems_balance", 10 } });
        orvani::SDK::SetRemoteConfig(remote_);
        orvani::SDK::CloudSaveSlot().Set(progress_);
        registry_.Load();
    }
    ~Game()
    {
        MergeSave::SetCloudKeyStore(nullptr);
        orvani::SDK::Reset();
    }

    // Start-up: every model reads what it saved.
    void Load()
    {
        boardLoaded_ = world_.gameState.Load();
        InitializePlayer();
        player_->model.Load();
    }

    void Write(Path path, int generation)
    {
        switch (path) {
        case Path::Board: {
            auto producer = world_.boardLogic.Item({ 0, 0 });
            if (!producer)
                producer = world_.Place("tree_1", { 0, 0 });
            Charges(*producer) = generation;
            world_.inventory.Load(std::vector<ItemData> { world_.Record("tree_1") });
            Charges(*world_.inventory.Items().at(0)) = generation;
            world_.gameState.Save();
            break;
        }
        case Path::PlayerData:
            player_->model.SetCohortDay(generation);
            break;
        case Path::Preference:
            orvani::PreferencesEx::Store().SetInt(PreferenceKey, generation);
            orvani::PreferencesEx::Store().Save();
            break;
        case Path::LocalKey:
            MergeSave::LocalSave(LocalKey, generation);
            break;
        }
    }

    // The player as loaded; its level table is read from the first Load on.
    PlayerModel& Player() { return player_->model; }
    playertest::StandInLevels& Levels() { return levels_; }
    ItemRegistry& Registry() { return registry_; }

    // Every record's generation as the models loaded it.
    nlohmann::json Report()
    {
        const auto board = world_.boardLogic.Item({ 0, 0 });
        const auto& items = world_.inventory.Items();
        engine::Preferences stored(engine::Preferences::DefaultFile());
        const auto states = stored.GetString(orvani::CloudSave::KeysStatePrefsKey, "{}");
        int corrupt = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(engine::Paths::DataDir()))
            corrupt += entry.path().extension() == ".corrupt" ? 1 : 0;
        return {
            { "board", boardLoaded_ && board ? Charges(*board) : Lost },
            { "inventory", items.empty() ? Lost : Charges(*items.front()) },
            // A new player starts on cohort day 0: that is the record lost.
            { "player_data", player_->model.CohortDay() > 0 ? player_->model.CohortDay() : Lost },
            { "preference", stored.GetInt(PreferenceKey, Lost) },
            { "local_key", MergeSave::LocalLoad<int>(LocalKey, Lost) },
            { "keys_state", nlohmann::json::parse(states, nullptr, false) },
            { "corrupt", corrupt },
        };
    }

private:
    static std::int32_t& Charges(Item& item)
    {
        return item.Data().GetAbility<ItemActiveProducerAbilityData>()->SpentCharges;
    }

    void InitializePlayer()
    {
        player_ = std::make_unique<playertest::WiredPlayer>(recorder_, catalog_, registry_, levels_);
    }

    engine::Paths::ScopedDataDir scopedDataDir_;
    boardtest::BoardWorld world_;
    orvani::CloudSave cloudSave_;
    std::shared_ptr<playertest::AppliedRemoteConfig> remote_ = std::make_shared<playertest::AppliedRemoteConfig>();
    std::shared_ptr<playertest::ProgressSummary> progress_ = std::make_shared<playertest::ProgressSummary>();
    ItemCatalog catalog_ = *ItemCatalog::Load(nlohmann::json::parse(playertest::CatalogJson));
    ItemRegistry registry_ { catalog_, {} };
    playertest::StandInLevels levels_;
    playertest::Recorder recorder_;
    std::unique_ptr<playertest::WiredPlayer> player_;
    bool boardLoaded_ = false;
};

// A fresh folder for one trial, in memory where the machine has a tmpfs: a kill loses nothing the
// kernel holds, so the disk's fsyncs only slow the trials down.
class TrialDir {
public:
    TrialDir()
    {
        std::error_code error;
        const std::filesystem::path shm = "/dev/shm";
        const auto parent = std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
        std::string pattern = (parent / "lumvale-kill-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a folder from " + pattern);
        path_ = pattern;
    }
    ~TrialDir()
    {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TrialDir(const TrialDir&) = delete;
    TrialDir& operator=(const TrialDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

private:
    std::filesystem::path path_;
};

// How a child run ended.
enum class Ended { Completed, Killed, Failed };

// Runs body in a child process; a body that returns normally has completed. With a kill step set,
// the file writer ends the child right after that step.
inline Ended RunChild(const std::function<void()>& body, long killAfterStep = 0, int reportFd = -1)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        // A child's warnings (a target restored, a kill's leftovers) are what the test provokes.
        const engine::ScopedLogHandler quiet { [](engine::LogLevel, std::string_view) {} };
        int code = 3;
        try {
#ifdef LUMVALE_TEST_HOOKS
            engine::AtomicFile::SetTestHooks({ .exitAfterStep = killAfterStep, .failWritesWith = 0 });
#else
            (void)killAfterStep; // without the hooks, only a whole run or SIGKILL ends a child
#endif
            body();
            // A run completes once its saves are acknowledged: a kill may lose only writes still
            // waiting in the key writer.
            engine::FileWriter::Shared().Flush();
        } catch (...) {
            code = 2;
        }
        if (reportFd >= 0)
            ::close(reportFd);
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 3)
        return Ended::Completed;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return Ended::Killed;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return Ended::Killed;
    return Ended::Failed;
}

// Runs body in a child that hands back the text it returns; none when the child did not complete.
inline std::optional<std::string> RunChildForText(const std::function<std::string()>& body)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return std::nullopt;
    const auto ended = RunChild(
        [&] {
            ::close(fds[0]);
            const auto text = body();
            if (::write(fds[1], text.data(), text.size()) != static_cast<ssize_t>(text.size()))
                throw std::runtime_error("report not written");
        },
        0, fds[1]);
    ::close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    if (ended != Ended::Completed)
        return std::nullopt;
    return text;
}

// What a restart on the folder finds, read in a child of its own.
inline std::optional<nlohmann::json> RestartReport(const std::filesystem::path& dataDir)
{
    const auto text = RunChildForText([&] {
        Game game(dataDir);
        game.Load();
        return game.Report().dump();
    });
    if (!text)
        return std::nullopt;
    return nlohmann::json::parse(*text);
}

inline std::optional<Found> Restart(const std::filesystem::path& dataDir)
{
    const auto report = RestartReport(dataDir);
    if (!report)
        return std::nullopt;
    return Found::FromJson(*report);
}

inline int Generation(const Found& found, Path path, bool inventory = false)
{
    switch (path) {
    case Path::Board:
        return inventory ? found.inventory : found.board;
    case Path::PlayerData:
        return found.playerData;
    case Path::Preference:
        return found.preference;
    case Path::LocalKey:
        return found.localKey;
    }
    return Lost;
}

} // namespace savekill
