#include "support/LoopFixture.h"

#include "game/AdvertOverlay.h"
#include "hud/GameCanvas.h"
#include "hud/LumvaleNavigationScreen.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/TtfFonts.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/UISystem.h"
#include "platform/vendors/AdsMediationSdk.h"
#include "shop/RewardedVideoFailedPopup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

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

// The advert screens as the game shows them: the failed-video popup through the navigation host
// of the main canvas, the playing advert's overlay above it, drawn offscreen.
class AdvertScreenshotRenderTest : public testsupport::LoopFixture {
protected:
    static constexpr int Width = 432, Height = 768;
    using Format = engine::AdsMediationSdk::Format;

    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        engine::EnsureSdlVideo();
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
        const auto golden = std::filesystem::path(LUMVALE_SOURCE_DIR) / "tests/game/golden" / (name + ".png");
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
            renderer.SavePng(std::filesystem::temp_directory_path() / (name + ".actual.png"));
    }

    engine::SceneManager scenes { loop };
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
    Sdk().SetSynchronous(true);
    Sdk().SetInitMode(engine::AdsMediationSdk::InitMode::Delayed, 0);
    Sdk().SetLoadDelay(0);
    Sdk().InitializeSdk();
    Sdk().LoadAd(Format::Rewarded, "unit");
    Sdk().SetPlaySeconds(5);
    Sdk().ShowAd(Format::Rewarded, "unit");
    ASSERT_TRUE(Sdk().Playing());
    RunFrames(90);
    EXPECT_EQ(overlay.countdown->Text(), "Ends in 4 s");
    ExpectGolden("advert_overlay_mid_advert");
}

} // namespace
