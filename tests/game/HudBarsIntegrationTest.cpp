/*
 * Plays the composed game through its screens and compares what the top and bottom bars show with
 * the player's model. Each test loads the game, changes a resource or presses a button, lets
 * frames run and then reads the widgets. A resource gain normally reaches its counter only as
 * flying copies land: the first test raises those landings by hand, while the grants test lets the
 * game's own reward paths run and waits for the counters to settle. Button tests follow the
 * navigation stack, so each waits for the expected screen on top before it presses further. The
 * last test renders the whole screen and compares it with a stored picture.
 */
#include "PlayedGameFixture.h"

#include "board/PlayerSave.h"
#include "board/ResourceController.h"
#include "extras/SettingsScreen.h"
#include "game/LumvaleApplication.h"
#include "hud/BoardView.h"
#include "hud/CarouselOrderCharacterPresenter.h"
#include "hud/CarouselOrderPresenter.h"
#include "hud/LevelInfoPopup.h"
#include "hud/LevelUpScreen.h"
#include "hud/OrderPopup.h"
#include "hud/OrderRewardScreen.h"
#include "hud/ProgressBar.h"
#include "hud/ScreenHUD.h"
#include "hud/SetupCamera.h"
#include "hud/SoftUpdateRewardScreen.h"
#include "hud/UIBottomBar.h"
#include "hud/UIResourcePresenterEnergy.h"
#include "hud/UIResourcePresenterReputation.h"
#include "hud/UITopBar.h"
#include "platform/render/Camera.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/Label.h"
#include "postcards/MetagameScreen.h"
#include "progression/LevelTable.h"
#include "progression/Order.h"
#include "progression/QuestAnalytics.h"
#include "progression/Reward.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/OrvaniValueLabel.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/OrvaniAnalyticsTracker.h"
#include "services/server/RewardRecords.h"
#include "shop/Shop.h"
#include "shop/ShopScreen.h"
#include "support/golden/GoldenImage.h"

#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace {

using namespace gametest;

class HudBarsIntegrationTest : public PlayedGameFixture {
protected:
    // Looks the bar up afresh on each call and dereferences it unchecked, so the game has to be
    // loaded first.
    static UITopBar& TopBar() { return *engine::GameObject::Find("UITopBar")->GetComponent<UITopBar>(); }
    // The counter's value once its count-up has run.
    std::int64_t Shown(const UIResourcePresenter& counter)
    {
        // This read advances the game by thirty frames. Without them the label could still be
        // counting and give a value between the old and the new one.
        RunFrames(30);
        return counter.valueLabel->CurrentValue();
    }
    // Events of that name with the value as their argument or anywhere in their payload.
    static int Logged(const std::string& name, const std::string& value)
    {
        // Expects the first tracker to be this type: an empty list throws from at, and another
        // type throws from the reference cast, so a changed tracker order fails loudly instead of
        // counting zero.
        auto& tracker = dynamic_cast<orvani::OrvaniAnalyticsTracker&>(*orvani::Analytics::Instance()->Trackers().at(0));
        int count = 0;
        for (const auto& event : tracker.Events()) {
            if (event.Name != name)
                continue;
            // A flag rather than a direct count, so an event that carries the value both as its
            // argument and in its payload counts once. Payload entries that are not strings are
            // passed over.
            bool found = event.ArgumentValue == value;
            if (event.Payload)
                for (const auto& [key, entry] : *event.Payload)
                    if (const auto* text = std::get_if<std::string>(&entry); text && *text == value)
                        found = true;
            count += found ? 1 : 0;
        }
        return count;
    }
};

