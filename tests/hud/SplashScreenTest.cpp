/*
 * Builds the game canvas, pushes the splash screen through the navigation host, lets its animation
 * run and compares an offscreen drawing with a stored image.
 */
#include "support/LoopFixture.h"

#include "hud/GameCanvas.h"
#include "hud/LoadingScreen.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/SplashScreen.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/TtfFonts.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/UISystem.h"
#include "services/core/SDK.h"
#include "services/core/SDKStats.h"

#include "support/golden/GoldenImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace lumvale;

namespace {

class SplashScreenRenderTest : public testsupport::LoopFixture {
protected:
    void SetUp() override
    {
        // The driver has to be chosen before SDL video starts; the 0 leaves a value from the
        // environment alone.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        engine::EnsureSdlVideo();
    }
};

// The splash as the scene shows it: pushed through the game's navigation host on the main canvas,
// after its open animation.
TEST_F(SplashScreenRenderTest, TheSplashOnTheHostMatchesTheGoldenImage)
{
    // These locals are destroyed in reverse order, so ui goes before the fonts it refers to, and
    // both go before the scenes.
    engine::SceneManager scenes { loop };
    engine::TtfFontProvider fonts;
    engine::UISystem ui { fonts, engine::ScreenMetrics { 216, 384, 160 } };
    auto& navigation = BuildGameCanvas({ SplashScreen::Template(), LoadingScreen::Template() });
    auto* splash = navigation.Push<SplashScreen>(true);
    ASSERT_NE(splash, nullptr);
    ASSERT_EQ(navigation.Stack().size(), 1u);
    // The label is compared with the SDK's own version instead of a literal, so a new version
    // needs no change to this check.
    EXPECT_EQ(splash->versionLabel->Text(), orvani::SDK::Stats().AppVersion());
    RunFrames(30);

    engine::DrawList list;
    ui.BuildDrawList(list);
    // The target has the size given to ScreenMetrics above; changing one means changing the other
    // and the stored image.
    engine::OffscreenRenderer renderer { 216, 384, fonts };
    renderer.Render(list);
    const auto golden = std::filesystem::path(LUMVALE_SOURCE_DIR) / "tests/hud/golden/splash.png";
    testsupport::ExpectMatchesGolden(renderer, golden);
}

} // namespace
