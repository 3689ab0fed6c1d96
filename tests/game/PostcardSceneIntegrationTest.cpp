// The lobby reached from a fresh start shows the current postcard's scene, drawn through the main
// camera behind the lobby's canvas.
#include "PlayedGameFixture.h"

#include "hud/LumvaleNavigationScreen.h"
#include "hud/MetagameScreen.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "postcards/PostcardImagePresenter.h"
#include "postcards/PostcardSceneHost.h"
#include "progression/Postcard.h"
#include "progression/PostcardAlbum.h"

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
    ASSERT_TRUE(RunReal([&] { return Lobby() != nullptr; }));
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

} // namespace
