/*
 * Renders two popups through the game canvas and compares the pixels with stored images. The
 * fixture's members build the scene, each test pushes one screen, and ExpectGolden runs the
 * frames, draws and compares. No window is needed, as SDL is given its dummy video driver by
 * default.
 */
#include "support/LoopFixture.h"

#include "hud/GameCanvas.h"
#include "hud/LumvaleGDPRPopup.h"
#include "hud/LumvaleNavigationScreen.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/TtfFonts.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UISystem.h"
#include "screenkit/GDPRScreen.h"
#include "screenkit/SimplePopup.h"

#include "support/golden/GoldenImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace lumvale;

namespace {

// The popups as the game shows them: pushed through its navigation host on the main canvas and
// drawn offscreen after their open animation.
class PopupScreenshotRenderTest : public testsupport::LoopFixture {
protected:
    static constexpr int Width = 432, Height = 768;

    void SetUp() override
    {
        // SDL reads this variable when its video starts, so it must be set first. The last
        // argument, 0, keeps a driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        engine::EnsureSdlVideo();
    }

    void ExpectGolden(const std::string& name)
    {
        // Thirty frames take the open animation to its end, so the picture does not depend on a
        // moment within it.
        RunFrames(30);
        engine::DrawList list;
        ui.BuildDrawList(list);
        engine::OffscreenRenderer renderer { Width, Height, fonts };
        renderer.Render(list);
        const auto golden = std::filesystem::path(LUMVALE_SOURCE_DIR) / "tests/hud/golden" / (name + ".png");
        testsupport::ExpectMatchesGolden(renderer, golden);
    }

    // Declaration order is construction order: ui refers to fonts, and the canvas is built once
    // all three exist.
    engine::SceneManager scenes { loop };
    engine::TtfFontProvider fonts;
    engine::UISystem ui { fonts, engine::ScreenMetrics { Width, Height, 160 } };
    LumvaleNavigationScreen& navigation = BuildGameCanvas({ SimplePopup::Template(), GDPRScreen::Template() });
};

TEST_F(PopupScreenshotRenderTest, TwoButtonPopupMatchesTheGoldenImage)
{
    SimplePopupIntent intent;
    intent.Title = "Sell item?";
    intent.Message = "The Wood 3 goes for 12 coins. You can undo it for a moment.";
    auto answer = navigation.ShowPopup<SimplePopup>(intent, false);
    ExpectGolden("two_button_popup");
}

TEST_F(PopupScreenshotRenderTest, ConsentScreenMatchesTheGoldenImage)
{
    auto* screen = navigation.Push<GDPRScreen>(true);
    ASSERT_NE(screen, nullptr);
    ExpectGolden("consent_screen");
}

} // namespace
