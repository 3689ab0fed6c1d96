// The game killed twice in a row, at every pair of steps: once while a save runs, once more while the
// next start restores what the first kill left behind and saves again. A restart finds each record
// as the newest value or the one a restart found before the second run, never lost.
#include "SaveKillFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace savekill;

// The states a first kill leaves are shared out among this many cases, which run side by side and
// each within its own time limit; together they try every pair once.
constexpr int Parts = 4;

class SaveKillPairsSlowTest : public SaveKillFixtureOf<int> { };

// The files below a folder with their bytes. Runs that start from the same folder end alike, and
// restarts on the same folder find the same, so the pairs below repeat neither.
std::string Snapshot(const std::filesystem::path& dir)
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        std::string bytes = "(folder)";
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        entries[std::filesystem::relative(entry.path(), dir).string()] = std::move(bytes);
    }
    std::string snapshot;
    for (const auto& [name, bytes] : entries)
        snapshot += name + '\n' + std::to_string(bytes.size()) + '\n' + bytes;
    return snapshot;
}

// The second kill may hit the restore of what the first left behind as well as the next save.
TEST_P(SaveKillPairsSlowTest, TwoKillsInARowLeaveTheNewestOrThePreviousValue)
{
    const auto path = std::get<0>(GetParam());
    std::map<std::string, Found> restarts;
    const auto restart = [&restarts](const std::filesystem::path& dir) -> std::optional<Found> {
        auto snapshot = Snapshot(dir);
        if (const auto known = restarts.find(snapshot); known != restarts.end())
            return known->second;
        auto found = Restart(dir);
        if (found)
            restarts.emplace(std::move(snapshot), *found);
        return found;
    };
    const auto part = std::get<2>(GetParam());
    std::set<std::string> firstKills;
    // Each part takes every Parts-th first step; a step past the save's last one completes it.
    for (long firstStep = 1 + part;; firstStep += Parts) {
        const auto killed = Trial();
        const auto first = SaveAt(killed->Path(), path, 2, firstStep);
        ASSERT_NE(first, Ended::Failed);
        if (first == Ended::Completed)
            break;
        if (!firstKills.insert(Snapshot(killed->Path())).second)
            continue;
        // What a restart finds after the first kill, read on a copy so the folder stays as the kill left it.
        const auto before = restart(CopyOf(killed->Path())->Path());
        ASSERT_TRUE(before);
        Check(*before, path, [](bool) { return std::vector { 1, 2 }; });
        Ended second = Ended::Killed;
        for (long secondStep = 1; second == Ended::Killed; ++secondStep) {
            SCOPED_TRACE("killed after step " + std::to_string(firstStep) + ", then after step "
                + std::to_string(secondStep) + " of the next run");
            const auto trial = CopyOf(killed->Path());
            second = SaveAt(trial->Path(), path, 3, secondStep);
            ASSERT_NE(second, Ended::Failed);
            const auto found = restart(trial->Path());
            ASSERT_TRUE(found);
            Check(*found, path, [&](bool inventory) {
                if (second == Ended::Completed)
                    return std::vector { 3 };
                return std::vector { Generation(*before, path, inventory), 3 };
            });
            if (HasFatalFailure() || HasNonfatalFailure())
                return;
        }
    }
}

// The pairs start from a saved folder: the first kill makes the torn states itself.
INSTANTIATE_TEST_SUITE_P(Paths, SaveKillPairsSlowTest,
    testing::Combine(testing::ValuesIn(AllPaths), testing::Values(Start::Saved), testing::Range(0, Parts)),
    [](const testing::TestParamInfo<std::tuple<Path, Start, int>>& info) {
        return CaseName(info) + "_Part" + std::to_string(std::get<2>(info.param) + 1);
    });

} // namespace
