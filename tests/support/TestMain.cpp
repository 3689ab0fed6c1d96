// The main of every test binary. Before any test runs, the data folder the environment names is
// moved to a folder of this run, and the user's own data folders are refused, so no test reads or
// writes a player's files.
#include "platform/device/Paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::filesystem::path> userFolders { engine::Paths::DefaultDataDir() };
    if (const char* home = std::getenv("HOME"); home && *home)
        userFolders.push_back(std::filesystem::path(home) / ".local" / "share" / "lumvale");

    std::string folder = (std::filesystem::temp_directory_path() / "lumvale-tests-XXXXXX").string();
    if (!::mkdtemp(folder.data()))
        return 1;
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
    engine::Paths::RefuseDataDirs(std::move(userFolders));

    testing::InitGoogleMock(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    return result;
}
