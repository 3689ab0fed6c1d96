// The composed scene's adverts, headless against the loopback game server: the game's ads manager
// stands in the facade, counts merges of the composed board once the main screen is up, and a
// playing advert shows above every screen until it ends or is closed.
#include "ComposedGameFixture.h"

#include "extras/SettingsScreen.h"
#include "game/AdvertOverlay.h"
#include "game/ShopScreenPorts.h"
#include "hud/LumvaleNavigationScreen.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "platform/vendors/AdsMediationSdk.h"
#include "postcards/MetagameScreen.h"
#include "screenkit/OrvaniButton.h"
#include "services/ads/AdsConfigManager.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/OrvaniAnalyticsTracker.h"
#include "shop/LumvaleAdManager.h"
#include "shop/ScreenPopupBuyEnergy.h"
#include "shop/Shop.h"

#include <optional>

namespace {

using namespace gametest;

class AdvertsIntegrationTest : public ComposedGameFixture {
protected:
    AdvertsIntegrationTest() { engine::AdsMediationSdk::Instance().Reset(); }
    ~AdvertsIntegrationTest() override { engine::AdsMediationSdk::Instance().Reset(); }

    static AdvertOverlay& Overlay()
    {
        return *engine::GameObject::Find("AdvertOverlay")->GetComponent<AdvertOverlay>();
    }

    static bool Started() { return App().GetMainScreen() != nullptr; }

    // The empty, unlocked cells of the board.
    static std::vector<Cell> FreeCells(BoardLogic& board)
    {
        std::vector<Cell> cells;
        for (std::int32_t y = 0; y < board.BoardSize().y; ++y)
            for (std::int32_t x = 0; x < board.BoardSize().x; ++x)
                if (!board.Item({ x, y }) && !board.IsLocked({ x, y }))
                    cells.push_back({ x, y });
        return cells;
    }

    static std::shared_ptr<Item> Place(
        GameInstaller& game, const std::string& id, Cell cell, std::vector<std::string> abilities = {})
    {
        ItemData data(&game.Catalog().GetItemConfig(id));
        data.AddAbilities(abilities);
        auto item = game.ItemFactory().Create(std::move(data));
        game.Board().GetBoard().Item(cell, item);
        item->OnCreate();
        return item;
    }

    // The "Ad_Check" events written for a placement.
    static int ChecksOf(const std::string& placement)
    {
        auto& tracker = dynamic_cast<orvani::OrvaniAnalyticsTracker&>(*orvani::Analytics::Instance()->Trackers().at(0));
        int count = 0;
        for (const auto& stat : tracker.Events())
            if (stat.Name == "Ad_Check" && stat.Payload && stat.Payload->contains("placement_id")
                && std::get<std::string>(stat.Payload->at("placement_id")) == placement)
                ++count;
        return count;
    }

