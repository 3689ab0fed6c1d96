/*
 * Tests the popup that sells energy and can offer a video as well. The energy product starts free
 * and buying it once replaces that with a gem price; a free price comes without a video, so two
 * tests purchase the product before they push the popup. Buying closes the popup, or opens the
 * shop on its gems tab when the gems do not suffice. EnergyVideoTest adds an ads manager so that a
 * watched video can pay out.
 */
#include "ShopScreenTestSupport.h"

#include "platform/vendors/AdsMediationSdk.h"
#include "screenkit/OrvaniButton.h"
#include "services/core/SDK.h"
#include "shop/LumvaleAdManager.h"

namespace shoptest {
namespace {

class ScreenPopupBuyEnergyTest : public ShopScreenFixture {
protected:
    // 40 frames give the popup time to open. The result may be null, which the callers assert
    // before using it.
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
    // Uses up the free price, so the popup asks for 10 gems, of which the player has 1.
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
    // Index 0 is the bottom of the stack: the popup stays open under the shop.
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

namespace shoptest {
namespace {

// The rewarded video through the mediation SDK stand-in and the game's ads manager.
class EnergyVideoTest : public ScreenPopupBuyEnergyTest {
protected:
    EnergyVideoTest()
    {
        // The SDK is one instance shared by the whole process, so it is reset here and again in
        // the destructor to keep tests apart. The settings go in before Init, with no prefetch
        // delay.
        engine::AdsMediationSdk::Instance().Reset();
        world.remote->Apply({ { "ads_rewarded_video_prefetch_delay", 0 }, { "ad_remote_config", Settings(20) } });
        ads = std::make_shared<LumvaleAdManager>();
        orvani::SDK::AdsSlot().Set(ads);
        ads->Init();
    }
    ~EnergyVideoTest() override { engine::AdsMediationSdk::Instance().Reset(); }

    static nlohmann::json Settings(int units)
    {
        return { { "rewarded_video_limit", 5 }, { "rewarded_video_limit_reset_hours", 24 },
            { "rewarded_video_placements",
                { { { "type", "energy" }, { "probability", 1.0 }, { "video_limit", 3 },
                    { "video_limit_reset_hours", 24 }, { "rewarded_units", units } } } } };
    }
    bool RunUntil(const std::function<bool()>& condition)
    {
        // Gives up after 600 frames, so a condition that never holds fails the test instead of
        // hanging it; the last call checks the state after the final frame.
        for (int frame = 0; frame < 600; ++frame) {
            if (condition())
                return true;
            RunFrames(1);
        }
        return condition();
    }

    std::shared_ptr<LumvaleAdManager> ads;
};

TEST_F(EnergyVideoTest, AWatchedVideoGrantsTheUnitsItsButtonShowedAndReleasesTheInput)
{
    LoadShop(true);
    ASSERT_TRUE(RunUntil([&] { return ads->Initialized() && ads->HasActualPrecachedRewardedVideo(); }));
    // Removes the free price, since the popup is to offer a video here.
    shop->PurchaseProduct(*shop->EnergyProduct());
    auto* popup = Push();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->VideoOffered());
    EXPECT_TRUE(popup->videoIconContainer->ActiveSelf());
    EXPECT_EQ(popup->videoEnergyAmountLabel->Text(), "x20");

    // A configuration update while the video plays does not change what the player was offered.
    world.remote->Apply({ { "ad_remote_config", Settings(0) } });
    const auto energy = world.player.Energy.Value();
    popup->videoButton->Press();
    EXPECT_FALSE(host->InputEnabled());
    ASSERT_TRUE(RunUntil([&] { return host->Stack().empty(); }));
    RunFrames(60);
    EXPECT_TRUE(host->InputEnabled()) << "the popup's close animation has ended and the video released its key";
    // 20 units as shown on the button, although the settings now say 0: the popup keeps the offer
    // it opened with.
    EXPECT_EQ(world.player.Energy.Value(), energy + 20);
    EXPECT_FALSE(shop->EnergyProduct()->ProductPrice.IsFree());
}

} // namespace
} // namespace shoptest
