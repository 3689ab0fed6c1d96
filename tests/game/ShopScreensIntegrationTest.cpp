// The composed scene's shop screens, headless against the play server's content: the item actions'
// shop and out-of-energy popup and the game screen's shop button open the injected screens.
#include "ComposedGameFixture.h"

#include "game/ShopScreenPorts.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/ScreenHUD.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "shop/ScreenPopupBuyEnergy.h"
#include "shop/ShopScreen.h"

namespace {

using namespace lumvale;

using ShopScreensIntegrationTest = gametest::ComposedGameFixture;

TEST_F(ShopScreensIntegrationTest, ItemActionsAndTheGameScreensButtonOpenTheShopScreens)
{
    auto& installer = LoadGame();
    // A loaded shop is not enough: the energy product is awaited too, before the popup that sells
    // it opens.
    ASSERT_TRUE(RunReal([&] { return installer.GetShop().IsLoaded() && installer.GetShop().EnergyProduct(); }));
    // While this feature is locked the shop hides its Offers tab, which the last check expects.
    installer.Player().UnlockGatedFeature(std::string(GatedFeature::Shop));

    installer.ShopScreens().ShowBuyEnergyPopup();
    RunFrames(60);
    auto* popup = Top<ScreenPopupBuyEnergy>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->headerLabel->Text(), "Buy Energy");
    // Closed and given frames to leave, so that the next lookup of the top screen does not meet
    // this popup.
    popup->Close();
    RunFrames(60);

    // The resource type picks the tab, so Gems must open the shop on its Gems tab.
    installer.ShopScreens().OpenShopScreen({ ResourceType::Gems, "Game_Screen", "Game_Screen", "skip" });
    RunFrames(60);
    auto* shop = Top<ShopScreen>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->Category(), ShopTab::Gems);
    shop->Close();
    RunFrames(60);

    // Pushed directly, without the lobby, since only the screen's shop button is needed.
    App().Navigation().Push<ScreenHUD>(ScreenHUDIntent { "test" }, false);
    RunFrames(10);
    auto* button = engine::GameObject::Find("ShopButton");
    ASSERT_NE(button, nullptr);
    // Calls the button component itself, so no pointer event takes part.
    button->GetComponent<engine::Button>()->Press();
    RunFrames(60);
    shop = Top<ShopScreen>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->Category(), ShopTab::Offers) << "the bottom bar's shop opens the default tab";
}

} // namespace
