// The order popup, the order reward screen and the level screens in the composed game, reached
// through the game's navigation and driven by pointer events where a person would press.
#include "PlayedGameFixture.h"

#include "board/PlayerModel.h"
#include "hud/CarouselPorts.h"
#include "hud/ItemInfoPopup.h"
#include "hud/LevelInfoPopup.h"
#include "hud/LevelUpScreen.h"
#include "hud/OrderPopup.h"
#include "hud/OrderRewardScreen.h"
#include "hud/ProgressBar.h"
#include "hud/ScreenHUD.h"
#include "hud/UIResourcePresenterReputation.h"
#include "hud/UITopBar.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "postcards/MetagameScreen.h"
#include "progression/LevelTable.h"
#include "progression/Order.h"
#include "progression/Postcard.h"
#include "progression/PostcardAlbum.h"
#include "progression/QuestAnalytics.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/OrvaniValueLabel.h"
#include "shell/LocalizationHelper.h"
#include "support/LogCapture.h"
#include "support/golden/GoldenImage.h"

#include <filesystem>

namespace {

using namespace gametest;
using TaskState = OrderPopupTaskItemPresenter::TaskState;
using Entry = OrderRewardItemPresenter::Entry;

// Reads each count back from the tile's label, so a comparison checks what the player sees and not
// the data behind it. std::stoi throws on text that does not begin with a number, so "5" works and
// "x5" would fail the test.
std::vector<Entry> EntriesOf(const std::vector<OrderRewardItemPresenter*>& tiles)
{
    std::vector<Entry> entries;
    for (const auto* tile : tiles)
        entries.push_back({ tile->RewardType(), tile->ItemId(), std::stoi(tile->quantityLabel->Text()) });
    return entries;
}

class OrderScreensIntegrationTest : public PlayedGameFixture {
protected:
    // Looks only among the current postcard's story orders and returns null for an id that is not
    // there. One test relies on that null to prove that an order has left the postcard.
    static std::shared_ptr<Order> StoryOrder(const std::string& id)
    {
        for (const auto& order : Installer().Album().CurrentPostcard()->StoryOrders())
            if (order->Id() == id)
                return order;
        return nullptr;
    }
    // Neither lookup is checked for null, so this and the two helpers below may be called only
    // while the game's top bar exists.
    static UITopBar& TopBar() { return *engine::GameObject::Find("UITopBar")->GetComponent<UITopBar>(); }
    static int TopBarOrder() { return TopBar().GetComponent<engine::Canvas>()->SortingOrder(); }
    // The level on the top bar's level counter.
    static std::int64_t LevelShown() { return TopBar().ReputationPresenter()->currentLevelLabel->CurrentValue(); }
    // Counts the records waiting for an order, whichever of its tasks they belong to. A record
    // without an id reads as an empty string and so matches none of the orders asked for here.
    std::int32_t QueuedRecords(const std::string& id)
    {
        std::int32_t count = 0;
        for (const auto& record : Installer().Player().UnclaimedOrderData())
            count += record.value("id", std::string {}) == id ? 1 : 0;
        return count;
    }
};

TEST_F(OrderScreensIntegrationTest, TheLevelCounterLeadsThroughTheLevelPopupToTheLevelUpAndItsRewards)
{
    auto& game = OpenGameScreen();
    auto& player = game.Player();
    // Copied before anything changes, since the later checks compare against level + 1.
    const auto level = player.Level();
    const auto* entry = game.Levels().FindLevel(level);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(LevelShown(), level);

    // Short of the level's experience the popup only informs. The bar stays in front of it,
    // unusable, and goes back to its own place once it closes.
    player.SetReputation(entry->Reputation - 1);
    Click("UITopBar/ReputationCounter");
    auto* popup = WaitForTop<LevelInfoPopup>();
    ASSERT_NE(popup, nullptr);
    // One above the popup is what keeps the bar in front of it. The expectation follows the
    // popup's own order, so it holds wherever the popup is stacked.
    EXPECT_EQ(TopBarOrder(), popup->GetComponent<engine::Canvas>()->SortingOrder() + 1);
    EXPECT_FALSE(TopBar().ReputationPresenter()->button->Interactable());
    EXPECT_EQ(popup->messageLabel->Text(), LevelInfoPopup::NotReadyText);
    // With 50 needed, the label would read "49/50".
    EXPECT_EQ(popup->reputationValue->Text(),
        std::to_string(entry->Reputation - 1) + "/" + std::to_string(entry->Reputation));
    EXPECT_FALSE(popup->completeButton->ActiveSelf());
    Click("LevelInfoPopup/OkayButton");
    ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
    EXPECT_EQ(TopBarOrder(), UITopBar::SortingOrder);

    // Exactly the needed amount is enough; the popup then offers the level-up and its bar is full.
    player.SetReputation(entry->Reputation);
    Click("UITopBar/ReputationCounter");
    popup = WaitForTop<LevelInfoPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->messageLabel->Text(), LevelInfoPopup::ReadyText);
    EXPECT_FLOAT_EQ(popup->reputationBar->GetValue(), 1);
    EXPECT_TRUE(popup->rewardLayoutContainer->ActiveSelf());
    // Made for the level being left, not the one reached. The same reward is the measure for the
    // popup's tiles, the level-up screen's tiles and the coins paid.
    const auto reward = game.Levels().CreateLevelReward(level);
    EXPECT_EQ(EntriesOf(popup->RewardItems()),
        OrderRewardItemPresenter::EntriesOf(*reward, OrderRewardItemPresenter::EntryOrder::ItemsFirst));

