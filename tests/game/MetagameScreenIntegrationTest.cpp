// The lobby's refresh as a player meets it: a story order finished on the board, revealed, rewarded
// and followed by its scene changes; queued rewards; the order popup's Complete; the opening's Play.
#include "PlayedGameFixture.h"

#include "board/PlayerModel.h"
#include "game/GameStory.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/OrderPopup.h"
#include "hud/OrderRewardScreen.h"
#include "hud/ScreenHUD.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "postcards/CutsceneRecords.h"
#include "postcards/CutsceneScreen.h"
#include "postcards/MetagameOrderButton.h"
#include "postcards/MetagameScreen.h"
#include "postcards/PostcardImagePresenter.h"
#include "postcards/PostcardSceneHost.h"
#include "progression/Order.h"
#include "progression/OrderRecords.h"
#include "progression/Postcard.h"
#include "progression/PostcardAlbum.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace gametest;

class MetagameScreenIntegrationTest : public PlayedGameFixture {
protected:
    static LumvaleNavigationScreen& Navigation() { return App().Navigation(); }

    static std::shared_ptr<Order> StoryOrder(const std::string& id)
    {
        for (const auto& order : Installer().Album().CurrentPostcard()->StoryOrders())
            if (order->Id() == id)
                return order;
        return nullptr;
    }

    static std::vector<std::string> ShownButtons(const MetagameScreen& lobby)
    {
        std::vector<std::string> shown;
        for (const auto* button : lobby.OrderButtons())
            if (button->GetAnimator()->GetBool("IsVisible"))
                shown.push_back(button->Id);
        return shown;
    }

    static std::vector<std::string> CurrentStoryOrderIds()
    {
        std::vector<std::string> ids;
        for (const auto& order : Installer().Album().CurrentPostcard()->GetCurrentStoryOrders())
            ids.push_back(order->Id());
        return ids;
    }

    // Completes the order's remaining tasks one after the other as the board does, each task's
    // reward screen on the board closed as the player would.
    void FinishOnBoard(GameInstaller& game, Order& order)
    {
        while (!order.AllTasksCompleted()) {
            game.Album().CompleteOrderTask(order.CurrentTask(), false);
            game.Orders().CompleteOrderAnimationFinished();
            int frames = 0;
            RunUntil(
                [&] {
                    if (auto* reward = Top<OrderRewardScreen>())
                        reward->Close();
                    return ++frames > 300;
                },
                30);
        }
    }

    // Closes every reward screen that opens, as the player taps through; the ids of their orders.
    std::vector<std::string> CloseRewardScreensUntilIdle(MetagameScreen& lobby)
    {
        std::vector<std::string> rewarded;
        const OrderRewardScreen* seen = nullptr;
        RunSkippingCutscenes([&] {
            if (auto* reward = Top<OrderRewardScreen>(); reward && reward != seen) {
                seen = reward;
                rewarded.push_back(reward->CurrentOrder() ? reward->CurrentOrder()->Id() : "");
            }
            return Top<MetagameScreen>() == &lobby && Navigation().InputEnabled() && lobby.IsLoaded()
                && !Installer().Player().HasUnclaimedRewardData();
        });
        return rewarded;
    }
};

TEST_F(MetagameScreenIntegrationTest, AStoryOrderFinishedOnTheBoardIsRevealedThenLeadsToItsSceneChanges)
{
    auto& game = LoadGame();
    ASSERT_NE(ReachLobby(), nullptr);
    // The fence comes after the path and the steps, both done earlier without rewards waiting.
    game.Album().CompleteOrdersImmediately(false, { StoryOrder("p1_clear_path"), StoryOrder("p1_stone_steps") });
    Click("MetagameScreen/PlayButton");
    ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
    auto fence = StoryOrder("p1_fence");
    ASSERT_NE(fence, nullptr);

    // Only the finished order's button as its reveal starts; hidden once the props move.
    auto* scene = engine::GameObject::Find("PostcardScene")->GetComponent<PostcardSceneHost>()->Current();
    ASSERT_NE(scene, nullptr);
    std::vector<std::vector<std::string>> shownAtReveal;
    auto revealStarts = scene->ItemAnimationStart.Subscribe([&](PostcardImagePresenter&) {
        if (auto* top = Top<MetagameScreen>())
            shownAtReveal.push_back(ShownButtons(*top));
    });
    std::vector<std::string> animated;
    MetagameScreen* lobby = nullptr;
    int lobbyRewardScreens = 0;
    std::size_t queuedOnArrival = 0;
    engine::Subscription itemAnimated;
    auto pushed = Navigation().ScreenPushed.Subscribe([&](UIScreenWithoutIntent* screen) {
        if (auto* pushedLobby = dynamic_cast<MetagameScreen*>(screen)) {
            lobby = pushedLobby;
            queuedOnArrival = game.Player().UnclaimedOrderData().size();
            itemAnimated
                = lobby->MetagameItemAnimated.Subscribe([&](const std::string& id) { animated.push_back(id); });
        }
        if (dynamic_cast<OrderRewardScreen*>(screen) && lobby)
            ++lobbyRewardScreens;
    });
    // The last task done, the board hands the order to the lobby.
    FinishOnBoard(game, *fence);
    ASSERT_TRUE(RunUntil([&] { return lobby != nullptr; }, 5));
    CloseRewardScreensUntilIdle(*lobby);
    ASSERT_FALSE(shownAtReveal.empty());
    EXPECT_EQ(shownAtReveal.front(), std::vector<std::string> { "p1_fence" });
    // One reward screen for each record still queued as the lobby opened: none paid twice.
    EXPECT_EQ(lobbyRewardScreens, static_cast<int>(queuedOnArrival));
    EXPECT_FALSE(game.Player().HasUnclaimedRewardData());
    // The chain the fence starts, each link announced after its reveal, then the idle lobby with
    // the buttons of the current story orders.
    EXPECT_EQ(animated, (std::vector<std::string> { "postcard_1_scene_1", "postcard_1_scene_2" }));
    auto shown = ShownButtons(*lobby);
    auto current = CurrentStoryOrderIds();
    std::sort(shown.begin(), shown.end());
    std::sort(current.begin(), current.end());
    EXPECT_EQ(shown, current);
}

