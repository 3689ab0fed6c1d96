#include "ShopScreenTestSupport.h"

#include "screenkit/OrvaniButton.h"

namespace shoptest {
namespace {

using State = ShopScreen::State;

class ShopScreenTest : public ShopScreenFixture {
protected:
    ShopScreen* Open(std::optional<ResourceType> target, std::string button = "coins")
    {
        opener->OpenShopScreen(ShopScreen::Intent(target, "Game_Screen", "game_screen", std::move(button)));
        RunFrames(40);
        return Top();
    }

    static std::vector<std::string> Headers(engine::Transform& container)
    {
        std::vector<std::string> headers;
        for (auto* collection : Live<ShopItemCollectionPresenter>(container))
            headers.push_back(collection->headerLabel->Text());
        return headers;
    }
};

TEST_F(ShopScreenTest, TheLockedShopKeepsToGemsAndCoinsAndClosesWithoutSuchATarget)
{
    UseDesign(true);
    LoadShop(false);
    auto* screen = Open(ResourceType::Coins);
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(dynamic_cast<ShopScreen2*>(screen), nullptr);
    EXPECT_EQ(screen->Category(), ShopTab::Coins);
    for (const auto tab : { ShopTab::Offers, ShopTab::Objects }) {
        screen->OnClick(tab);
        EXPECT_EQ(screen->Category(), ShopTab::Coins);
    }
    for (const auto& top : screen->topTabs) {
        const bool accessible = top.Tab == ShopTab::Gems || top.Tab == ShopTab::Coins;
        EXPECT_EQ(top.Selected->ActiveSelf(), top.Tab == ShopTab::Coins);
        EXPECT_EQ(top.Unselected->ActiveSelf(), accessible && top.Tab != ShopTab::Coins);
    }
    screen->closeButton->Press();
    RunFrames(60);
    ASSERT_TRUE(host->Stack().empty());

    for (const auto target : { std::optional<ResourceType>(), std::optional(ResourceType::Energy) }) {
        log.Clear();
        triggers.lines.clear();
        opener->OpenShopScreen(ShopScreen::Intent(target, "Game_Screen", "game_screen", ""));
        RunFrames(60);
        EXPECT_TRUE(log.Contains("We are not supposed to open limited shop with target other than Gems or Coins"))
            << (log.Lines().empty() ? "no lines" : log.Lines().back().text);
        EXPECT_TRUE(host->Stack().empty()) << "the limited shop closes itself";
        EXPECT_TRUE(host->InputEnabled());
        EXPECT_TRUE(triggers.lines.empty()) << "the visit never started";
    }
}

TEST_F(ShopScreenTest, TheEnergyCounterOpensOffersWithAnEnergyTileOnlyInTheOldDesign)
{
    for (const bool newDesign : { false, true }) {
        SCOPED_TRACE(newDesign ? "new" : "old");
        UseDesign(newDesign);
        LoadShop(true);
        auto* screen = Open(ResourceType::Energy, "energy");
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->Category(), ShopTab::Offers);
        EXPECT_EQ(screen->CurrentState(), State::Offers);
        ASSERT_NE(screen->BundleTile(), nullptr);
        EXPECT_EQ(screen->BundleTile()->CurrentState(), ShopBundlePresenter::State::Normal);
        std::vector<std::string> offers;
        for (auto* container : { screen->offersTopContainer, screen->offersBottomUpperContainer,
                 screen->offersBottomLeftContainer, screen->offersBottomRightContainer })
            for (const auto& header : Headers(*container))
                offers.push_back(header);
        if (newDesign)
            EXPECT_EQ(offers, (std::vector<std::string> { "Piggy Bank", "Energy Chest" }));
        else
            EXPECT_EQ(offers, (std::vector<std::string> { "Piggy Bank", "Energy Chest", "Energy" }));
        host->PopEverything(false);
        RunFrames(5);
        shop.reset();
    }
}

TEST_F(ShopScreenTest, ACoinsPackWithoutTheGemsFiresOutOfCurrencyAndSwitchesToGems)
{
    LoadShop(true);
    world.player.Gems.SetValue(5);
    auto* screen = Open(ResourceType::Coins);
    ASSERT_NE(screen, nullptr);
    auto tiles = Live<ShopItemPresenter>(*screen->productsContainer);
    ASSERT_FALSE(tiles.empty());
    tiles.front()->priceButton->Press();
    ASSERT_FALSE(triggers.lines.empty());
    EXPECT_EQ(triggers.lines.back(), R"(out_of_currency {"action":"purchase_coins","currency":"gems"})");
    EXPECT_EQ(screen->Category(), ShopTab::Gems);
    EXPECT_EQ(world.player.Gems.Value(), 5);
}

TEST_F(ShopScreenTest, TheGemsTabWaitsForTheFetchAndForTheConnection)
{
    LoadShop(true);
    world.server.hold = std::make_shared<engine::TaskCompletionSource<>>();
    auto* screen = Open(ResourceType::Gems, "gems");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->CurrentState(), State::Loading);
    EXPECT_TRUE(Events("Store_Open").empty()) << "reported once the fetch ends";
    world.server.Release();
    RunFrames(3);
    EXPECT_EQ(screen->CurrentState(), State::Products);
    EXPECT_EQ(Headers(*screen->productsContainer), std::vector<std::string> { "Gems" });
    EXPECT_EQ(Events("Store_Open").size(), 1u);