    // Taken before the click, because the level-up pays the reward.
    const auto coins = player.Coins.Value();
    Click("LevelInfoPopup/LevelUpButton");
    ASSERT_TRUE(RunReal([&] { return Top<LevelUpScreen>() != nullptr; }));
    auto* screen = Top<LevelUpScreen>();
    RunFrames(1);
    EXPECT_EQ(TopBarOrder(), screen->GetComponent<engine::Canvas>()->SortingOrder() + 1)
        << "the counters show the rewards landing";
    EXPECT_EQ(player.Level(), level + 1);
    // The player had exactly what the level asked for, so nothing is left over.
    EXPECT_EQ(player.Reputation(), 0);
    // Input stays off while the rewards fly, so the screen cannot be left halfway through.
    EXPECT_FALSE(App().Navigation().InputEnabled());
    // Resources first; the first two tiles in the top row.
    std::vector<std::string> top, bottom;
    // Sorts the tiles by the container they hang in, so the counts below check the layout and not
    // just the number of tiles.
    for (const auto* tile : screen->RewardItems())
        (tile->GetTransform().Parent() == screen->topRewardContainer ? top : bottom).push_back(tile->RewardType());
    // Three tiles would give two on top and one below; a single tile would leave the bottom row
    // empty.
    EXPECT_EQ(top.size(), std::min<std::size_t>(2, screen->RewardItems().size()));
    // Each resource gets one tile and so does each item, whatever the amounts.
    EXPECT_EQ(top.size() + bottom.size(), reward->Collectables.size() + reward->ItemIds.size());

    // The input comes back once every burst has landed; the counters then show what was paid.
    ASSERT_TRUE(RunReal([&] { return App().Navigation().InputEnabled(); }));
    EXPECT_EQ(screen->levelNumberLabel->Text(), std::to_string(level + 1));
    EXPECT_EQ(screen->levelMessageLabel->Text(), "You have reached level " + std::to_string(level + 1) + "!");
    std::int32_t paid = 0;
    // A reward may hold several coin entries or none; with none the sum is 0 and the coins must be
    // unchanged.
    for (const auto& collectable : reward->Collectables)
        paid += collectable.Type == ResourceType::Coins ? collectable.Amount : 0;
    EXPECT_EQ(player.Coins.Value(), coins + paid);

    RunFrames(30);
    Click("LevelUpScreen/ContinueButton");
    ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
    EXPECT_EQ(LevelShown(), level + 1);
    EXPECT_EQ(TopBarOrder(), UITopBar::SortingOrder);
}

