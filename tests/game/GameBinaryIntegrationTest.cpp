// The built game binary, headless for two seconds on a fresh data folder against the loopback game
// server: it starts, composes the game, stops by itself and reports no error. How far loading gets in
// two seconds depends on the machine, so the composed tests check the loading itself.
#include "platform/device/DataFolderLock.h"
#include "services/core/GameServerConfig.h"
#include "support/LoopbackGameServer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// The server content scripts/play runs against: the shop's products file and catalog among it.
testsupport::LoopbackGameServer::Options PlayServer()
{
    const std::filesystem::path folder = std::filesystem::path(LUMVALE_SOURCE_DIR) / "content/play-server";
    testsupport::LoopbackGameServer::Options options;
    options.content = nlohmann::ordered_json::parse(std::ifstream(folder / "config.json"));
    options.staticDir = folder / "static";
    return options;
}

struct Run {
    int status = -1;
    std::string output;
};

Run RunGame(const std::filesystem::path& dataDir, const std::string& environment = {})
{
    const std::string command = environment + " '" + LUMVALE_BINARY_DIR
        + "/src/app/lumvale' --headless --seconds 2 --data-dir '" + dataDir.string() + "' 2>&1";
    Run run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    while (const auto read = std::fread(buffer, 1, sizeof buffer, pipe))
        run.output.append(buffer, read);
    run.status = ::pclose(pipe);
    return run;
}

// A folder the game cannot save in, or one another game holds: a clear message and a failed exit,
// before anything is written.
TEST(GameBinaryIntegrationTest, RefusesADataFolderItCannotUseWithAClearMessage)
{
    testsupport::TempDir temp;
    temp.Write("taken", "a file where the folder would go");
    const auto held = temp / "held";
    const engine::DataFolderLock otherGame(held);
    ASSERT_EQ(otherGame.GetStatus(), engine::DataFolderLock::Status::Claimed);

    const struct {
        const char* name;
        std::filesystem::path folder;
        const char* message;
    } cases[] = {
        { "unwritable", temp / "taken" / "lumvale", "The game cannot save in its data folder" },
        { "held by another game", held, "The game is already running with the data folder" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto run = RunGame(c.folder);
        ASSERT_TRUE(WIFEXITED(run.status)) << run.output;
        EXPECT_NE(WEXITSTATUS(run.status), 0) << run.output;
        EXPECT_NE(run.output.find(std::string("[Error] ") + c.message), std::string::npos) << run.output;
    }
    EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(held), {}),
        std::vector<std::filesystem::path> { held / ".lock" });
}

TEST(GameBinaryIntegrationTest, RunsHeadlessOnAFreshDataFolderAndStopsCleanly)
{
    testsupport::LoopbackGameServer loopback { PlayServer() };
    testsupport::TempDir data;
    const auto [status, output] = RunGame(
        data.Path(), std::string(orvani::GameServerConfig::LocalServerUrlVariable) + "='" + loopback.BaseUrl() + "'");

    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        EXPECT_FALSE(line.starts_with("[Error]") || line.starts_with("[Exception]")) << line << "\n" << output;
}

} // namespace