    engine::Reachability::Current().Set(engine::NetworkReachability::NotReachable);
    RunFrames(2);
    EXPECT_EQ(screen->CurrentState(), State::NoInternet);
    EXPECT_TRUE(Headers(*screen->productsContainer).empty());
    engine::Reachability::Current().Set(engine::NetworkReachability::ViaCarrier);
    RunFrames(2);
    EXPECT_EQ(screen->CurrentState(), State::Products);
    EXPECT_EQ(Headers(*screen->productsContainer), std::vector<std::string> { "Gems" });
}

// A server that takes the request and never answers: the tab gives up waiting with its Retry,
// and a Retry once the answer came shows the products.
TEST_F(ShopScreenTest, ACatalogThatNeverComesShowsRetryInsteadOfLoadingForGood)
{
    LoadShop(true);
    world.server.hold = std::make_shared<engine::TaskCompletionSource<>>();
    auto* screen = Open(ResourceType::Gems, "gems");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->CurrentState(), State::Loading);
    RunFrames(static_cast<int>(Shop::FetchWaitLimit * 60) + 2);
    EXPECT_EQ(screen->CurrentState(), State::NoInternet);
    ASSERT_TRUE(screen->retryButton->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(log.Contains("Shop catalog: no answer in time; the fetch goes on"));

    // Retry while the first fetch still hangs waits on that one, not on a second call.
    const auto calls = world.server.catalogCalls;
    screen->retryButton->Press();
    RunFrames(2);
    EXPECT_EQ(screen->CurrentState(), State::Loading);
    world.server.Release();
    RunFrames(3);
    EXPECT_EQ(screen->CurrentState(), State::Products);
    EXPECT_EQ(Headers(*screen->productsContainer), std::vector<std::string> { "Gems" });
    EXPECT_EQ(world.server.catalogCalls, calls);
}

TEST_F(ShopScreenTest, EveryTabVisitReportsAStoreOpenAndOnlyTheFirstNamesTheOpener)
{
    LoadShop(true);
    auto* screen = Open(ResourceType::Coins);
    ASSERT_NE(screen, nullptr);
    screen->OnClickGems();
    RunFrames(2);
    screen->OnClickItems();
    RunFrames(2);
    const auto opens = Events("Store_Open");
    ASSERT_EQ(opens.size(), 3u);
    EXPECT_EQ(opens[0]["screen_name"], "Game_Screen");
    EXPECT_EQ(opens[1]["screen_name"], "Store");
    EXPECT_EQ(opens[2]["screen_name"], "Store");
    EXPECT_EQ(Events("Screen_Shown").size(), 1u);

    screen->closeButton->Press();
    RunFrames(60);
    EXPECT_EQ(triggers.lines.back(), R"(exit_store {"section":"objects"})");
}

TEST_F(ShopScreenTest, APiggyBankRefreshReplacesItsTile)
{
    UseDesign(false);
    LoadShop(true);
    auto* screen = Open(ResourceType::Energy, "energy");
    ASSERT_NE(screen, nullptr);
    auto* container = screen->offersBottomUpperContainer;
    ASSERT_EQ(Headers(*container), std::vector<std::string> { "Piggy Bank" });
    const auto* before = Live<ShopItemCollectionPresenter>(*container).front();
    shop->RefreshPiggyBankProduct();
    RunFrames(2);
    const auto after = Live<ShopItemCollectionPresenter>(*container);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NE(after.front(), before);
}

} // namespace
} // namespace shoptest