TEST_F(OrderScreensIntegrationTest, TheLevelPopupAtTheLastLevelShowsNoReward)
{
    auto& game = OpenGameScreen();
    // Levelling up adds one, so a player who has finished the last level stands one past the
    // table's highest. There is no further requirement to show, and the bar is expected full.
    game.Player().SetLevel(game.Levels().MaxLevel() + 1);
    Click("UITopBar/ReputationCounter");
    auto* popup = WaitForTop<LevelInfoPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->messageLabel->Text(), LevelInfoPopup::MaxLevelText);
    EXPECT_TRUE(popup->okayButton->ActiveSelf());
    EXPECT_FALSE(popup->completeButton->ActiveSelf());
    EXPECT_FALSE(popup->rewardLayoutContainer->ActiveSelf());
    EXPECT_FLOAT_EQ(popup->reputationBar->GetValue(), 1);
}

TEST_F(OrderScreensIntegrationTest, AStoryTaskWithTasksLeftPaysItsQueuedRewardOnTheRewardScreenAndThenEnds)
{
    auto& game = OpenGameScreen();
    const auto order = StoryOrder("p1_fence");
    ASSERT_TRUE(order);
    // Two tasks are needed for the first one not to be the last, which decides the trigger
    // expected below.
    ASSERT_EQ(order->TaskCount(), 2);
    auto& task = *order->Tasks()[0];
    // The album queued the completed task's reward; the reward screen is what pays it.
    game.Player().PushUnclaimedOrderData({ { "id", "p1_fence" }, { "task_index", 1 } });
    // Read before the screen opens, since opening it is what pays.
    const auto reputation = game.Player().Reputation();

    auto* ports = engine::GameObject::Find("BoardView")->GetComponent<CarouselPorts>();
    ASSERT_NE(ports, nullptr);
    auto sequence = ports->Sequences().Create(order, task, true);
    bool complete = false;
    // Subscribed before Begin(), so a completion could not slip by. The returned subscription is
    // kept in a variable to last through the test.
    auto done = sequence->Complete().Subscribe([&](IOrderRewardSequence&) { complete = true; });
    sequence->Begin();
    RunFrames(2);
    EXPECT_EQ(Top<OrderRewardScreen>(), nullptr) << "the screen waits for the board items";
    // Plays the part of the board items arriving. The screen is on top as soon as the call
    // returns, without another frame.
    task.BoardItemsFlightComplete.Invoke(task);
    auto* screen = Top<OrderRewardScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->CompletionTrigger(), OrderRewardScreen::NotLastTaskFromGameScreenTrigger);
    // The record is gone and the reward paid while the screen has only just opened. What follows
    // is display, so closing early cannot lose the reward.
    EXPECT_EQ(QueuedRecords("p1_fence"), 0);
    EXPECT_EQ(game.Player().Reputation(), reputation + 5);
    EXPECT_EQ(EntriesOf(screen->RewardedItems()), (std::vector<Entry> { { "xp", "", 5 } }));

    // Revealed, then after a second the tile plays its claim and the reward flies.
    const auto& tile = *screen->RewardedItems().front();
    // The two waits add up: at 0.9 s the tile is still at full size, and at 1.2 s, past the
    // one-second pause, it has begun to shrink.
    RunSeconds(0.9);
    EXPECT_FLOAT_EQ(tile.GetTransform().LocalScale().x, 1);
    EXPECT_FALSE(complete);
    RunSeconds(0.3);
    EXPECT_LT(tile.GetTransform().LocalScale().x, 1);
    // The handle turns empty when the screen is destroyed, so the wait never touches the raw
    // pointer, which dangles from then on. The tile reference above must not be used after it
    // either.
    const engine::Handle<OrderRewardScreen> shown(screen);
    ASSERT_TRUE(RunReal([&] { return !shown; }));
    EXPECT_TRUE(complete);
    EXPECT_NE(Top<ScreenHUD>(), nullptr);
    EXPECT_TRUE(App().Navigation().InputEnabled());
    // Still five more than at the start: the flight shows the payment and does not pay again.
    EXPECT_EQ(game.Player().Reputation(), reputation + 5);
}

