/*
 * Renders the failed-video popup and the advert overlay offscreen and compares each picture with a
 * stored golden image. A test pushes the popup, may start an advert on the shared SDK instance,
 * lets frames run and then draws what the UI system lists.
 */
#include "support/LoopFixture.h"
#include "support/golden/GoldenImage.h"

#include "game/AdvertOverlay.h"
#include "hud/GameCanvas.h"
#include "hud/LumvaleNavigationScreen.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/TtfFonts.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/UISystem.h"
#include "platform/vendors/AdsMediationSdk.h"
#include "shop/RewardedVideoFailedPopup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace lumvale;

namespace {

// The advert screens as the game shows them: the failed-video popup through the navigation host
// of the main canvas, the playing advert's overlay above it, drawn offscreen.
class AdvertScreenshotRenderTest : public testsupport::LoopFixture {
protected:
    static constexpr int Width = 432, Height = 768;
    using Format = engine::AdsMediationSdk::Format;

    void SetUp() override
    {
        // The final 0 keeps a driver that the environment has already chosen.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        engine::EnsureSdlVideo();
        // The SDK instance outlives a test, so it is reset on both sides to keep one test's advert
        // out of the next picture.
        Sdk().Reset();
    }
    void TearDown() override { Sdk().Reset(); }

    static engine::AdsMediationSdk& Sdk() { return engine::AdsMediationSdk::Instance(); }

    void ExpectGolden(const std::string& name)
    {
        engine::DrawList list;
        ui.BuildDrawList(list);
        engine::OffscreenRenderer renderer { Width, Height, fonts };
        renderer.Render(list);
        testsupport::ExpectMatchesGolden(
            renderer, std::filesystem::path(LUMVALE_SOURCE_DIR) / "tests/game/golden" / (name + ".png"));
    }

    engine::SceneManager scenes { loop };
    // Members initialise in declaration order, and ui takes fonts, so fonts must stay above it.
    engine::TtfFontProvider fonts;
    engine::UISystem ui { fonts, engine::ScreenMetrics { Width, Height, 160 } };
    LumvaleNavigationScreen& navigation = BuildGameCanvas({ RewardedVideoFailedPopup::Template() });
    AdvertOverlay& overlay = AdvertOverlay::Create();
};

TEST_F(AdvertScreenshotRenderTest, FailedVideoPopupMatchesTheGoldenImage)
{
    ASSERT_NE(navigation.Push<RewardedVideoFailedPopup>(true), nullptr);
    RunFrames(30);
    ExpectGolden("rewarded_video_failed_popup");
}

TEST_F(AdvertScreenshotRenderTest, OverlayMidAdvertCoversTheScreensAndMatchesTheGoldenImage)
{
    ASSERT_NE(navigation.Push<RewardedVideoFailedPopup>(false), nullptr);
    // Synchronous mode and zero delays let the advert be playing as soon as ShowAd returns, with
    // no frames run in between.
    Sdk().SetSynchronous(true);
    Sdk().SetInitMode(engine::AdsMediationSdk::InitMode::Delayed, 0);
    Sdk().SetLoadDelay(0);
    Sdk().InitializeSdk();
    Sdk().LoadAd(Format::Rewarded, "unit");
    Sdk().SetPlaySeconds(5);
    Sdk().ShowAd(Format::Rewarded, "unit");
    ASSERT_TRUE(Sdk().Playing());
    // The frame count and the five play seconds together decide the countdown text, which is also
    // part of the picture.
    RunFrames(90);
    EXPECT_EQ(overlay.countdown->Text(), "Ends in 4 s");
    ExpectGolden("advert_overlay_mid_advert");
}

} // namespace
