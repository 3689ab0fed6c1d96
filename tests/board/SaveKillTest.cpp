// The game killed at every step of a save, and at every pair of steps of two saves in a row: a
// restart finds each record as its newest or its previous value, never lost, and a cloud key whose
// file changed still waits for its upload.
#include "SaveKillSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

using namespace savekill;

// The cloud keys a path writes, with the part of the report that holds their generation.
std::vector<std::pair<const char*, bool>> CloudKeysOf(Path path)
{
    if (path == Path::Board)
        return { { "board", false }, { "inventory", true } };
    if (path == Path::PlayerData)
        return { { "player_data", false } };
    return {};
}

// The stored files of a path, as the game names them below the data folder.
std::vector<std::filesystem::path> FilesOf(Path path)
{
    switch (path) {
    case Path::Board:
        return { "CloudSave/board.json", "CloudSave/inventory.json" };
    case Path::PlayerData:
        return { "CloudSave/player_data.json" };
    case Path::Preference:
        return { "preferences.json" };
    case Path::LocalKey:
        return { std::filesystem::path("SimpleStorage") / (std::string(LocalKey) + ".json") };
    }
    return {};
}

// How the folder looks when the kills begin.
enum class Start {
    // Every record saved once at generation 1 and uploaded (every cloud key Clean).
    Saved,
    // As Saved, then the path's targets emptied the way a copy cut short by a kill left them, with
    // the ".temp" beside them intact: the first load has to restore them.
    TornCopy,
};

class SaveKillTest : public testing::TestWithParam<std::tuple<Path, Start>> {
protected:
    void SetUp() override
    {
#ifndef LUMVALE_TEST_HOOKS
        GTEST_SKIP() << "the file writer's test hooks are not built";
#endif
        const auto [path, start] = GetParam();
        ASSERT_EQ(RunChild([&] {
            Game game(seed_.Path());
            game.Load();
            for (const auto each : AllPaths)
                game.Write(each, 1);
            auto& prefs = orvani::PreferencesEx::Store();
            prefs.SetString(orvani::CloudSave::KeysStatePrefsKey, R"({"board":0,"inventory":0,"player_data":0})");
            if (!prefs.Save())
                throw std::runtime_error("preferences not saved");
        }),
            Ended::Completed);
        if (start == Start::TornCopy)
            for (const auto& file : FilesOf(path))
                std::ofstream(seed_ / file, std::ios::trunc);
    }

    // A fresh copy of the starting folder for one trial.
    std::unique_ptr<TrialDir> Trial() const
    {
        auto trial = std::make_unique<TrialDir>();
        std::filesystem::copy(seed_.Path(), trial->Path(), std::filesystem::copy_options::recursive);
        return trial;
    }

    // A restart of the game that writes the path's records at the given generation.
    static Ended SaveAt(const std::filesystem::path& dir, Path path, int generation, long killAfterStep)
    {
        return RunChild(
            [&] {
                Game game(dir);
                game.Load();
                game.Write(path, generation);
            },
            killAfterStep);
    }

    // Every record reads as one of the allowed generations; the others stayed at 1.
    static void Check(const Found& found, Path path, const std::vector<int>& allowed)
    {
        for (const auto each : AllPaths)
            for (const bool inventory : each == Path::Board ? std::vector { false, true } : std::vector { false }) {
                const int generation = Generation(found, each, inventory);
                if (each == path) {
                    EXPECT_NE(std::find(allowed.begin(), allowed.end(), generation), allowed.end())
                        << Name(each) << (inventory ? " inventory" : "") << " reads " << generation;
                } else {
                    EXPECT_EQ(generation, 1) << Name(each) << " was not written and reads " << generation;
                }
            }
        // A key whose file changed since its upload goes up again, after any restart.
        for (const auto& [key, inventory] : CloudKeysOf(path)) {
            if (Generation(found, path, inventory) != 1) {
                EXPECT_EQ(found.keysState.value(key, -1), 1) << key << " changed but is not Dirty";
            }
        }
        EXPECT_EQ(found.corruptFiles, 0);
    }

    TrialDir seed_;
};

TEST_P(SaveKillTest, AKillAtAnyStepLeavesTheNewestOrThePreviousValue)
{
    const auto path = std::get<0>(GetParam());
    Ended ended = Ended::Killed;
    for (long step = 1; ended == Ended::Killed; ++step) {
        SCOPED_TRACE("killed after step " + std::to_string(step));
        const auto trial = Trial();
        ended = SaveAt(trial->Path(), path, 2, step);
        ASSERT_NE(ended, Ended::Failed);
        const auto found = Restart(trial->Path());
        ASSERT_TRUE(found);
        Check(*found, path, ended == Ended::Completed ? std::vector { 2 } : std::vector { 1, 2 });
        if (HasFatalFailure() || HasNonfatalFailure())
            return;
    }
}

