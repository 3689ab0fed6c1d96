// The picture `scripts/play --screenshot` takes: the built game on a fresh data folder against the
// loopback game server, captured once the main screen's first screen has loaded. The folder holds
// only the note that the opening cutscene was seen, so the lobby shows without it.
#include "platform/render/SdlRenderer.h"
#include "services/core/GameServerConfig.h"
#include "support/LoopbackGameServer.h"
#include "support/TempDir.h"
#include "support/golden/GoldenImage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

TEST(MainScreenScreenshotIntegrationTest, TheMainScreenMatchesTheGoldenImage)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine::EnsureSdlVideo();
    testsupport::LoopbackGameServer loopback;
    testsupport::TempDir data;
    const auto shot = data.Path() / "main_screen.png";
    std::filesystem::create_directories(data.Path() / "game/SimpleStorage");
    std::ofstream(data.Path() / "game/SimpleStorage/Prefs.json")
        << R"({"value":"{\"FirstCutsceneShown\":true}","savedAt":"2026-01-01T00:00:00.0000000Z"})";
    const std::string command = std::string(orvani::GameServerConfig::LocalServerUrlVariable) + "='"
        + loopback.BaseUrl() + "' '" + LUMVALE_BINARY_DIR + "/src/app/lumvale' --headless --seconds 60 --data-dir '"
        + (data.Path() / "game").string() + "' --screenshot '" + shot.string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (const auto read = std::fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, read);
    const int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    ASSERT_NE(output.find("screenshot written to"), std::string::npos) << output;
    EXPECT_EQ(output.find("was not shown within 30 s"), std::string::npos) << output;

    testsupport::ExpectPictureMatchesGolden(
        shot, std::filesystem::path(LUMVALE_SOURCE_DIR) / "tests/game/golden/main_screen.png");
}

} // namespace
