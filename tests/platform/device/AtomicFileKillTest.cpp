// The writer killed twice in a row, at every pair of steps: once while a save (and the restore of a
// lost target before it) runs, once more in the save after the restart. The next restart reads the
// newest value or one before it, never nothing, and no damaged copy is left beside the file.
#include "platform/device/AtomicFile.h"

#include "platform/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using engine::AtomicFile;

enum class Ended { Completed, Killed, Failed };

#ifdef LUMVALE_TEST_HOOKS
int ReadGeneration(const std::filesystem::path& file)
{
    return AtomicFile::Read<int>(file, -1, [](std::string_view bytes) -> std::optional<int> {
        const auto json = nlohmann::json::parse(bytes, nullptr, false);
        if (!json.is_object() || !json.contains("v") || !json["v"].is_number_integer())
            return std::nullopt;
        return json["v"].get<int>();
    });
}

// A restart that reads the file, then saves the generation, killed right after the given step.
Ended SaveAt(const std::filesystem::path& file, AtomicFile::Replace replace, int generation, long killAfterStep)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        const engine::ScopedLogHandler quiet { [](engine::LogLevel, std::string_view) {} };
        AtomicFile::SetTestHooks({ .exitAfterStep = killAfterStep, .failWritesWith = 0 });
        ReadGeneration(file);
        const bool written = AtomicFile::Write(
            file, nlohmann::json { { "v", generation } }.dump(), { .replace = replace, .permissions = std::nullopt });
        ::_exit(written ? 3 : 2);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status))
        return Ended::Failed;
    return WEXITSTATUS(status) == 3 ? Ended::Completed : WEXITSTATUS(status) == 0 ? Ended::Killed : Ended::Failed;
}

int CorruptCopies(const std::filesystem::path& folder)
{
    return static_cast<int>(std::count_if(std::filesystem::directory_iterator(folder), {},
        [](const auto& entry) { return entry.path().extension() == ".corrupt"; }));
}
#endif

struct Case {
    AtomicFile::Replace replace;
    // The target emptied beside an intact ".temp", as a copy cut short used to leave it: the first
    // restart restores it before it writes.
    bool tornCopy;
};

class AtomicFileKillTest : public testing::TestWithParam<Case> { };

TEST_P(AtomicFileKillTest, TwoKillsInARowLeaveTheNewestOrAnEarlierValue)
{
#ifndef LUMVALE_TEST_HOOKS
    GTEST_SKIP() << "the file writer's test hooks are not built";
#else
    const auto [replace, tornCopy] = GetParam();
    testsupport::TempDir seed;
    const auto seedFile = seed / "board.json";
    ASSERT_TRUE(AtomicFile::Write(seedFile, R"({"v":1})", { .replace = AtomicFile::Replace::Copy, .permissions = {} }));
    if (tornCopy)
        std::ofstream(seedFile, std::ios::trunc);

    Ended first = Ended::Killed;
    for (long step = 1; first == Ended::Killed; ++step) {
        testsupport::TempDir afterFirst;
        std::filesystem::copy(seed.Path(), afterFirst.Path());
        first = SaveAt(afterFirst / "board.json", replace, 2, step);
        ASSERT_NE(first, Ended::Failed);
        Ended second = Ended::Killed;
        for (long next = 1; second == Ended::Killed; ++next) {
            SCOPED_TRACE("killed after step " + std::to_string(step) + ", then after step " + std::to_string(next));
            testsupport::TempDir trial;
            std::filesystem::copy(afterFirst.Path(), trial.Path());
            second = SaveAt(trial / "board.json", replace, 3, next);
            ASSERT_NE(second, Ended::Failed);
            const std::vector<int> allowed = second == Ended::Completed ? std::vector { 3 }
                : first == Ended::Completed                             ? std::vector { 2, 3 }
                                                                        : std::vector { 1, 2, 3 };
            const int found = ReadGeneration(trial / "board.json");
            ASSERT_NE(std::find(allowed.begin(), allowed.end(), found), allowed.end()) << "reads " << found;
            ASSERT_EQ(CorruptCopies(trial.Path()), 0);
        }
    }
#endif
}

INSTANTIATE_TEST_SUITE_P(ModesAndStarts, AtomicFileKillTest,
    testing::Values(Case { AtomicFile::Replace::Copy, false }, Case { AtomicFile::Replace::Copy, true },
        Case { AtomicFile::Replace::Move, false }, Case { AtomicFile::Replace::Move, true }),
    [](const auto& info) {
        return std::string(info.param.replace == AtomicFile::Replace::Copy ? "Copy" : "Move")
            + (info.param.tornCopy ? "_TornCopy" : "_Saved");
    });

} // namespace
