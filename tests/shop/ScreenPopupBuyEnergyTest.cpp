#include "ShopScreenTestSupport.h"

#include "screenkit/OrvaniButton.h"

namespace shoptest {
namespace {

class ScreenPopupBuyEnergyTest : public ShopScreenFixture {
protected:
    ScreenPopupBuyEnergy* Push()
    {
        auto* popup = host->Push<ScreenPopupBuyEnergy>(true);
        RunFrames(40);
        return popup;
    }
};

TEST_F(ScreenPopupBuyEnergyTest, AFreePriceOffersNoVideoAndBuyingItClosesThePopup)
{
    LoadShop(true);
    ASSERT_TRUE(shop->EnergyProduct()->ProductPrice.IsFree());
    auto* popup = Push();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->headerLabel->Text(), "Buy Energy");
    EXPECT_EQ(popup->priceLabel->Text(), "FREE");
    EXPECT_EQ(popup->energyAmountLabel->Text(), "x100");
    EXPECT_FALSE(popup->priceIconContainer->ActiveSelf());
    EXPECT_FALSE(popup->videoIconContainer->ActiveSelf());
    const auto shown = Events("Screen_Shown");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["screen_name"], "No_More_Energy");

    const auto energy = world.player.Energy.Value();
    popup->buyButton->Press();
    RunFrames(60);
    EXPECT_TRUE(host->Stack().empty());
    EXPECT_EQ(world.player.Energy.Value(), energy + 100);
    EXPECT_FALSE(shop->EnergyProduct()->ProductPrice.IsFree());
}

TEST_F(ScreenPopupBuyEnergyTest, BuyingWithoutTheGemsOpensTheShopOnGemsAboveThePopup)
{
    UseDesign(true);
    LoadShop(true);
    shop->PurchaseProduct(*shop->EnergyProduct());
    ASSERT_EQ(shop->EnergyProduct()->ProductPrice.Currency, "gems");
    world.player.Gems.SetValue(1);
    auto* popup = Push();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->priceLabel->Text(), "10");
    EXPECT_TRUE(popup->priceIconContainer->ActiveSelf());
    popup->buyButton->Press();
    RunFrames(40);
    ASSERT_EQ(host->Stack().size(), 2u);
    EXPECT_EQ(dynamic_cast<ScreenPopupBuyEnergy*>(&*host->Stack()[0]), popup);
    ASSERT_NE(Top(), nullptr);
    EXPECT_EQ(Top()->Category(), ShopTab::Gems);
    EXPECT_EQ(triggers.lines.back(), R"(out_of_currency {"action":"purchase_energy","currency":"gems"})");
    const auto opens = Events("Screen_Shown");
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_EQ(opens[1]["argument_value"], "No_More_Energy");
}

} // namespace
} // namespace shoptest
