// Board input in the composed game, played by pointer events as the desktop host feeds them.
#include "PlayedGameFixture.h"

#include "board/Item.h"
#include "board/ItemConfig.h"
#include "hud/MetagameScreen.h"
#include "hud/ScreenHUD.h"

namespace {

using namespace gametest;

class BoardInputIntegrationTest : public PlayedGameFixture { };

TEST_F(BoardInputIntegrationTest, TheFirstGestureOfARunDropsOnTheCellUnderThePointer)
{
    auto& game = LoadGame();
    auto* lobby = ReachLobby();
    ASSERT_NE(lobby, nullptr);
    // Play without a pointer event: the drag below is the run's first gesture.
    lobby->PlayClicked();
    ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
    const auto merge = FindMerge(game);
    ASSERT_TRUE(merge);
    const auto& board = game.Board().GetBoard();
    const auto into = *board.Item(merge->first)->Config().MergeInto;
    Drag(merge->first, merge->second);
    ASSERT_TRUE(board.Item(merge->second));
    EXPECT_EQ(board.Item(merge->second)->Id(), into);
    EXPECT_FALSE(board.Item(merge->first));
}

} // namespace