TEST_F(MetagameScreenIntegrationTest, QueuedRewardsEachOpenTheirOwnOrderAndAnUnreadableOneIsDropped)
{
    auto& game = LoadGame();
    auto* lobby = ReachLobby();
    ASSERT_NE(lobby, nullptr);
    // Records of tasks done on the board, oldest first, and one that names nothing.
    for (const auto* id : { "p1_clear_path", "p1_stone_steps" }) {
        auto record = nlohmann::json(OrderData::CopyOf(StoryOrder(id)->Data()));
        record["task_index"] = 1;
        game.Player().PushUnclaimedOrderData(std::move(record));
    }
    game.Player().PushUnclaimedOrderData(nlohmann::json { { "id", "no_such_order" }, { "task_index", 1 } });
    testsupport::LogCapture log;
    Click("MetagameScreen/PlayButton");
    ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
    lobby = nullptr;
    auto pushed = Navigation().ScreenPushed.Subscribe([&](UIScreenWithoutIntent* screen) {
        if (auto* pushedLobby = dynamic_cast<MetagameScreen*>(screen))
            lobby = pushedLobby;
    });
    PressBack();
    ASSERT_TRUE(RunUntil([&] { return lobby != nullptr; }, 5));
    const auto rewarded = CloseRewardScreensUntilIdle(*lobby);
    // Oldest first, each screen with its own order; the unknown record logged and gone.
    EXPECT_EQ(rewarded, (std::vector<std::string> { "p1_clear_path", "p1_stone_steps" }));
    EXPECT_FALSE(game.Player().HasUnclaimedRewardData());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST_F(MetagameScreenIntegrationTest, TheOrderPopupCompletesATaskAndACutsceneQueuedUnderItWaitsForItsClose)
{
    auto& game = LoadGame();
    auto* lobby = ReachLobby();
    ASSERT_NE(lobby, nullptr);
    auto path = StoryOrder("p1_clear_path");
    ASSERT_NE(path, nullptr);
    auto* button = std::find_if(lobby->OrderButtons().begin(), lobby->OrderButtons().end(),
        [](const MetagameOrderButton* b) { return b->Id == "p1_clear_path"; })[0];
    ASSERT_TRUE(button->GetGameObject().ActiveSelf());
    button->OnClick();
    auto* popup = WaitForTop<OrderPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->CurrentOrder(), nullptr);
    EXPECT_EQ(popup->CurrentOrder()->Id(), "p1_clear_path");

    // A cutscene asked for while the popup is open stays held.
    auto* cutscenes = engine::GameObject::Find("Story")->GetComponent<GameStory>()->Cutscenes();
    ASSERT_NE(cutscenes, nullptr);
    const auto records = game.ConfigLoads().GetCutscenes();
    ASSERT_TRUE(records);
    const auto hilda = std::find_if(
        records->begin(), records->end(), [](const CutsceneConfig& r) { return r.Id == "hilda_arrives"; });
    ASSERT_NE(hilda, records->end());
    cutscenes->Add(std::make_shared<const CutsceneConfig>(*hilda));
    RunFrames(10);
    EXPECT_EQ(Top<OrderPopup>(), popup);

    popup->ClickedComplete.Invoke(*popup, "p1_clear_path");
    // The popup closes, the reward screen pays the task, then the held cutscene plays.
    ASSERT_TRUE(RunUntil([] { return Top<OrderRewardScreen>() != nullptr; }, 20));
    EXPECT_TRUE(path->AllTasksCompleted());
    ASSERT_TRUE(RunUntil(
        [] {
            if (auto* reward = Top<OrderRewardScreen>())
                reward->Close();
            return Top<CutsceneScreen>() != nullptr;
        },
        30));
}

TEST_F(MetagameScreenIntegrationTest, TheOpeningCutsceneLeadsToTheBoardOnce)
{
    playOpening = true;
    LoadGame();
    ASSERT_TRUE(RunSkippingCutscenes([] { return Top<ScreenHUD>() != nullptr; }));
    // The lesson on the board, done, lets the back key return.
    CompleteTutorials();
    RunFrames(30);
    PressBack();
    auto* lobby = WaitForTop<MetagameScreen>();
    ASSERT_NE(lobby, nullptr);
    // Back in the lobby it stays: the opening's Play was used once.
    RunFrames(120);
    EXPECT_EQ(Top<MetagameScreen>(), lobby);
    EXPECT_TRUE(lobby->IsLoaded());
}

} // namespace
