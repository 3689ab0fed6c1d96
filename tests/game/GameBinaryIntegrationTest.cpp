// The built game binary, headless for two seconds on a fresh data folder against the loopback game
// server: it starts, composes the game, stops by itself and reports no error. How far loading gets in
// two seconds depends on the machine, so the composed tests check the loading itself.
#include "PlayServerContent.h"

#include "services/core/GameServerConfig.h"
#include "support/LoopbackGameServer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

struct Run {
    int status = -1;
    std::string output;
};

// The game binary with the arguments, against the server, its console output gathered.
Run RunGame(
    const testsupport::LoopbackGameServer& loopback, const std::string& arguments, const std::string& environment = "")
{
    const std::string command = environment + " " + orvani::GameServerConfig::LocalServerUrlVariable + "='"
        + loopback.BaseUrl() + "' '" + LUMVALE_BINARY_DIR + "/src/app/lumvale' " + arguments + " 2>&1";
    Run run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    while (const auto read = std::fread(buffer, 1, sizeof buffer, pipe))
        run.output.append(buffer, read);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::vector<std::string> Lines(const std::string& output)
{
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(GameBinaryIntegrationTest, RunsHeadlessOnAFreshDataFolderQuietlyAndStopsCleanly)
{
    testsupport::LoopbackGameServer loopback { gametest::PlayServerContent() };
    testsupport::TempDir data;
    const auto run = RunGame(loopback, "--headless --seconds 2 --data-dir '" + data.Path().string() + "'");

    ASSERT_EQ(run.status, 0) << run.output;
    std::map<std::string, int> seen;
    for (const auto& line : Lines(run.output)) {
        EXPECT_FALSE(line.starts_with("[Error]") || line.starts_with("[Exception]")) << line << "\n" << run.output;
        EXPECT_EQ(line.find("Init step"), std::string::npos) << "start-up steps are debug lines: " << line;
        if (line.find("No file for the key") != std::string::npos) {
            EXPECT_EQ(++seen[line], 1) << "reported again: " << line;
        }
    }
}

// Bad flags and a missing display stop the game before it starts anything.
TEST(GameBinaryIntegrationTest, FlagsItCannotHonourStopItAtOnce)
{
    struct Case {
        const char* name;
        std::string arguments;
        std::string environment;
        std::string said;
    };
    const Case cases[] = {
        { "no display and no --headless", "--seconds 30", "env -u DISPLAY -u WAYLAND_DISPLAY",
            "there is no display to open a window on" },
        { "a screenshot folder that does not exist", "--headless --screenshot /nonexistent/folder/shot.png", "",
            "cannot write the screenshot /nonexistent/folder/shot.png" },
        { "an unknown flag", "--headless --fast", "", "unknown or incomplete argument \"--fast\"" },
    };
    testsupport::LoopbackGameServer loopback;
    testsupport::TempDir data;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto run
            = RunGame(loopback, test.arguments + " --data-dir '" + data.Path().string() + "'", test.environment);
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_NE(run.output.find(test.said), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Lumvale starting"), std::string::npos) << "nothing started: " << run.output;
    }
}

// A fresh install's capture passes the opening and shows the main screen, well within the wait.
TEST(GameBinaryIntegrationTest, AScreenshotOfAFreshInstallCapturesTheMainScreen)
{
    testsupport::LoopbackGameServer loopback { gametest::PlayServerContent() };
    testsupport::TempDir data;
    const auto shot = data.Path() / "main.png";
    const auto run = RunGame(loopback,
        "--screenshot '" + shot.string() + "' --seconds 60 --data-dir '" + (data.Path() / "game").string() + "'",
        "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(shot)) << run.output;
    EXPECT_NE(run.output.find("screenshot written to"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("was not shown within"), std::string::npos) << run.output;
}

} // namespace
