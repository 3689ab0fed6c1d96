// The lobby reached from a fresh start shows the current postcard's scene, drawn through the main
// camera behind the lobby's canvas.
#include "PlayedGameFixture.h"

#include "hud/LumvaleNavigationScreen.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/scene/Collider2D.h"
#include "postcards/MetagameScreen.h"
#include "postcards/PostcardImagePresenter.h"
#include "postcards/PostcardSceneHost.h"
#include "progression/Postcard.h"
#include "progression/PostcardAlbum.h"
#include "progression/PostcardRecords.h"
#include "screenkit/SimplePopup.h"

#include <gtest/gtest.h>

namespace {

using namespace gametest;

class PostcardSceneIntegrationTest : public PlayedGameFixture {
protected:
    static MetagameScreen* Lobby() { return Top<MetagameScreen>(); }
};

TEST_F(PostcardSceneIntegrationTest, TheLobbyShowsTheCurrentPostcardsSceneBehindItsCanvas)
{
    auto& game = LoadGame();
    ASSERT_NE(ReachLobby(), nullptr);
    RunFrames(5);
    auto* host = engine::GameObject::Find("PostcardScene")->GetComponent<PostcardSceneHost>();
    ASSERT_NE(host, nullptr);
    auto* scene = host->Current();
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(Lobby()->picture->ActiveSelf());
    EXPECT_EQ(engine::Camera::Main(), scene->Camera());
    // The packed scene of the first postcard has a prop for each of its story orders.
    const auto& postcard = *game.Album().CurrentPostcard();
    for (const auto& order : postcard.StoryOrders())
        EXPECT_TRUE(scene->GetItemPresenters().contains(order->Id())) << order->Id();
    EXPECT_EQ(scene->Camera()->PixelWidth(), 432);

    // The scene's sprites draw first, then the lobby's canvas over them.
    engine::DrawList list;
    ui.BuildDrawList(list, engine::Camera::Main());
    ASSERT_FALSE(list.commands.empty());
    EXPECT_LT(list.commands.front().sortingOrder, -100000);
    EXPECT_GE(list.commands.back().sortingOrder, 0);

    // A finger on the picture, away from Play, drags the scene; a double tap zooms out to the width.
    const auto startX = scene->target->Position().x;
    Pointer(engine::PointerEvent::Type::Down, { 216, 300 });
    Pointer(engine::PointerEvent::Type::Move, { 140, 300 });
    Pointer(engine::PointerEvent::Type::Up, { 140, 300 });
    EXPECT_NE(scene->target->Position().x, startX);
    RunFrames(30);
    for (int tap = 0; tap < 2; ++tap) {
        Pointer(engine::PointerEvent::Type::Down, { 216, 300 });
        Pointer(engine::PointerEvent::Type::Up, { 216, 300 });
    }
    EXPECT_NEAR(scene->target->Position().z, scene->WidthFitPosition().z, 0.5f);
}

TEST_F(PostcardSceneIntegrationTest, TheIdleLobbyStampsTheStartOrShowsTheLockedNoticeBelowTheUnlockLevel)
{
    auto& game = LoadGame();
    auto* lobby = ReachLobby();
    ASSERT_NE(lobby, nullptr);
    auto& album = game.Album();
    auto& postcard = *album.CurrentPostcard();
    auto* scene = engine::GameObject::Find("PostcardScene")->GetComponent<PostcardSceneHost>()->Current();
    ASSERT_NE(scene, nullptr);
    EXPECT_GT(postcard.Data().StartTime, 0);
    EXPECT_TRUE(scene->dragCollider->Enabled());
    for (auto* notice : { lobby->lockedMessage, lobby->noConnectionMessage, lobby->comingSoonMessage })
        EXPECT_FALSE(notice->ActiveSelf()) << notice->Name();

    // Files that put the postcard above the player's level: the lobby shows it locked when it is
    // on top again, and the postcard's start waits.
    const auto id = album.CurrentPostcardId();
    const_cast<PostcardConfig*>(game.ConfigLoads().GetPostcardConfig(id))->UnlockLevel = 5;
    const_cast<PostcardPreviewConfig*>(album.CurrentPostcardPreviewConfig())->UnlockLevel = 5;
    postcard.Data().StartTime = 0;
    SimplePopupIntent cover;
    cover.Title = "Covering";
    App().Navigation().Push<SimplePopup>(cover, false)->Close();
    ASSERT_TRUE(RunUntil([&] { return Top<MetagameScreen>() == lobby; }, 2));
    EXPECT_TRUE(lobby->lockedMessage->ActiveSelf());
    EXPECT_EQ(lobby->lockedLabel->Text(), "The next party unlocks at level 5!");
    EXPECT_FALSE(scene->dragCollider->Enabled());
    EXPECT_EQ(postcard.Data().StartTime, 0);

    // Reaching the level hides the notice at once.
    album.CurrentPostcardUnlocked.Invoke();
    EXPECT_FALSE(lobby->lockedMessage->ActiveSelf());
}

} // namespace
