/*
 * Checks how the data folder is chosen: from the environment, from an override set in code, or
 * from a command line argument. The override is shared by the whole process, so each test that
 * changes it puts the earlier state back. Environment variables are likewise changed only for a
 * scope.
 */
#include "platform/device/Paths.h"

#include "ScopedEnv.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <stdexcept>

namespace {

using engine::Paths;

TEST(PathsTest, DefaultDataFolderFollowsXdgThenHome)
{
    ScopedEnv home("HOME", "/home/player");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(Paths::DefaultDataDir(), "/srv/data/lumvale");
    }
    // Unset, empty and relative values all count as no value, since XDG base folders must be
    // absolute.
    for (const auto& value :
        { std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("relative/dir") }) {
        ScopedEnv xdg("XDG_DATA_HOME", value);
        EXPECT_EQ(Paths::DefaultDataDir(), "/home/player/.local/share/lumvale") << value.value_or("(unset)");
    }
}

// The test main moved the environment's data folder to one of the run and refuses the user's own.
TEST(PathsTest, TestsNeverReachTheUsersDataFolder)
{
    const auto before = Paths::DataDirOverride();
    Paths::ClearDataDir();
    const auto folder = Paths::DataDir();
    const char* home = std::getenv("HOME");
    if (home && *home) {
        const auto usersOwn = std::filesystem::path(home) / ".local" / "share" / "lumvale";
        EXPECT_NE(folder, usersOwn);
        Paths::SetDataDir(usersOwn);
        // SetDataDir accepts the user's own folder; the refusal comes when the folder is asked
        // for.
        EXPECT_THROW(Paths::DataDir(), std::logic_error);
    }
    // Having no override is a state of its own, so it is restored by clearing, not by setting some
    // path.
    if (before)
        Paths::SetDataDir(*before);
    else
        Paths::ClearDataDir();
    EXPECT_EQ(folder.filename(), "lumvale");
    EXPECT_TRUE(folder.parent_path().filename().string().starts_with("lumvale-tests-")) << folder;
}

TEST(PathsTest, OverrideCreatesTheFoldersAndIsRestored)
{
    testsupport::TempDir temp;
    const auto before = Paths::DataDirOverride();
    {
        Paths::ScopedDataDir dataDir(temp / "data");
        EXPECT_EQ(Paths::DataDir(), temp / "data");
        EXPECT_EQ(Paths::CacheDir(), temp / "data" / "cache");
        // The test creates neither "data" nor "cache", so asking for the paths must have made
        // them.
        EXPECT_TRUE(std::filesystem::is_directory(temp / "data" / "cache"));
    }
    EXPECT_EQ(Paths::DataDirOverride(), before);
}

TEST(PathsTest, DataDirArgumentInBothForms)
{
    testsupport::TempDir temp;
    // Its only job here is to bring back the earlier override at the end, since ApplyArguments
    // replaces it for the whole process.
    Paths::ScopedDataDir restore(temp.Path());

    const std::array<std::string_view, 4> separate { "--seconds", "3", "--data-dir", "/tmp/a" };
    EXPECT_TRUE(Paths::ApplyArguments(separate));
    EXPECT_EQ(Paths::DataDirOverride(), "/tmp/a");

    const std::array<std::string_view, 1> joined { "--data-dir=/tmp/b" };
    EXPECT_TRUE(Paths::ApplyArguments(joined));
    EXPECT_EQ(Paths::DataDirOverride(), "/tmp/b");

    testsupport::LogCapture log;
    // "--data-directory" merely starts like the option and is passed over in silence.
    // "--data-dir=" has an empty value and the last "--data-dir" has nothing after it, which makes
    // the two errors counted below. The override set before stays.
    const std::array<std::string_view, 3> without { "--data-directory", "--data-dir=", "--data-dir" };
    EXPECT_FALSE(Paths::ApplyArguments(without));
    EXPECT_EQ(Paths::DataDirOverride(), "/tmp/b");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "--data-dir"), 2);
}

} // namespace
