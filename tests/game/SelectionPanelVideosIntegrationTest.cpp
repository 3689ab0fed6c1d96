// The selection panel's rewarded videos on the composed game screen, played by pointer events with
// the ads stand-in on the manual clock: the offer follows the item's rules, a watched video frees
// or recharges the item and is counted, a video that earns nothing gives its time back, and a video
// that ends after the game screen went still settles the item and frees the input.
#include "PlayedGameFixture.h"

#include "board/CreateItemCommand.h"
#include "board/Item.h"
#include "board/ItemActiveProducerAbility.h"
#include "board/ItemBubbleAbility.h"
#include "board/ItemData.h"
#include "board/UnixTimestamp.h"
#include "hud/BubbleItemSelected.h"
#include "hud/ProducerItemSelected.h"
#include "hud/QuickInfoPanel.h"
#include "hud/QuickInfoPanelButton.h"
#include "platform/ui/Label.h"
#include "platform/vendors/AdsMediationSdk.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/OrvaniAnalyticsTracker.h"
#include "shop/LumvaleAdManager.h"
#include "shop/RewardedVideoFailedPopup.h"

namespace {

using namespace gametest;

class SelectionPanelVideosIntegrationTest : public PlayedGameFixture {
protected:
    SelectionPanelVideosIntegrationTest() { engine::AdsMediationSdk::Instance().Reset(); }
    ~SelectionPanelVideosIntegrationTest() override { engine::AdsMediationSdk::Instance().Reset(); }

    // The game screen with a rewarded video loaded and the lessons the item offers wait for done.
    GameInstaller& OpenWithVideo()
    {
        auto& game = OpenGameScreen();
        auto* ads = LumvaleAdManager::Instance();
        EXPECT_NE(ads, nullptr);
        EXPECT_TRUE(RunReal([&] { return ads && ads->HasActualPrecachedRewardedVideo(); }));
        game.Player().CompleteTutorial(TutorialType::Unbubbling);
        game.Player().CompleteTutorial(TutorialType::Producer);
        engine::AdsMediationSdk::Instance().SetPlaySeconds(2);
        return game;
    }

    // An item with extra abilities in the first free cell, its video roll fixed.
    std::optional<Cell> Place(
        GameInstaller& game, const std::string& id, std::vector<std::string> abilities, bool videoAllowed)
    {
        const auto free = game.Board().GetBoard().TryGetFirstEmptySlot();
        if (!free)
            return std::nullopt;
        ItemData data(&game.Catalog().GetItemConfig(id));
        data.AddAbilities(abilities);
        data.AllowedToShowRewardedVideo = videoAllowed;
        CreateItemCommand spawn(*free, std::move(data), std::make_shared<Item::SpawnedFromScreenLoaded>());
        if (!game.Board().ExecuteCommand(spawn, true))
            return std::nullopt;
        RunFrames(2);
        return free;
    }

    QuickInfoPanel* Panel()
    {
        auto* object = engine::GameObject::Find("QuickInfoPanel");
        return object ? object->GetComponent<QuickInfoPanel>() : nullptr;
    }
    bool IsOpen(const std::string& key)
    {
        auto* button = Panel()->FindButton(key);
        return button && button->IsOpen();
    }
    void Press(const std::string& key)
    {
        ASSERT_TRUE(IsOpen(key)) << key;
        Click(Panel()->FindButton(key)->GetGameObject());
    }
    bool InputFree() { return App().Navigation().InputEnabled(); }
    static bool Playing() { return engine::AdsMediationSdk::Instance().Playing().has_value(); }