// Every pair of steps is thousands of runs: labelled slow, and the second kills of one first kill
// run side by side, each trial in a child of its own.
class SaveKillPairsSlowTest : public SaveKillTest {
protected:
    struct Outcome {
        Ended second = Ended::Failed;
        std::optional<Found> found;
    };

    // Trials that each copy the folder, save generation 3 with a kill after one of the steps and
    // restart; Parallel of them at a time, each in a child of the test.
    static std::vector<Outcome> SecondKills(const std::filesystem::path& afterFirst, Path path, long firstStep)
    {
        constexpr long Parallel = 6;
        std::vector<std::pair<pid_t, int>> children;
        for (long i = 0; i < Parallel; ++i) {
            int fds[2];
            if (::pipe(fds) != 0)
                break;
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                int code = 0;
                try {
                    TrialDir trial;
                    std::filesystem::copy(afterFirst, trial.Path(), std::filesystem::copy_options::recursive);
                    const auto second = SaveAt(trial.Path(), path, 3, firstStep + i);
                    const auto report = RestartReport(trial.Path());
                    const auto text = nlohmann::json {
                        { "second", static_cast<int>(second) }, { "found", report ? *report : nlohmann::json() }
                    }.dump();
                    if (::write(fds[1], text.data(), text.size()) != static_cast<ssize_t>(text.size()))
                        code = 2;
                } catch (...) {
                    code = 2;
                }
                ::_exit(code);
            }
            ::close(fds[1]);
            children.emplace_back(pid, fds[0]);
        }
        std::vector<Outcome> outcomes;
        for (const auto& [pid, fd] : children) {
            std::string text;
            char buffer[4096];
            for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
                text.append(buffer, static_cast<std::size_t>(n));
            ::close(fd);
            ::waitpid(pid, nullptr, 0);
            Outcome outcome;
            const auto result = nlohmann::json::parse(text, nullptr, false);
            if (result.is_object()) {
                outcome.second = static_cast<Ended>(result["second"].get<int>());
                if (!result["found"].is_null())
                    outcome.found = Found::FromJson(result["found"]);
            }
            outcomes.push_back(std::move(outcome));
        }
        return outcomes;
    }
};

TEST_P(SaveKillPairsSlowTest, TwoKillsInARowLeaveTheNewestOrAnEarlierValue)
{
    const auto path = std::get<0>(GetParam());
    Ended first = Ended::Killed;
    for (long step = 1; first == Ended::Killed; ++step) {
        const auto afterFirst = Trial();
        first = SaveAt(afterFirst->Path(), path, 2, step);
        ASSERT_NE(first, Ended::Failed);
        bool secondCompleted = false;
        for (long next = 1; !secondCompleted;) {
            const auto outcomes = SecondKills(afterFirst->Path(), path, next);
            for (const auto& outcome : outcomes) {
                SCOPED_TRACE("killed after step " + std::to_string(step) + ", then after step " + std::to_string(next));
                ++next;
                ASSERT_NE(outcome.second, Ended::Failed);
                ASSERT_TRUE(outcome.found);
                Check(*outcome.found, path,
                    outcome.second == Ended::Completed ? std::vector { 3 }
                        : first == Ended::Completed    ? std::vector { 2, 3 }
                                                       : std::vector { 1, 2, 3 });
                secondCompleted = secondCompleted || outcome.second == Ended::Completed;
                if (HasFatalFailure() || HasNonfatalFailure())
                    return;
            }
        }
    }
}

std::string CaseName(const testing::TestParamInfo<std::tuple<Path, Start>>& info)
{
    return std::string(Name(std::get<0>(info.param)))
        + (std::get<1>(info.param) == Start::Saved ? "_Saved" : "_TornCopy");
}

INSTANTIATE_TEST_SUITE_P(PathsAndStarts, SaveKillTest,
    testing::Combine(testing::ValuesIn(AllPaths), testing::Values(Start::Saved, Start::TornCopy)), CaseName);
INSTANTIATE_TEST_SUITE_P(PathsAndStarts, SaveKillPairsSlowTest,
    testing::Combine(testing::ValuesIn(AllPaths), testing::Values(Start::Saved, Start::TornCopy)), CaseName);

} // namespace
