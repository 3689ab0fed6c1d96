// The shop played by pointer against the play server's content: every tab from every tab, the
// catalog the server answers, and a catalog that cannot be had shown with a Retry that fetches it.
#include "PlayServerContent.h"
#include "PlayedGameFixture.h"

#include "board/PlayerSave.h"
#include "hud/UIResourcePresenter.h"
#include "hud/UITopBar.h"
#include "screenkit/OrvaniButton.h"
#include "shop/Shop.h"
#include "shop/ShopBundlePresenter.h"
#include "shop/ShopScreen.h"

#include <stdexcept>
#include <string>

namespace {

using namespace gametest;

constexpr const char* CatalogCall = "/merge/payments/catalog";

class ShopTabsIntegrationTest : public PlayedGameFixture {
protected:
    ShopTabsIntegrationTest()
        : PlayedGameFixture(PlayServerContent())
    { }

    // The game screen's coins counter opens the shop on its Coins tab.
    ShopScreen* OpenFromCoins(bool fullShop)
    {
        auto& game = OpenGameScreen();
        if (fullShop)
            game.Player().UnlockGatedFeature(std::string(GatedFeature::Shop));
        else
            game.Player().LockGatedFeatures({ std::string(GatedFeature::Shop) });
        RunFrames(5);
        Click(engine::GameObject::Find("UITopBar")->GetComponent<UITopBar>()->coinsResourcePresenter->GetGameObject());
        auto* shop = WaitForTop<ShopScreen>();
        EXPECT_NE(shop, nullptr);
        EXPECT_TRUE(shop && shop->Category() == ShopTab::Coins);
        return shop;
    }
    static const ShopScreen::TopTab& TabOf(const ShopScreen& shop, ShopTab tab)
    {
        for (const auto& top : shop.topTabs)
            if (top.Tab == tab)
                return top;
        throw std::logic_error("no such tab");
    }
    void TapTab(const ShopScreen& shop, ShopTab tab) { Click(TabOf(shop, tab).Button->GetGameObject()); }
    // The design chooses which offers container holds it.
    static const ShopBundlePresenter* BundleTile(const ShopScreen& shop)
    {
        return shop.offersContainer->GetComponentInChildren<ShopBundlePresenter>();
    }
    // The tab's content settled out of its loading state within a few seconds.
    bool Settles(const ShopScreen& shop)
    {
        return RunReal(
            [&] {
                const auto* bundle = BundleTile(shop);
                return shop.CurrentState() != ShopScreen::State::Loading
                    && (shop.Category() != ShopTab::Offers
                        || (bundle && bundle->CurrentState() != ShopBundlePresenter::State::Loading));
            },
            10);
    }
};

TEST_F(ShopTabsIntegrationTest, EveryTabOpensFromEveryTabWithTheServersCatalog)
{
    auto* shop = OpenFromCoins(true);
    ASSERT_NE(shop, nullptr);
    // Each tab reached from each other one, every pair once.
    const ShopTab tour[]
        = { ShopTab::Gems, ShopTab::Coins, ShopTab::Offers, ShopTab::Coins, ShopTab::Objects, ShopTab::Gems,
              ShopTab::Offers, ShopTab::Gems, ShopTab::Objects, ShopTab::Offers, ShopTab::Objects, ShopTab::Coins };
    ShopTab from = ShopTab::Coins;
    for (const auto tab : tour) {
        SCOPED_TRACE(std::to_string(static_cast<int>(from)) + " to " + std::to_string(static_cast<int>(tab)));
        TapTab(*shop, tab);
        ASSERT_EQ(shop->Category(), tab);
        ASSERT_TRUE(Settles(*shop));
        EXPECT_TRUE(TabOf(*shop, tab).Selected->ActiveSelf());
        switch (tab) {
        case ShopTab::Offers:
            EXPECT_EQ(shop->CurrentState(), ShopScreen::State::Offers);
            EXPECT_EQ(BundleTile(*shop)->CurrentState(), ShopBundlePresenter::State::Normal);
            break;
        default:
            EXPECT_EQ(shop->CurrentState(), ShopScreen::State::Products);
            EXPECT_GT(shop->productsContainer->ChildCount(), 0u) << "the tab's products are drawn";
        }
        from = tab;
    }
}

TEST_F(ShopTabsIntegrationTest, TheLimitedShopDrawsOnlyTheTabsItOpens)
{
    auto* shop = OpenFromCoins(false);
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(TabOf(*shop, ShopTab::Offers).Button->GetGameObject().ActiveSelf());
    EXPECT_FALSE(TabOf(*shop, ShopTab::Objects).Button->GetGameObject().ActiveSelf());
    TapTab(*shop, ShopTab::Gems);
    ASSERT_TRUE(Settles(*shop));
    EXPECT_EQ(shop->Category(), ShopTab::Gems);
    EXPECT_EQ(shop->CurrentState(), ShopScreen::State::Products);
    TapTab(*shop, ShopTab::Coins);
    EXPECT_EQ(shop->Category(), ShopTab::Coins);
}

TEST_F(ShopTabsIntegrationTest, ACatalogThatCannotBeHadShowsRetryWhichFetchesItAgain)
{
    loopback.Force(CatalogCall, gameserver::ForcedAnswer::Error(500, 1, "down", 0));
    auto* shop = OpenFromCoins(true);
    ASSERT_NE(shop, nullptr);

    TapTab(*shop, ShopTab::Gems);
    ASSERT_TRUE(Settles(*shop));
    EXPECT_EQ(shop->CurrentState(), ShopScreen::State::NoInternet);
    ASSERT_TRUE(shop->retryButton->GetGameObject().ActiveInHierarchy());
    // Still failing: Retry comes back to the same state, not to Loading.
    Click(shop->retryButton->GetGameObject());
    ASSERT_TRUE(Settles(*shop));
    EXPECT_EQ(shop->CurrentState(), ShopScreen::State::NoInternet);

    TapTab(*shop, ShopTab::Offers);
    ASSERT_TRUE(Settles(*shop));
    const auto* bundle = BundleTile(*shop);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->CurrentState(), ShopBundlePresenter::State::NoInternet);

    // The server answers again: the bundle's Retry brings the offer, and the Gems tab its packs.
    loopback.ClearForced();
    Click("Bundle/RetryButton");
    ASSERT_TRUE(Settles(*shop));
    EXPECT_EQ(BundleTile(*shop)->CurrentState(), ShopBundlePresenter::State::Normal);
    TapTab(*shop, ShopTab::Gems);
    ASSERT_TRUE(Settles(*shop));
    EXPECT_EQ(shop->CurrentState(), ShopScreen::State::Products);
    EXPECT_GT(shop->productsContainer->ChildCount(), 0u);
}

} // namespace