    static int Watched(const std::string& type)
    {
        LocalStoragePrefs stored;
        const auto& typed = stored.Data().AdData.TypedVideosCounter;
        const auto found = typed.find(type);
        return found == typed.end() ? 0 : found->second.RewardVideosWatched;
    }
    static int OverallWatched()
    {
        LocalStoragePrefs stored;
        return stored.Data().AdData.OverallVideosCounter.RewardVideosWatched;
    }
    // The "Ad_Received_Rewarded" events written for an analytics placement.
    static int ReceivedRewarded(const std::string& placement)
    {
        auto& tracker = dynamic_cast<orvani::OrvaniAnalyticsTracker&>(*orvani::Analytics::Instance()->Trackers().at(0));
        int count = 0;
        for (const auto& event : tracker.Events())
            if (event.Name == "Ad_Received_Rewarded" && event.Payload && event.Payload->contains("placement")
                && std::get<std::string>(event.Payload->at("placement")) == placement)
                ++count;
        return count;
    }
    static double FinishAt(const Item& item)
    {
        return *dynamic_cast<ItemBubbleAbility&>(*item.Bubble).TypedData().FinishAt;
    }
};

TEST_F(SelectionPanelVideosIntegrationTest, ABubbledItemOffersItsVideoByItsRollAndTheWatchedVideoFreesIt)
{
    auto& game = OpenWithVideo();
    const auto unlucky = Place(game, "wood_2", { "bubble" }, false);
    ASSERT_TRUE(unlucky);
    Tap(CellCentre(*unlucky));
    EXPECT_TRUE(IsOpen(BubbleItemSelected::UnlockButtonKey)) << "its roll failed: freeing for currency only";
    EXPECT_FALSE(Panel()->FindButton(BubbleItemSelected::RewardedVideoButtonKey));

    const auto cell = Place(game, "wood_2", { "bubble" }, true);
    ASSERT_TRUE(cell);
    const auto item = game.Board().GetBoard().Item(*cell);
    Tap(CellCentre(*cell));
    EXPECT_TRUE(IsOpen(BubbleItemSelected::RewardedVideoButtonKey));
    EXPECT_FALSE(Panel()->FindButton(BubbleItemSelected::UnlockButtonKey));

    Press(BubbleItemSelected::RewardedVideoButtonKey);
    ASSERT_TRUE(Playing());
    EXPECT_FALSE(InputFree());
    EXPECT_TRUE(dynamic_cast<ItemBubbleAbility&>(*item->Bubble).IsPaused());
    ASSERT_TRUE(RunUntil([&] { return !Playing(); }, 5));
    RunFrames(2);

    EXPECT_FALSE(game.Board().GetBoard().Item(*cell)->IsBubble());
    EXPECT_TRUE(InputFree());
    EXPECT_EQ(Panel()->CurrentSelectionLogic(), nullptr) << "the freed item is deselected";
    EXPECT_EQ(Panel()->infoHeader->Text(), QuickInfoPanel::ItemInformation);
    EXPECT_EQ(Watched("bubbled_item"), 1);
    EXPECT_EQ(OverallWatched(), 1);
    EXPECT_EQ(ReceivedRewarded("bubble_unlock"), 1);
}

TEST_F(SelectionPanelVideosIntegrationTest, ARechargingProducersVideoSkipsTheRechargeOrGivesTheAdvertsTimeBack)
{
    struct Case {
        const char* name;
        bool closedEarly;
    };
    // Closed early first: the watched skip counts as the player's free one, whose cost of 0 lets the
    // video pass the cost threshold.
    for (const auto& test : { Case { "closed early", true }, Case { "watched", false } }) {
        SCOPED_TRACE(test.name);
        auto& game = OpenWithVideo();
        const auto cell = Place(game, "tree_1", {}, true);
        ASSERT_TRUE(cell);
        const auto item = game.Board().GetBoard().Item(*cell);
        auto& charge = dynamic_cast<ItemActiveProducerAbility&>(*item->ActiveProducer).Rechargeable();
        charge.Discharge();
        Tap(CellCentre(*cell));
        RunFrames(2);
        ASSERT_TRUE(item->IsCharging());
        EXPECT_TRUE(IsOpen(ProducerItemSelected::RewardedVideoButtonKey));
        EXPECT_FALSE(IsOpen(ProducerItemSelected::SkipCooldownButtonKey)) << "one or the other";

        const int watched = Watched("producer_cooldown");
        const int received = ReceivedRewarded("producer_skip");
        const double refillAt = charge.Timestamp();
        const double resetAt = charge.ResetTimestamp();
        const double before = UnixTimestamp::GetTotalMilliseconds();
        Press(ProducerItemSelected::RewardedVideoButtonKey);
        ASSERT_TRUE(Playing());
        EXPECT_FALSE(InputFree());
        if (test.closedEarly) {
            RunFrames(60);
            engine::AdsMediationSdk::Instance().Close();
        }
        // A close without its reward reports after the provider's grace for a late reward.
        ASSERT_TRUE(RunReal([&] { return !Playing() && InputFree(); }, 5));
        RunFrames(2);
        const double advert = UnixTimestamp::GetTotalMilliseconds() - before;

        EXPECT_TRUE(InputFree());
        EXPECT_EQ(item->IsCharging(), test.closedEarly);
        EXPECT_EQ(Watched("producer_cooldown") - watched, test.closedEarly ? 0 : 1);
        EXPECT_EQ(ReceivedRewarded("producer_skip") - received, test.closedEarly ? 0 : 1);
        if (test.closedEarly) {
            // The advert ran about a second; the time from the press to the end is the upper bound.
            EXPECT_GT(charge.Timestamp() - refillAt, 900);
            EXPECT_LE(charge.Timestamp() - refillAt, advert);
            EXPECT_DOUBLE_EQ(charge.ResetTimestamp() - resetAt, charge.Timestamp() - refillAt);
            // Still recharging: one recharge button, the skip while the next video loads.
            EXPECT_NE(IsOpen(ProducerItemSelected::RewardedVideoButtonKey),
                IsOpen(ProducerItemSelected::SkipCooldownButtonKey));
        } else {
            EXPECT_FALSE(IsOpen(ProducerItemSelected::RewardedVideoButtonKey));
            EXPECT_FALSE(IsOpen(ProducerItemSelected::SkipCooldownButtonKey));
        }
    }
}

TEST_F(SelectionPanelVideosIntegrationTest, AVideoEndingAfterTheGameScreenWentSettlesTheItemAndFreesTheInput)
{
    for (const bool rewarded : { true, false }) {
        SCOPED_TRACE(rewarded ? "rewarded" : "closed early");
        auto& game = OpenWithVideo();
        const auto cell = Place(game, "wood_2", { "bubble" }, true);
        ASSERT_TRUE(cell);
        const auto item = game.Board().GetBoard().Item(*cell);
        const double finishAt = FinishAt(*item);
        const int watched = Watched("bubbled_item");
        Tap(CellCentre(*cell));
        Press(BubbleItemSelected::RewardedVideoButtonKey);
        ASSERT_TRUE(Playing());

        // The game screen, its panel and its buttons go while the advert plays.
        App().Navigation().PopToRoot(false);
        RunFrames(30);
        ASSERT_EQ(Panel(), nullptr);
        if (!rewarded)
            engine::AdsMediationSdk::Instance().Close();
        // Ended once the bubble runs again (a close reports after the provider's grace).
        ASSERT_TRUE(RunReal(
            [&] {
                return !Playing() && (!item->Bubble || !dynamic_cast<ItemBubbleAbility&>(*item->Bubble).IsPaused());
            },
            5));
        RunFrames(2);

        EXPECT_TRUE(InputFree());
        const auto& now = game.Board().GetBoard().Item(*cell);
        ASSERT_EQ(now, item);
        EXPECT_EQ(now->IsBubble(), !rewarded);
        EXPECT_EQ(Watched("bubbled_item") - watched, rewarded ? 1 : 0);
        if (!rewarded) {
            EXPECT_GT(FinishAt(*now) - finishAt, 400) << "the advert's time is given back";
        }
    }
}

TEST_F(SelectionPanelVideosIntegrationTest, AVideoThatCannotBeDisplayedShowsThePopupAndFreesTheInput)
{
    auto& game = OpenWithVideo();
    engine::AdsMediationSdk::Instance().SetDisplayFailure(7);
    const auto cell = Place(game, "wood_2", { "bubble" }, true);
    ASSERT_TRUE(cell);
    const auto item = game.Board().GetBoard().Item(*cell);
    Tap(CellCentre(*cell));
    Press(BubbleItemSelected::RewardedVideoButtonKey);
    EXPECT_NE(WaitForTop<RewardedVideoFailedPopup>(), nullptr);
    EXPECT_TRUE(InputFree());
    EXPECT_TRUE(game.Board().GetBoard().Item(*cell)->IsBubble());
    EXPECT_FALSE(dynamic_cast<ItemBubbleAbility&>(*item->Bubble).IsPaused());
    EXPECT_EQ(Watched("bubbled_item"), 0);
}

} // namespace