TEST_F(HudBarsIntegrationTest, CountersShowSpendsAtOnceAndGainsInStepsAsTheirCopiesLand)
{
    auto& game = OpenGameScreen();
    auto& coins = *TopBar().coinsResourcePresenter;
    // A reward with no contents serves as the sender the event requires; the resource and the
    // amounts come from the item data passed beside it.
    const auto reward = game.RewardFactory().Create(std::vector<RewardConfig> {});
    // The index starts at 0, and amount is the whole gain, not one copy's share: 10 over 5 copies
    // means each landing is worth 2.
    const auto land = [&](ResourceType type, std::int32_t index, std::int32_t count, std::int32_t amount) {
        Reward::SingleItemReachedDestination().Invoke(
            *reward, Reward::FlyingCollectableItemData(index, count, Collectable { type, amount }));
    };
    const std::int64_t start = game.Player().Coins.Value();
    EXPECT_EQ(Shown(coins), start);

    // A gain of 10 flown as 5 copies: 2 more with each landing, the last on the exact value.
    game.Player().Coins.Add(10);
    EXPECT_EQ(Shown(coins), start) << "a gain waits for its copies";
    for (std::int32_t i = 0; i < 5; ++i) {
        land(ResourceType::Coins, i, 5, 10);
        EXPECT_EQ(Shown(coins), start + 2 * (i + 1)) << "copy " << i;
    }

    // A second gain while the first is still landing counts from its own old value.
    game.Player().Coins.Add(10);
    land(ResourceType::Coins, 0, 5, 10);
    land(ResourceType::Coins, 1, 5, 10);
    // The first gain ended on start + 10, and two of the five new copies add 2 each, giving start
    // + 14.
    EXPECT_EQ(Shown(coins), start + 14);
    game.Player().Coins.Add(6);
    land(ResourceType::Coins, 0, 3, 6);
    // The new gain's old value is start + 20, the model before the 6 was added. Its first of three
    // copies adds 2, so the counter goes from start + 14 to start + 22 although three copies of
    // the earlier gain never landed.
    EXPECT_EQ(Shown(coins), start + 20 + 2);

    // Copies of another resource leave the counter alone.
    land(ResourceType::Gems, 2, 3, 6);
    EXPECT_EQ(Shown(coins), start + 22);

    // The model stands at start + 26 while the counter still shows start + 22. The spend has to
    // bring it to start + 21, the model's value, and not merely take 5 off what was shown.
    const std::int64_t now = game.Player().Coins.Value();
    game.Player().Coins.Spend(5);
    EXPECT_EQ(Shown(coins), now - 5) << "a spend shows at once";
    game.Resources().AddResource(ResourceType::Coins, 7, false);
    EXPECT_EQ(Shown(coins), now + 2) << "a change without flight shows at once";

    // A copy landing after its counter is gone touches nothing.
    engine::Destroy(coins.GetGameObject());
    RunFrames(2);
    game.Player().Coins.Add(4);
    land(ResourceType::Coins, 0, 2, 4);
    RunFrames(2);
}

TEST_F(HudBarsIntegrationTest, ExperienceFillsTheLevelBarAndTheEnergyTimerShowsOnlyBelowCapacity)
{
    auto& game = OpenGameScreen();
    auto& energy = *TopBar().energyResourcePresenter;
    const auto capacity = game.Player().EnergyCapacity();
    // Capacity itself is the boundary: a full store hides the timer, and one unit less brings it
    // up.
    game.Player().Energy.SetValue(capacity);
    RunFrames(2);
    EXPECT_FALSE(energy.timerContainer->ActiveSelf());
    game.Player().Energy.SetValue(capacity - 1);
    RunFrames(2);
    ASSERT_TRUE(energy.timerContainer->ActiveSelf());
    // The cooldown is read after the frames have run, so the text and the model are compared at
    // the same moment. A cooldown of 90 would read as 90s behind the fixed-width tag.
    EXPECT_EQ(energy.timerText->Text(), "<mspace=16>" + std::to_string(game.Player().EnergyCooldown()) + "s");

    auto& level = *TopBar().reputationResourcePresenter;
    EXPECT_EQ(Shown(level), game.Player().Reputation());
    EXPECT_EQ(level.currentLevelLabel->CurrentValue(), game.Player().Level());
    const auto before = game.Player().Reputation();
    game.Resources().AddResource(ResourceType::Reputation, 3, false);
    EXPECT_EQ(Shown(level), before + 3) << "an experience change without flight shows at once";
    // The call to Shown above has already run thirty frames, which gives the bar the same time to
    // fill as the number beside it.
    EXPECT_FLOAT_EQ(level.reputationBar->GetValue(), game.Player().ReputationProgress());
}