TEST_F(OrderScreensIntegrationTest, TheRewardScreensAnimationAndQueueFollowWhereItWasOpenedFrom)
{
    // taskIndex counts from zero. queued says whether the order's own record is in the queue when
    // the screen opens; without one the screen must still open and log no error.
    struct Case {
        const char* name;
        bool fromGameScreen;
        std::int32_t taskIndex;
        bool queued;
        const char* trigger;
    };
    const Case cases[] = {
        { "a queued reward shown over the lobby", false, 0, false,
            OrderRewardScreen::NotLastTaskFromMetagameScreenTrigger },
        { "the order's last task", true, 1, true, OrderRewardScreen::LastTaskTrigger },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case loads the game afresh, so neither the queue nor the screens of one carry over
        // into the next.
        auto& game = test.fromGameScreen ? OpenGameScreen() : LoadGame();
        if (!test.fromGameScreen) {
            ASSERT_NE(ReachLobby(), nullptr);
        }
        // Another order's record waits in the queue all along.
        game.Player().PushUnclaimedOrderData({ { "id", "p1_stone_steps" }, { "task_index", 1 } });
        // The count is measured rather than taken as 1, so the later check holds whatever else was
        // queued for that order.
        const auto others = QueuedRecords("p1_stone_steps");
        // Records number tasks from one while the intent counts from zero: the last task has index
        // 1 here and is queued as 2.
        if (test.queued)
            game.Player().PushUnclaimedOrderData({ { "id", "p1_fence" }, { "task_index", test.taskIndex + 1 } });
        const auto order = StoryOrder("p1_fence");
        ASSERT_TRUE(order);
        // Created after the set-up, so only errors logged from the screen's opening onwards are
        // counted.
        testsupport::LogCapture log;
        auto* screen = App().Navigation().Push<OrderRewardScreen>(
            OrderPopupIntent(order->Id(), order, test.taskIndex, !test.fromGameScreen), true);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->CompletionTrigger(), test.trigger);
        EXPECT_EQ(QueuedRecords("p1_fence"), 0);
        EXPECT_EQ(QueuedRecords("p1_stone_steps"), others);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
        const engine::Handle<OrderRewardScreen> shown(screen);
        // The screen has to finish before the next case loads the game again.
        ASSERT_TRUE(RunReal([&] { return !shown; }));
    }
}

TEST_F(OrderScreensIntegrationTest, ARewardScreenClosedByTheBackKeyStillFliesWhatItPaid)
{
    auto& game = OpenGameScreen();
    const auto order = StoryOrder("p1_fence");
    ASSERT_TRUE(order);
    int landed = 0;
    // The counter is declared before the subscription, so it is still there for as long as the
    // callback can run.
    auto arrivals = Reward::SingleItemReachedDestination().Subscribe(
        [&](const Reward&, const Reward::FlyingItemData&) { ++landed; });
    const auto reputation = game.Player().Reputation();
    ASSERT_NE(
        App().Navigation().Push<OrderRewardScreen>(OrderPopupIntent(order->Id(), order, 0, false), true), nullptr);
    // Long enough for the screen to be up, yet well short of the second after which the tile plays
    // its claim.
    RunFrames(20);
    PressBack();
    // Both conditions matter: the screen is gone and at least one item has landed, so the flight
    // does not depend on the screen staying open.
    ASSERT_TRUE(RunReal([&] { return Top<ScreenHUD>() != nullptr && landed > 0; }));
    // Leaving early neither loses the reward nor pays it twice.
    EXPECT_EQ(game.Player().Reputation(), reputation + 5);
}

// Takes the analytics' place for an order built by hand, so nothing is reported for an order the
// postcard does not have.
class NoQuestReports final : public IQuestAnalytics {
public:
    void LogQuestEvent(const QuestReport&) override { }
    void LogUserAcquisition(const std::string&) override { }
};

