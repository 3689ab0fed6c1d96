// The shop's screens drawn offscreen as the game shows them, against golden images.
#include "ShopScreenTestSupport.h"

#include "platform/render/SdlRenderer.h"
#include "platform/render/TtfFonts.h"
#include "support/golden/GoldenImage.h"

#include <cstdlib>
#include <filesystem>

namespace shoptest {
namespace {

constexpr int Width = 432, Height = 768;

class ShopScreenshotTest : public BasicShopScreenFixture<engine::TtfFontProvider, Width, Height> {
protected:
    void SetUp() override
    {
        // The final 0 keeps a driver already set in the environment. It has to be set before SDL
        // video starts.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        engine::EnsureSdlVideo();
    }

    // Draws the UI as it stands and advances no frame, so the RunFrames call before it decides
    // which moment of an animation is compared.
    void ExpectGolden(const std::string& name)
    {
        engine::DrawList list;
        ui.BuildDrawList(list);
        engine::OffscreenRenderer renderer { Width, Height, fonts };
        renderer.Render(list);
        testsupport::ExpectMatchesGolden(
            renderer, std::filesystem::path(LUMVALE_SOURCE_DIR) / "tests/shop/golden" / (name + ".png"));
    }
};

TEST_F(ShopScreenshotTest, TheShopsTabsAndPopupsMatchTheirGoldenImages)
{
    UseDesign(true);
    LoadShop(true);
    opener->OpenShopScreen(ShopScreen::Intent(ResourceType::Energy, "Game_Screen", "game_screen", "energy"));
    RunFrames(40);
    ASSERT_NE(Top(), nullptr);
    ExpectGolden("offers_new_design");
    // The stack is emptied and given two frames before the design changes, so the next image
    // starts without the earlier screen.
    host->PopEverything(false);
    RunFrames(2);

    UseDesign(false);
    opener->OpenShopScreen(ShopScreen::Intent(ResourceType::Coins, "Game_Screen", "game_screen", "coins"));
    RunFrames(40);
    ASSERT_NE(Top(), nullptr);
    ExpectGolden("coins_old_design");

    // Mid-reveal, before the flight.
    RewardConfig coins;
    coins.Type = std::string(RewardConfig::TypeCoins);
    coins.Quantity = 500;
    rewardScreens.PushShopRewardScreen(coins);
    // Four frames are about 0.07 seconds, early enough to catch the reveal; the 120 after the
    // image give the sequence two seconds to play on before everything is popped.
    RunFrames(4);
    ExpectGolden("reward_sequence");
    RunFrames(120);
    host->PopEverything(false);
    RunFrames(2);

    host->Push<ScreenPopupBuyEnergy>(true);
    RunFrames(40);
    ExpectGolden("out_of_energy_popup");
}

} // namespace
} // namespace shoptest