    static int StoredMerges()
    {
        LocalStoragePrefs fresh;
        return fresh.Data().AdData.InterstitialCounters.GetOrCreateCounterValue(
            LumvaleAdManager::AdCustomCounters::Merges);
    }
};

TEST_F(AdvertsIntegrationTest, TheGamesManagerCountsMergesAndItsAdvertShowsAboveEveryScreenUntilClosed)
{
    auto& game = LoadGame();
    auto* ads = LumvaleAdManager::Instance();
    ASSERT_NE(ads, nullptr) << "the facade holds the game's ads manager";
    ASSERT_TRUE(RunReal([&] { return Started() && ads->HasActualPrecachedRewardedVideo(); }));
    ASSERT_NE(ads->ConfigManager(), nullptr);
    EXPECT_TRUE(ads->ConfigManager()->HasCustomCounter(LumvaleAdManager::AdCustomCounters::Merges))
        << "registered once the main screen is up";

    // A merge on the composed board counts for the between-ads rules and is saved.
    const int mergesBefore = StoredMerges();
    auto& board = game.Board();
    const auto free = FreeCells(board);
    ASSERT_GE(free.size(), 2u);
    const auto& item = game.Catalog().Items().front();
    ASSERT_TRUE(item.MergeInto);
    for (const auto cell : { free[0], free[1] })
        Place(game, item.Id, cell);
    ASSERT_TRUE(board.ResolveTwoPositions(free[0], free[1]));
    EXPECT_EQ(StoredMerges(), mergesBefore + 1);

    // The lobby's Play asks for its interstitial; the newcomers' rule of the built-in settings
    // refuses it this early.
    auto* lobby = ReachLobby();
    ASSERT_NE(lobby, nullptr);
    const auto checks = ChecksOf(LumvaleAdManager::AdPlacements::ReturnToMainScreenManual);
    lobby->OnClickPlay();
    EXPECT_EQ(ChecksOf(LumvaleAdManager::AdPlacements::ReturnToMainScreenManual), checks + 1);
    EXPECT_FALSE(engine::AdsMediationSdk::Instance().Playing());

    // A rewarded video plays above every screen; closing it early earns nothing.
    EXPECT_FALSE(Overlay().panel->ActiveSelf());
    std::optional<bool> rewarded;
    ASSERT_TRUE(ads->ShowRewardedVideo("energy", [&](bool r) { rewarded = r; }).WasShown);
    RunFrames(2);
    ASSERT_TRUE(Overlay().panel->ActiveSelf());
    EXPECT_EQ(Overlay().title->Text(), "Rewarded video");
    EXPECT_EQ(Overlay().countdown->Text().rfind("Ends in ", 0), 0u);
    Overlay().closeButton->Press();
    EXPECT_TRUE(RunReal([&] { return rewarded.has_value(); }, 5));
    EXPECT_EQ(rewarded, false);
    RunFrames(2);
    EXPECT_FALSE(Overlay().panel->ActiveSelf());

    // A reload marks the scene; the new one registers the counters again.
    LoadGame();
    ASSERT_TRUE(RunReal([&] { return Started(); }));
    EXPECT_TRUE(ads->ConfigManager()->HasCustomCounter(LumvaleAdManager::AdCustomCounters::Merges));
}

// An interstitial the game asks for over a screen that is not the board or the lobby waits for it
// to close; the one after a refused ask goes next, as it would have without the wait.
TEST_F(AdvertsIntegrationTest, AnInterstitialAskedOverAnotherScreenWaitsUntilItCloses)
{
    LoadGame();
    auto* ads = LumvaleAdManager::Instance();
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(ReachLobby(), nullptr);
    auto& sdk = engine::AdsMediationSdk::Instance();
    ASSERT_TRUE(RunReal([&] { return ads->HasActualPrecachedRewardedVideo(); }));
    RunFrames(30);

    App().Navigation().Push<SettingsScreen>(true);
    ASSERT_TRUE(RunReal([] { return Top<SettingsScreen>() != nullptr; }));
    EXPECT_FALSE(ads->ShowInterstitial("task_complete"));
    EXPECT_FALSE(ads->ShowInterstitial("debug_always_show"));
    RunFrames(30);
    EXPECT_FALSE(sdk.Playing()) << "nothing covers the open screen";
    EXPECT_EQ(ads->HeldInterstitials(), (std::vector<std::string> { "task_complete", "debug_always_show" }));

    Top<SettingsScreen>()->Close();
    ASSERT_TRUE(RunReal([&] { return sdk.Playing().has_value(); }));
    EXPECT_EQ(sdk.Playing()->format, engine::AdsMediationSdk::Format::Interstitial);
    EXPECT_NE(Top<MetagameScreen>(), nullptr) << "shown over the lobby it waited for";
    EXPECT_TRUE(ads->HeldInterstitials().empty());
}

// The first energy of the out-of-energy popup is free; once it is taken the priced energy stands
// beside a video, which pays the placement's units when watched to the end.
TEST_F(AdvertsIntegrationTest, TheOutOfEnergyPopupOffersAVideoOnceTheFreeEnergyIsTaken)
{
    auto& game = LoadGame();
    auto& shop = game.GetShop();
    ASSERT_TRUE(RunReal([&] {
        return Started() && shop.IsLoaded() && shop.EnergyProduct()
            && LumvaleAdManager::Instance()->HasActualPrecachedRewardedVideo();
    }));
    ASSERT_NE(ReachLobby(), nullptr);
    ASSERT_TRUE(shop.IsEnergyFree());
    ASSERT_EQ(shop.PurchaseProduct(*shop.EnergyProduct()), PurchaseResult::Success);
    game.Player().Energy.SetValue(0);

    game.ShopScreens().ShowBuyEnergyPopup();
    ASSERT_TRUE(RunReal([] { return Top<ScreenPopupBuyEnergy>() != nullptr; }));
    RunFrames(OpenFrames);
    auto* popup = Top<ScreenPopupBuyEnergy>();
    ASSERT_TRUE(popup->videoIconContainer->ActiveInHierarchy()) << "a video is offered";
    popup->videoButton->Press();
    auto& sdk = engine::AdsMediationSdk::Instance();
    ASSERT_TRUE(RunReal([&] { return sdk.Playing().has_value(); }, 5));
    EXPECT_EQ(sdk.Playing()->format, engine::AdsMediationSdk::Format::Rewarded);
    ASSERT_TRUE(RunReal([&] { return !sdk.Playing().has_value(); }, 60));
    EXPECT_TRUE(RunReal([&] { return game.Player().Energy.Value() > 0; }));
}

TEST_F(AdvertsIntegrationTest, ItemVideosAreOfferedByTheirRulesAndABubbledItemsVideoFreesIt)
{
    // The item videos wait on lessons this player has still to see; the test stays off the board.
    playTutorials = true;
    auto& game = LoadGame();
    auto* ads = LumvaleAdManager::Instance();
    ASSERT_TRUE(RunReal([&] { return Started() && ads->HasActualPrecachedRewardedVideo(); }));
    engine::AdsMediationSdk::Instance().SetPlaySeconds(1);
    const auto free = FreeCells(game.Board());
    ASSERT_GE(free.size(), 3u);
    // The built-in settings: a bubble costing at most 10 gems, five videos a day.
    auto lucky = Place(game, "wood_2", free[0], { "bubble" });
    lucky->Data().AllowedToShowRewardedVideo = true;
    auto unlucky = Place(game, "wood_2", free[1], { "bubble" });
    unlucky->Data().AllowedToShowRewardedVideo = false;

    int state = 0;
    EXPECT_FALSE(game.BubbledItemVideoDeterminers().Create(lucky)->CanShowRewardedVideo(state))
        << "the unbubbling tutorial is not done yet";
    EXPECT_EQ(state, 0b01111111);
    game.Player().CompleteTutorial(TutorialType::Unbubbling);
    int unluckyState = 0;
    EXPECT_FALSE(game.BubbledItemVideoDeterminers().Create(unlucky)->CanShowRewardedVideo(unluckyState));
    EXPECT_EQ(unluckyState, 0b11110111) << "its roll failed, for as long as it exists";
    auto determiner = game.BubbledItemVideoDeterminers().Create(lucky);
    ASSERT_TRUE(determiner->CanShowRewardedVideo(state));
    EXPECT_EQ(state, 0b11111111);

    // A producer's offer waits on its own tutorial.
    auto producer = Place(game, "tree_1", free[2]);
    producer->Data().AllowedToShowRewardedVideo = true;
    int producerState = 0;
    EXPECT_FALSE(game.ProducerItemVideoDeterminers().Create(producer)->CanShowRewardedVideo(producerState));
    EXPECT_EQ(producerState, 0b01111111);
    game.Player().CompleteTutorial(TutorialType::Producer);
    EXPECT_TRUE(game.ProducerItemVideoDeterminers().Create(producer)->CanShowRewardedVideo(producerState));

    std::optional<bool> rewarded;
    ASSERT_TRUE(ads->ShowRewardedVideo("bubbled_item", [&](bool r) { rewarded = r; }).WasShown);
    ASSERT_TRUE(RunReal([&] { return rewarded.has_value(); }, 10));
    ASSERT_EQ(rewarded, true);
    ASSERT_TRUE(lucky->TryUnBubbleForRewardedVideo());
    game.AdStats().AdvanceTypedNumberOfRewardedVideosWatched("bubbled_item");
    RunFrames(2);
    EXPECT_FALSE(game.Board().Item(free[0])->IsBubble());
    LocalStoragePrefs stored;
    EXPECT_EQ(stored.Data().AdData.TypedVideosCounter.at("bubbled_item").RewardVideosWatched, 1);
    EXPECT_EQ(stored.Data().AdData.OverallVideosCounter.RewardVideosWatched, 1);
}

} // namespace