TEST_F(OrderScreensIntegrationTest, AQueuedRewardOfAnOrderThatLeftThePostcardIsStillPaidAndFlown)
{
    auto& game = LoadGame();
    ASSERT_NE(ReachLobby(), nullptr);
    // Rebuilt from a queued record after the album moved to the next postcard.
    NoQuestReports quests;
    // The game's own reward factory is used, so that the hand-built order pays the real player.
    const Order::Factory orders { game.RewardFactory(), quests };
    // Two tasks with different amounts: paying the first gives 7 coins, so the sum shows which
    // task was paid, and the order does not count as finished.
    const auto order = orders.Create(std::make_shared<OrderData>(OrderType::Story,
        std::make_shared<OrderConfig>(nlohmann::json::parse(R"({"id":"gone_order","tasks":[
            {"id":"gone_1","position":1,"required_items":[{"id":"wood_3","quantity":1}],
             "rewards":[{"reward_type":"coins","quantity":7}]},
            {"id":"gone_2","position":2,"required_items":[{"id":"wood_3","quantity":1}],
             "rewards":[{"reward_type":"coins","quantity":9}]}]})")
                                          .get<OrderConfig>())));
    // The album cannot supply this order, so the screen has to work from the one carried in the
    // intent.
    ASSERT_EQ(StoryOrder("gone_order"), nullptr);
    int landed = 0;
    auto arrivals = Reward::SingleItemReachedDestination().Subscribe(
        [&](const Reward&, const Reward::FlyingItemData&) { ++landed; });
    const auto coins = game.Player().Coins.Value();
    auto* screen = App().Navigation().Push<OrderRewardScreen>(OrderPopupIntent(order->Id(), order, 0, true), true);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->nameLabel->Text(), order->Name());
    // The task's configuration asks for wood_3, yet no required item is shown for an order outside
    // the current postcard.
    EXPECT_TRUE(screen->RequiredItems().empty());
    EXPECT_EQ(screen->CompletionTrigger(), OrderRewardScreen::NotLastTaskFromMetagameScreenTrigger);
    const engine::Handle<OrderRewardScreen> shown(screen);
    ASSERT_TRUE(RunReal([&] { return !shown; }));
    EXPECT_GT(landed, 0);
    // Exactly 7: not the second task's 9, nor both together.
    EXPECT_EQ(game.Player().Coins.Value(), coins + 7);
}