TEST_F(HudBarsIntegrationTest, TheBarsOpenTheShopSettingsAndLobbyAndLockOverATransparentScreen)
{
    // Locked, the shop leaves its place empty; unlocking it shows the button at once.
    auto& game = LoadGame();
    // Locked before the game screen is first opened, so the screen has to come up in the locked
    // layout rather than switch to it.
    game.Player().LockGatedFeatures({ std::string(GatedFeature::Shop) });
    ASSERT_NE(WaitForTop<MetagameScreen>(), nullptr);
    Click("MetagameScreen/PlayButton");
    auto* screen = WaitForTop<ScreenHUD>();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->shopButtonContainer->ActiveSelf());
    EXPECT_TRUE(screen->spacerIfShopLocked->ActiveSelf());
    EXPECT_FALSE(TopBar().energyResourcePresenter->button->Interactable());
    // No frames are run between the unlock and the two checks, so the button and the spacer have
    // to swap within this call.
    game.Player().UnlockGatedFeature(std::string(GatedFeature::Shop));
    EXPECT_TRUE(screen->shopButtonContainer->ActiveSelf());
    EXPECT_FALSE(screen->spacerIfShopLocked->ActiveSelf());

    Click(TopBar().coinsResourcePresenter->GetGameObject());
    auto* shop = WaitForTop<ShopScreen>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->Category(), ShopTab::Coins);
    // The value is the place the shop was opened from, found in the event's argument or payload.
    // At least one is asked for because the exact number of such events is not the point here.
    EXPECT_GE(Logged("Screen_Shown", "top_game_screen"), 1);
    shop->Close();
    ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);

    Click(screen->bottomBar->shopButton->GetGameObject());
    shop = WaitForTop<ShopScreen>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->Category(), ShopTab::Offers) << "the bottom bar's shop opens on its own first tab";
    shop->Close();
    ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);

    // Over the settings popup the bar shows but takes no presses; it is usable again after.
    Click(TopBar().settingsButton->GetGameObject());
    ASSERT_NE(WaitForTop<SettingsScreen>(), nullptr);
    EXPECT_FALSE(TopBar().coinsResourcePresenter->button->Interactable());
    EXPECT_FALSE(TopBar().settingsButton->Interactable());
    Top<SettingsScreen>()->Close();
    ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
    EXPECT_TRUE(TopBar().coinsResourcePresenter->button->Interactable());
    EXPECT_TRUE(TopBar().energyResourcePresenter->button->Interactable());

    Click(screen->bottomBar->metagameButton->GetGameObject());
    EXPECT_NE(WaitForTop<MetagameScreen>(), nullptr) << "the bottom bar's lobby button";
}

TEST_F(HudBarsIntegrationTest, TheTopBarHidesWhileTheOpeningCutsceneRuns)
{
    // Both flags are set before the load, because the opening cutscene has to be on top by the
    // time loading is done.
    playOpening = true;
    skipCutscenes = false;
    LoadGame();
    ASSERT_NE(WaitForTop<CutsceneScreen>(), nullptr);
    EXPECT_FALSE(TopBar().mainContainer->ActiveSelf());
    Click("CutsceneScreen/FastForwardButton");
    Click("CutsceneScreen/SkipCutsceneButton");
    // Skipping the opening leads straight to the game screen, with no press on the lobby's play
    // button in between.
    ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
    EXPECT_TRUE(TopBar().mainContainer->ActiveSelf());
}

TEST_F(HudBarsIntegrationTest, TheReturnFunnelStepIsLoggedOnTheSecondOpeningOnly)
{
    OpenGameScreen();
    EXPECT_EQ(Logged("User_Funnel", "game_screen_return_1"), 0);
    // The expected count is a running total: the second opening brings it from 0 to 1, and the
    // third has to leave it at 1.
    for (int opening = 2; opening <= 3; ++opening) {
        Click(Top<ScreenHUD>()->bottomBar->metagameButton->GetGameObject());
        ASSERT_NE(WaitForTop<MetagameScreen>(), nullptr);
        Click("MetagameScreen/PlayButton");
        ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
        EXPECT_EQ(Logged("User_Funnel", "game_screen_return_1"), 1) << "opening " << opening;
    }
}

TEST_F(HudBarsIntegrationTest, ALobbyPressTrackedForATutorialReturnsToTheLobbyAndCompletesItsTask)
{
    OpenGameScreen();
    auto& bar = *Top<ScreenHUD>()->bottomBar;
    // Shared with the bar, so the test can still ask about the task after the press has used it.
    auto task = std::make_shared<engine::TaskCompletionSource<bool>>();
    bar.TrackMetagameClick(task);
    Click(bar.metagameButton->GetGameObject());
    // Checked before the wait for the lobby, so completion is tied to the press and not to the
    // lobby having arrived.
    EXPECT_TRUE(task->GetTask().IsCompleted());
    EXPECT_NE(WaitForTop<MetagameScreen>(), nullptr);
}

// Stands in for the quest analytics that the order factory requires, so the order made by hand
// below reports nothing.
class NoQuestReports final : public IQuestAnalytics {
public:
    void LogQuestEvent(const QuestReport&) override { }
    void LogUserAcquisition(const std::string&) override { }
};

