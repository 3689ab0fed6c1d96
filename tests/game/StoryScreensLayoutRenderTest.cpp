// The story's screens laid out on the three phones as a player meets them: the opening cutscene,
// a story reward over the lobby, the postcard's party and the album card it stamps, a gift from
// the lobby and the rewards of an update.
#include "PlayedGameFixture.h"
#include "ScreenLayoutFixture.h"

#include "board/PlayerModel.h"
#include "hud/AppUpdateRewardPopup.h"
#include "hud/GiftBagScreen.h"
#include "hud/OrderRewardScreen.h"
#include "hud/ScreenHUD.h"
#include "hud/SoftUpdateRewardScreen.h"
#include "hud/UIBottomBar.h"
#include "platform/anim/Animator.h"
#include "postcards/AlbumScreen.h"
#include "postcards/CutsceneScreen.h"
#include "postcards/MetagameCompleteScreen.h"
#include "postcards/MetagameScreen.h"
#include "progression/Postcard.h"
#include "progression/PostcardAlbum.h"
#include "progression/RewardConfig.h"
#include "screenkit/OrvaniButton.h"
#include "shell/LocalStoragePrefs.h"

#include <nlohmann/json.hpp>

namespace {

using namespace gametest;

class StoryScreensLayoutRenderTest : public ScreenLayoutFixture { };

TEST_P(StoryScreensLayoutRenderTest, TheOpeningCutsceneLaysOutWhole)
{
    playOpening = true;
    skipCutscenes = false;
    LoadGame();
    ASSERT_NE(Opened<CutsceneScreen>(), nullptr);
    // The first line has typed itself out.
    RunSeconds(3);
    Inspect("cutscene", true);
}

TEST_P(StoryScreensLayoutRenderTest, AStoryRewardOverTheLobbyThePartyAndTheStampedCardLayOutWhole)
{
    auto& game = LoadGame();
    game.Player().UnlockGatedFeature(std::string(GatedFeature::AlbumButton));
    ASSERT_NE(ReachLobby(), nullptr);
    RunFrames(OpenFrames);
    ASSERT_NE(PlayFromTheLobby(), nullptr);
    // A task of a two-task order done on the board: its reward waits for the lobby.
    game.Player().PushUnclaimedOrderData({ { "id", "p1_fence" }, { "task_index", 1 } });
    PressBack();
    ASSERT_TRUE(RunReal([&] { return Top<OrderRewardScreen>() != nullptr; }));
    // Its tiles are revealed and have not yet left for their counters.
    RunSeconds(0.8);
    ASSERT_FALSE(Top<OrderRewardScreen>()->RewardedItems().empty());
    Inspect("order_reward_over_lobby", true);
    ASSERT_TRUE(RunReal([] { return Top<MetagameScreen>() != nullptr && App().Navigation().InputEnabled(); }));

    // Every story order done on the board: back in the lobby the postcard's party opens.
    auto& album = game.Album();
    album.CompleteOrdersImmediately(false, album.CurrentPostcard()->StoryOrders());
    album.Save();
    RunFrames(OpenFrames);
    ASSERT_NE(PlayFromTheLobby(), nullptr);
    PressBack();
    ASSERT_TRUE(RunUntil([] { return Top<MetagameCompleteScreen>() != nullptr; }, 20));
    auto* party = Top<MetagameCompleteScreen>();
    // Its rewards on show, the moment before they fly.
    ASSERT_TRUE(RunUntil([party] { return !party->FlightStarts().empty(); }, 10));
    Inspect("postcard_complete_rewards", true);
    auto* animator = party->GetComponent<engine::Animator>();
    ASSERT_TRUE(RunUntil(
        [&] { return animator->GetCurrentAnimatorStateInfo().IsName(MetagameCompleteScreen::PhotoAddedToAlbumState); },
        15));
    Inspect("postcard_complete", true);
    ASSERT_TRUE(RunUntil([] { return Top<MetagameScreen>() != nullptr && App().Navigation().InputEnabled(); }, 30));

    RunFrames(OpenFrames);
    Tap("MetagameScreen/AlbumButton");
    auto* albumScreen = Opened<AlbumScreen>();
    ASSERT_NE(albumScreen, nullptr);
    Tap("AlbumScreen/AlbumsTab");
    ASSERT_TRUE(RunReal([albumScreen] { return !albumScreen->IsPopulating(); }));
    RunFrames(OpenFrames);
    Inspect("album_postcard_stamped", true);
}

TEST_P(StoryScreensLayoutRenderTest, AGiftFromTheLobbyAndTheRewardsOfAnUpdateLayOutWhole)
{
    auto& game = LoadGame();
    ASSERT_NE(ReachLobby(), nullptr);
    RunFrames(OpenFrames);
    auto* board = PlayFromTheLobby();
    ASSERT_NE(board, nullptr);
    game.Player().AddGift({ "wood_1", "stone_1" }, {});
    Tap(board->bottomBar->metagameButton->GetGameObject());
    ASSERT_NE(Opened<GiftBagScreen>(), nullptr);
    Inspect("gift_bag", true);
    Tap("GiftBagScreen/CollectButton");
    ASSERT_NE(Opened<MetagameScreen>(), nullptr);

    // A newer version than the one that stored the update's rewards pays them at its start.
    RewardConfig coins;
    coins.Type = "coins";
    coins.Quantity = 25;
    RewardConfig gems;
    gems.Type = "gems";
    gems.Quantity = 5;
    game.StoragePrefs().Data().SoftUpdateVersion = "0.0.1";
    game.StoragePrefs().Data().RewardsForSoftUpdate = std::vector<nlohmann::json> { coins, gems };
    game.StoragePrefs().Save();
    LoadGame();
    ASSERT_NE(Opened<AppUpdateRewardPopup>(), nullptr);
    Inspect("update_rewards", true);
    Tap("AppUpdateRewardPopup/CollectButton");
    ASSERT_TRUE(RunReal([] { return Top<SoftUpdateRewardScreen>() != nullptr; }));
    RunSeconds(0.8);
    Inspect("update_rewards_paid", true);
}

INSTANTIATE_TEST_SUITE_P(Devices, StoryScreensLayoutRenderTest, LayoutDevices(), LayoutDeviceName);

} // namespace