TEST_F(OrderScreensIntegrationTest, TheOrderPopupShowsTheTaskStripTheBoardsCountsAndTheReward)
{
    auto& game = LoadGame();
    ASSERT_NE(ReachLobby(), nullptr);
    const auto fence = StoryOrder("p1_fence");
    ASSERT_TRUE(fence);
    // No order and no task index are passed, so the popup has to find the order by its id and
    // settle on the current task itself.
    auto* popup = App().Navigation().Push<OrderPopup>(OrderPopupIntent(fence->Id(), nullptr, std::nullopt, true), true);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->nameLabel->Text(), fence->Name());
    std::vector<TaskState> states;
    for (const auto* item : popup->orderPopupTaskPresenter->TaskPresenters())
        states.push_back(item->State());
    EXPECT_EQ(states, (std::vector { TaskState::InProgress, TaskState::NotStarted }));
    // The number is the place of the task in progress, not a count of finished ones: none is done
    // yet and it already reads 1.
    EXPECT_EQ(popup->orderPopupTaskPresenter->progressText->Text(), "Main Task Progress : 1/2");
    ASSERT_EQ(popup->RequiredItems().size(), 1u);
    // Refers to a tile of this popup, so it is used only while the popup is open; the second
    // popup's tiles are fetched anew.
    const auto& required = *popup->RequiredItems().front();
    EXPECT_EQ(required.ItemId(), "wood_3");
    EXPECT_FALSE(required.quantityContainer->ActiveSelf()) << "one of a kind shows no count";
    // Immovable items and those in bubbles do not count towards the order.
    const auto onBoard = game.Board().GetItemsByPredicate(
        [](const Item& item) { return item.Id() == "wood_3" && !item.IsImmovable() && !item.IsBubble(); });
    // The expected state is worked out from the board as it stands, so the test does not depend on
    // whether the opening board holds a free wood_3.
    EXPECT_EQ(required.CurrentState(),
        onBoard.empty() ? OrderRequiredItemPresenter::State::Normal
                        : OrderRequiredItemPresenter::State::ReadyForCollection);
    EXPECT_EQ(EntriesOf(popup->RewardItems()), (std::vector<Entry> { { "xp", "", 5 } }));
    EXPECT_TRUE(popup->playButton->ActiveSelf());
    EXPECT_FALSE(popup->completeButton->ActiveSelf());

    int plays = 0;
    std::vector<std::string> completes;
    auto played = popup->ClickedPlay.Subscribe([&](OrderPopup&) { ++plays; });
    auto completed
        = popup->ClickedComplete.Subscribe([&](OrderPopup&, const std::string& id) { completes.push_back(id); });
    RunFrames(30);
    Click("OrderPopup/PlayButton");
    EXPECT_EQ(plays, 1);
    // The complete button is hidden for an unfinished task and cannot be clicked, so its handler
    // is called directly.
    popup->OnClickComplete();
    EXPECT_EQ(completes, std::vector<std::string> { "p1_fence" });
    EXPECT_EQ(Top<OrderPopup>(), popup) << "the popup leaves closing to its opener";

    // Opened from the postcard scene, a required item's information button tells what it is.
    ASSERT_TRUE(required.infoButtonContainer->ActiveSelf());
    Click(*required.infoButtonContainer);
    auto* info = WaitForTop<ItemInfoPopup>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->itemHeader->Text(), LocalizationHelper::GetItemName("wood_3"));
    info->Close();
    // The item popup lay on top of the order popup, which comes back once it closes and can still
    // be used through the same pointer.
    ASSERT_NE(WaitForTop<OrderPopup>(), nullptr);
    popup->Close();
    ASSERT_NE(WaitForTop<MetagameScreen>(), nullptr);

    // Shown without its information buttons.
    popup = App().Navigation().Push<OrderPopup>(OrderPopupIntent(fence->Id(), nullptr, std::nullopt, false), true);
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->RequiredItems().size(), 1u);
    // The last argument of the intent is the only difference from the first popup.
    EXPECT_FALSE(popup->RequiredItems().front()->infoButtonContainer->ActiveSelf());
}

TEST_F(OrderScreensIntegrationTest, AOneTaskOrdersPopupMatchesTheGoldenImage)
{
    LoadGame();
    ASSERT_NE(ReachLobby(), nullptr);
    const auto order = StoryOrder("p1_clear_path");
    ASSERT_TRUE(order);
    auto* popup = App().Navigation().Push<OrderPopup>(OrderPopupIntent(order->Id(), nullptr, std::nullopt, true), true);
    ASSERT_NE(popup, nullptr);
    // A single task needs no strip, so the whole presenter is switched off.
    EXPECT_FALSE(popup->orderPopupTaskPresenter->GetGameObject().ActiveSelf());
    // The item first, then the resources, revealed one after another.
    EXPECT_EQ(EntriesOf(popup->RewardItems()),
        (std::vector<Entry> { { "item", "chest_1", 1 }, { "xp", "", 5 }, { "coins", "", 10 } }));
    // The rewards appear one after another; the picture is taken once a second has passed, so that
    // none is caught halfway.
    RunSeconds(1);
    engine::DrawList list;
    ui.BuildDrawList(list);
    // Drawn off screen at the fixture's fixed size and with its fonts, so the picture does not
    // depend on a window.
    engine::OffscreenRenderer renderer { Width, Height, fonts };
    renderer.Render(list);
    // The path starts from the source folder given at build time, so the test finds its image from
    // any working directory.
    testsupport::ExpectMatchesGolden(
        renderer, std::filesystem::path(LUMVALE_SOURCE_DIR) / "tests/game/golden/order_popup.png");
}

} // namespace
