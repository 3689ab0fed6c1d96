// The picture `scripts/play --screenshot` takes: the built game on a fresh data folder against the
// loopback game server, captured once the main screen's first screen has loaded.
#include "platform/render/SdlRenderer.h"
#include "platform/render/Texture.h"
#include "services/core/GameServerConfig.h"
#include "support/LoopbackGameServer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

int ChannelDistance(std::uint32_t a, std::uint32_t b)
{
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF);
        const int cb = static_cast<int>((b >> shift) & 0xFF);
        worst = std::max(worst, std::abs(ca - cb));
    }
    return worst;
}

TEST(MainScreenScreenshotIntegrationTest, TheMainScreenMatchesTheGoldenImage)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine::EnsureSdlVideo();
    testsupport::LoopbackGameServer loopback;
    testsupport::TempDir data;
    const auto shot = data.Path() / "main_screen.png";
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

    const auto golden = std::filesystem::path(LUMVALE_SOURCE_DIR) / "tests/game/golden/main_screen.png";
    if (std::getenv("LUMVALE_UPDATE_GOLDEN")) {
        std::filesystem::create_directories(golden.parent_path());
        std::filesystem::copy_file(shot, golden, std::filesystem::copy_options::overwrite_existing);
        GTEST_SKIP() << "golden image written to " << golden;
    }
    const auto expected = engine::Texture::Load(golden);
    ASSERT_TRUE(expected) << "missing " << golden;
    const auto actual = engine::Texture::Load(shot);
    ASSERT_TRUE(actual);
    ASSERT_EQ(actual->Width(), expected->Width());
    ASSERT_EQ(actual->Height(), expected->Height());
    int differing = 0;
    for (int y = 0; y < actual->Height(); ++y)
        for (int x = 0; x < actual->Width(); ++x)
            if (ChannelDistance(actual->Pixel(x, y), expected->Pixel(x, y)) > 24)
                ++differing;
    // Glyph rasterising may differ slightly between library builds.
    EXPECT_LE(differing, actual->Width() * actual->Height() / 100);
    if (differing > 0)
        std::filesystem::copy_file(shot, std::filesystem::temp_directory_path() / "main_screen.actual.png",
            std::filesystem::copy_options::overwrite_existing);
}

} // namespace
