#include "support/LoopFixture.h"

#include "hud/GameCanvas.h"
#include "hud/LoadingScreen.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/SplashScreen.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/TtfFonts.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/UISystem.h"
#include "services/core/SDK.h"
#include "services/core/SDKStats.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace lumvale;

namespace {

int ChannelDistance(std::uint32_t a, std::uint32_t b)
{
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst
            = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
    return worst;
}

class SplashScreenRenderTest : public testsupport::LoopFixture {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        engine::EnsureSdlVideo();
    }
};

// The splash as the scene shows it: pushed through the game's navigation host on the main canvas,
// after its open animation.
TEST_F(SplashScreenRenderTest, TheSplashOnTheHostMatchesTheGoldenImage)
{
    engine::SceneManager scenes { loop };
    engine::TtfFontProvider fonts;
    engine::UISystem ui { fonts, engine::ScreenMetrics { 216, 384, 160 } };
    auto& navigation = BuildGameCanvas({ SplashScreen::Template(), LoadingScreen::Template() });
    auto* splash = navigation.Push<SplashScreen>(true);
    ASSERT_NE(splash, nullptr);
    ASSERT_EQ(navigation.Stack().size(), 1u);
    EXPECT_EQ(splash->versionLabel->Text(), orvani::SDK::Stats().AppVersion());
    RunFrames(30);

    engine::DrawList list;
    ui.BuildDrawList(list);
    engine::OffscreenRenderer renderer { 216, 384, fonts };
    renderer.Render(list);
    const auto golden = std::filesystem::path(LUMVALE_SOURCE_DIR) / "tests/hud/golden/splash.png";
    if (std::getenv("LUMVALE_UPDATE_GOLDEN")) {
        ASSERT_TRUE(renderer.SavePng(golden));
        GTEST_SKIP() << "golden image written to " << golden;
    }
    const auto expected = engine::Texture::Load(golden);
    ASSERT_TRUE(expected) << "missing " << golden;
    const auto actual = renderer.ReadPixels();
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
        renderer.SavePng(std::filesystem::temp_directory_path() / "splash.actual.png");
}

} // namespace
