// The built game binary, headless for two seconds on a fresh data folder against the loopback game
// server: it starts, composes the game, stops by itself and reports no error. How far loading gets in
// two seconds depends on the machine, so the composed tests check the loading itself.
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

TEST(GameBinaryIntegrationTest, RunsHeadlessOnAFreshDataFolderAndStopsCleanly)
{
    testsupport::LoopbackGameServer loopback { PlayServer() };
    testsupport::TempDir data;
    const std::string command = std::string(orvani::GameServerConfig::LocalServerUrlVariable) + "='"
        + loopback.BaseUrl() + "' '" + LUMVALE_BINARY_DIR + "/src/app/lumvale' --headless --seconds 2 --data-dir '"
        + data.Path().string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (const auto read = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, read);
    const int status = ::pclose(pipe);

    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        EXPECT_FALSE(line.starts_with("[Error]") || line.starts_with("[Exception]")) << line << "\n" << output;
}

} // namespace
