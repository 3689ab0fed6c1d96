#pragma once

// The folder the kill tests start from, the save they kill and what a restart must find after it.
#include "SaveKillSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace savekill {

// The cloud keys a path writes, with the part of the report that holds their generation.
inline std::vector<std::pair<const char*, bool>> CloudKeysOf(Path path)
{
    if (path == Path::Board)
        return { { "board", false }, { "inventory", true } };
    if (path == Path::PlayerData)
        return { { "player_data", false } };
    return {};
}

// The stored files of a path, as the game names them below the data folder.
inline std::vector<std::filesystem::path> FilesOf(Path path)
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

// Parameters: the path, the start, then any the test adds.
template <class... Extra> class SaveKillFixtureOf : public testing::TestWithParam<std::tuple<Path, Start, Extra...>> {
protected:
    void SetUp() override
    {
#ifndef LUMVALE_TEST_HOOKS
        GTEST_SKIP() << "the file writer's test hooks are not built";
#endif
        const auto path = std::get<0>(this->GetParam());
        const auto start = std::get<1>(this->GetParam());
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

    // A fresh copy of a folder for one trial.
    static std::unique_ptr<TrialDir> CopyOf(const std::filesystem::path& dir)
    {
        auto trial = std::make_unique<TrialDir>();
        std::filesystem::copy(dir, trial->Path(), std::filesystem::copy_options::recursive);
        return trial;
    }
    std::unique_ptr<TrialDir> Trial() const
    {
        return CopyOf(seed_.Path());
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

    // Every record of the path reads as one of the generations allowed for it; the others stayed at 1.
    static void Check(const Found& found, Path path, const std::function<std::vector<int>(bool inventory)>& allowedFor)
    {
        for (const auto each : AllPaths)
            for (const bool inventory : each == Path::Board ? std::vector { false, true } : std::vector { false }) {
                const int generation = Generation(found, each, inventory);
                if (each == path) {
                    const auto allowed = allowedFor(inventory);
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

using SaveKillFixture = SaveKillFixtureOf<>;

template <class... Extra> std::string CaseName(const testing::TestParamInfo<std::tuple<Path, Start, Extra...>>& info)
{
    return std::string(Name(std::get<0>(info.param)))
        + (std::get<1>(info.param) == Start::Saved ? "_Saved" : "_TornCopy");
}

} // namespace savekill