TEST_F(HudBarsIntegrationTest, EveryCounterEndsOnTheModelWhateverPaidIt)
{
    struct Grant {
        const char* path;
        std::function<void(GameInstaller&)> pay;
    };
    // The grants run in this order on one game, so each starts from the balances the earlier ones
    // left. That is why the checks compare with the live model and not with fixed totals.
    const Grant grants[] = {
        { "a shop buy of coins for gems",
            [this](GameInstaller& game) {
                // Pays for the pack, so this path moves two counters: gems go up and then down,
                // and coins go up.
                game.Player().Gems.Add(500);
                auto& pack = (*game.GetShop().CoinsProducts()).back();
                ASSERT_EQ(game.GetShop().PurchaseProduct(pack), PurchaseResult::Success);
            } },
        { "the free energy",
            [this](GameInstaller& game) {
                game.Player().Energy.SetValue(0);
                ASSERT_TRUE(game.GetShop().IsEnergyFree());
                ASSERT_EQ(game.GetShop().PurchaseProduct(*game.GetShop().EnergyProduct()), PurchaseResult::Success);
            } },
        { "an order's reward",
            [this](GameInstaller& game) {
                // The factory takes this object by reference, so it has to be declared first. It
                // and the order stay in scope until the screen is gone, because the wait at the
                // end holds the function open.
                NoQuestReports quests;
                const Order::Factory orders { game.RewardFactory(), quests };
                const auto order = orders.Create(std::make_shared<OrderData>(OrderType::Story,
                    std::make_shared<OrderConfig>(nlohmann::json::parse(R"({"id":"paid_order","tasks":[
                        {"id":"paid_1","position":1,"required_items":[{"id":"wood_3","quantity":1}],
                         "rewards":[{"reward_type":"coins","quantity":40},{"reward_type":"xp","quantity":3},
                                    {"reward_type":"gems","quantity":2}]}]})")
                                                      .get<OrderConfig>())));
                const engine::Handle<OrderRewardScreen> shown(
                    App().Navigation().Push<OrderRewardScreen>(OrderPopupIntent(order->Id(), order, 0, false), true));
                ASSERT_TRUE(shown);
                // The handle turns false once the screen is destroyed. Nothing is pressed, so the
                // screen has to finish paying and close by itself within the wait.
                ASSERT_TRUE(RunReal([&] { return !shown; }));
            } },
        { "a level-up",
            [this](GameInstaller& game) {
                const auto* entry = game.Levels().FindLevel(game.Player().Level());
                ASSERT_NE(entry, nullptr);
                // Sets experience to the figure the table gives for the current level, which makes
                // the popup's level-up button usable.
                game.Player().SetReputation(entry->Reputation);
                Click("UITopBar/ReputationCounter");
                ASSERT_NE(WaitForTop<LevelInfoPopup>(), nullptr);
                Click("LevelInfoPopup/LevelUpButton");
                ASSERT_TRUE(RunReal([] { return Top<LevelUpScreen>() != nullptr; }));
                // The screen can be on top while navigation still holds input back, and a press
                // made then could be lost.
                ASSERT_TRUE(RunReal([&] { return App().Navigation().InputEnabled(); }));
                RunFrames(30);
                Click("LevelUpScreen/ContinueButton");
                ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
            } },
        { "a server reward",
            [this](GameInstaller& game) {
                orvani::UserReward reward;
                reward.Id = 77;
                reward.Reward = nlohmann::json::parse(R"({"reward_type": "bundle", "content": [
                    {"reward_type": "gems", "quantity": 9}, {"reward_type": "coins", "quantity": 30}]})")
                                    .get<orvani::rewards::Reward>();
                // Handed to the shop directly, so no server exchange is needed. One bundle pays
                // both gems and coins, and both counters have to follow.
                game.GetShop().OnRewardReceived(reward);
            } },
        { "an update's reward",
            [this](GameInstaller&) {
                const engine::Handle<SoftUpdateRewardScreen> shown(App().Navigation().Push<SoftUpdateRewardScreen>(
                    SoftUpdateRewardScreenIntent { nlohmann::json::parse(R"([{"reward_type":"coins","quantity":25},
                        {"reward_type":"energy","quantity":12}])")
                                                       .get<std::vector<RewardConfig>>(),
                        "1.1" },
                    true));
                ASSERT_TRUE(shown);
                ASSERT_TRUE(RunReal([&] { return !shown; }));
            } },
        { "the debug menu's setters",
            [this](GameInstaller& game) {
                // These setters take an absolute value, so the current balance is read first and
                // raised by 123.
                game.Resources().SetResource(ResourceType::Coins, game.Player().Coins.Value() + 123);
                game.Resources().SetResource(ResourceType::Reputation, game.Player().Reputation() + 1);
            } },
    };
    auto& game = OpenGameScreen();
    auto& bar = TopBar();
    // Shown and done counting.
    const auto settled = [](const UIResourcePresenter& counter, std::int64_t model) {
        // Both conditions are needed: a label that is still counting can pass through the model's
        // value for a moment without resting there.
        return !counter.valueLabel->IsUpdating() && counter.valueLabel->CurrentValue() == model;
    };
    // Reads the model anew on each call, so energy that changes during the wait is compared with
    // its present value. All four counters are checked after each grant, including those it should
    // have left alone.
    const auto onModel = [&] {
        return settled(*bar.coinsResourcePresenter, game.Player().Coins.Value())
            && settled(*bar.gemsResourcePresenter, game.Player().Gems.Value())
            && settled(*bar.energyResourcePresenter, game.Player().Energy.Value())
            && settled(*bar.reputationResourcePresenter, game.Player().Reputation());
    };
    for (const auto& grant : grants) {
        SCOPED_TRACE(grant.path);
        grant.pay(game);
        // A failed ASSERT inside a grant returns only from its lambda, so without this check the
        // loop would go on with the game in an unknown state.
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(RunReal(onModel)) << "coins " << bar.coinsResourcePresenter->valueLabel->CurrentValue() << "/"
                                      << game.Player().Coins.Value() << ", gems "
                                      << bar.gemsResourcePresenter->valueLabel->CurrentValue() << "/"
                                      << game.Player().Gems.Value() << ", energy "
                                      << bar.energyResourcePresenter->valueLabel->CurrentValue() << "/"
                                      << game.Player().Energy.Value() << ", experience "
                                      << bar.reputationResourcePresenter->valueLabel->CurrentValue() << "/"
                                      << game.Player().Reputation();
        // Settled for good: no late landing moves a counter off the model.
        RunFrames(120);
        EXPECT_TRUE(onModel());
        // The next grant presses or pushes from the game screen, so it has to be back on top
        // first.
        ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
    }
}

TEST_F(HudBarsIntegrationTest, TheGameScreenWithItsBarsMatchesTheGoldenImage)
{
    auto& game = OpenGameScreen();
    RunFrames(60);
    // The story card shows its character's face, the very picture the album and the cutscenes
    // draw for the neutral emotion, and never the character's id as text.
    const CarouselOrderPresenter* story = nullptr;
    // The carousel holds presenters of several order types. Should more than one be a story card,
    // the last one found is used.
    for (auto* group : engine::GameObject::Find("OrderContainer")->GetComponentsInChildren<CarouselOrderPresenter>())
        if (group->Type() == OrderType::Story)
            story = group;
    ASSERT_NE(story, nullptr);
    const auto visual = game.Characters().GetVisual(story->CharacterId());
    ASSERT_TRUE(visual);
    const auto face = visual->GetCharacterEmotion("neutral", CharacterSide::Left);
    ASSERT_TRUE(face);
    auto& sprites = engine::GameObject::Find("BoardView")->GetComponent<BoardView>()->Sprites();
    const auto& image = story->Character().CharacterImage();
    EXPECT_TRUE(image.GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(image.sprite, sprites.Get(*face));
    // Scans each label below the card, so the id is caught wherever it might be written.
    for (const auto* label : story->GetGameObject().GetComponentsInChildren<engine::Label>())
        EXPECT_NE(label->Text(), story->CharacterId());
    // The list is built from the interface as the scene's current camera sees it, then drawn
    // offscreen at the fixture's fixed size, so no window is involved and the picture's dimensions
    // stay the same.
    engine::DrawList list;
    ui.BuildDrawList(list, SetupCamera::Current()->camera);
    engine::OffscreenRenderer renderer { Width, Height, fonts };
    renderer.Render(list);
    // The path starts from the source directory, so the picture is found whatever directory the
    // test runs in.
    testsupport::ExpectMatchesGolden(
        renderer, std::filesystem::path(LUMVALE_SOURCE_DIR) / "tests/game/golden/game_screen.png");
}

} // namespace
