/*
 * Follows stocked items from the player's stock to the pile of cards on the HUD, and from there
 * onto the board. A stocked item adds a card, whose icon may wait for a landing event; a tap on
 * the top card moves the item to the first empty cell, or leaves the stock unchanged when there is
 * none. Cards are kept bottom to top, so back() is the top card and holds the item stocked last.
 */
#include "PlayedGameFixture.h"

#include "board/CreateItemCommand.h"
#include "board/Item.h"
#include "board/ItemConfig.h"
#include "board/ItemData.h"
#include "game/LumvaleApplication.h"
#include "hud/GiftBagScreen.h"
#include "hud/HideableElement.h"
#include "hud/ItemStackCardPresenter.h"
#include "hud/ItemStackPresenter.h"
#include "hud/ScreenHUD.h"
#include "hud/UIBottomBar.h"
#include "platform/anim/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "postcards/MetagameScreen.h"
#include "progression/Reward.h"
#include "screenkit/OrvaniButton.h"
#include "shell/MergeRemoteConfig.h"
#include "support/LogCapture.h"

#include <cmath>
#include <vector>

namespace {

using namespace gametest;

class ItemStackIntegrationTest : public PlayedGameFixture {
protected:
    static ItemStackPresenter& Stack() { return *Top<ScreenHUD>()->itemStack; }
    static ItemData Record(GameInstaller& game, const std::string& id)
    {
        return ItemData(game.Catalog().FindItemConfig(id));
    }
    static int Icons(const ItemStackCardPresenter& card)
    {
        int count = 0;
        // A child whose destruction has been requested can still hang in the container, so it
        // counts as 0; otherwise a replaced icon would be counted along with its successor.
        for (std::size_t i = 0; i < card.itemContainer->ChildCount(); ++i)
            count += card.itemContainer->GetChild(i).GetGameObject().IsDestroyRequested() ? 0 : 1;
        return count;
    }
    static void FillBoard(GameInstaller& game)
    {
        const auto* wood = game.Catalog().FindItemConfig("wood_1");
        // Ends on a full board; the early return keeps a refused spawn from looping forever on the
        // same free cell.
        while (const auto free = game.Board().GetBoard().TryGetFirstEmptySlot()) {
            CreateItemCommand spawn(*free, ItemData(wood), std::make_shared<Item::SpawnedFromScreenLoaded>());
            if (!game.Board().ExecuteCommand(spawn, true))
                return;
        }
    }
};

TEST_F(ItemStackIntegrationTest, ACardWaitsForItsFlightAndHoldsOneIconHoweverManyCopiesLand)
{
    auto& game = OpenGameScreen();
    const auto before = Stack().Cards().size();
    game.Player().AddStockedItem(Record(game, "wood_2"), true, false);
    RunFrames(2);
    ASSERT_EQ(Stack().Cards().size(), before + 1);
    auto& top = *Stack().Cards().back();
    EXPECT_EQ(Icons(top), 0) << "empty until the item lands";

    const testsupport::LogCapture log;
    // The reward is empty because it serves just as the event's sender; the flight data names the
    // item.
    const auto reward = game.RewardFactory().Create(std::vector<RewardConfig> {});
    // Three landings of the same item, numbered 0 to 2 of 3, reach one card. Together they must
    // leave one icon and no TooManyItems error.
    for (std::int32_t i = 0; i < 3; ++i)
        Reward::SingleItemReachedDestination().Invoke(*reward, Reward::FlyingBoardItemData(i, 3, "wood_2"));
    EXPECT_EQ(Icons(top), 1);
    EXPECT_EQ(top.ItemPresenter()->ItemId(), "wood_2");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, ItemStackCardPresenter::TooManyItems), 0);
    // Counted again after two frames to catch an icon added late.
    RunFrames(2);
    EXPECT_EQ(Icons(top), 1);
    EXPECT_EQ(Stack().quantityLabel->Text(), std::to_string(game.Player().ItemStockItemsCount()));
}

TEST_F(ItemStackIntegrationTest, TappingTheTopCardPlacesItsItemAndTheLastCardClosesThePile)
{
    auto& game = LoadGame();
    // The starting stock is emptied so that the pile has just the seven cards added below: wood_1
    // at the bottom, six stone_1 above it.
    while (game.Player().PopStockedItem()) { }
    game.Player().AddStockedItem(Record(game, "wood_1"), true, true);
    for (int i = 0; i < 6; ++i)
        game.Player().AddStockedItem(Record(game, "stone_1"), true, true);
    ASSERT_NE(WaitForTop<MetagameScreen>(), nullptr);
    Click("MetagameScreen/PlayButton");
    ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
    ASSERT_EQ(Stack().Cards().size(), 7u);
    RunFrames(60);
    // The fan turns 5 degrees a card, never beyond 25.
    for (std::size_t index = 0; index < 7; ++index) {
        // Index 0 is the top card, stored last, hence 6 - index. Card 3 turns 15 degrees; card 6
        // would turn 30 but stops at 25. The fmod below brings the angle into the range from 0 to
        // 360 first.
        const auto z = Stack().Cards()[6 - index]->GetTransform().LocalEulerAngles().z;
        EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), std::min(5.0f * index, 25.0f), 0.01f) << "card " << index;
    }

    for (int placed = 0; placed < 7; ++placed) {
        // Read anew before each click, since the previous placement took the earlier cell.
        const auto free = game.Board().GetBoard().TryGetFirstEmptySlot();
        ASSERT_TRUE(free);
        Click(Stack().Cards().back()->ItemPresenter()->itemImage->GetGameObject());
        ASSERT_TRUE(game.Board().GetBoard().Item(*free)) << "placement " << placed;
        EXPECT_EQ(game.Board().GetBoard().Item(*free)->Id(), placed < 6 ? "stone_1" : "wood_1");
    }
    EXPECT_TRUE(Stack().Cards().empty());
    EXPECT_FALSE(Stack().quantityContainer->ActiveSelf());
    EXPECT_EQ(game.Player().ItemStockItemsCount(), 0);
}

TEST_F(ItemStackIntegrationTest, WithAFullBoardTheItemStaysOnTheStack)
{
    auto& game = OpenGameScreen();
    game.Player().AddStockedItem(Record(game, "wood_1"), true, true);
    FillBoard(game);
    // Counted after the board is filled, so that the comparison covers the click alone.
    const auto stocked = game.Player().ItemStockItemsCount();
    Stack().OnClick("wood_1");
    EXPECT_EQ(game.Player().ItemStockItemsCount(), stocked);
    EXPECT_TRUE(Stack().gridIsFullMessage->GetGameObject().GetComponent<engine::Animation>()->IsPlaying());
}

TEST_F(ItemStackIntegrationTest, AGiftFromTheLobbyIsCollectedOntoTheTopOfTheStack)
{
    auto& game = OpenGameScreen();
    game.Player().AddGift({ "wood_1", "stone_1" }, {});
    Click(Top<ScreenHUD>()->bottomBar->metagameButton->GetGameObject());
    ASSERT_NE(WaitForTop<GiftBagScreen>(), nullptr) << "the lobby shows the gift";
    const auto stocked = game.Player().ItemStockItemsCount();
    Click("GiftBagScreen/CollectButton");
    ASSERT_NE(WaitForTop<MetagameScreen>(), nullptr);
    // Two gifted items add one entry, because the bag itself is stocked. It goes on top, where
    // both PeekStockedItem and the last card must show it.
    EXPECT_EQ(game.Player().ItemStockItemsCount(), stocked + 1);
    EXPECT_EQ(game.Player().PeekStockedItem()->Id, MergeRemoteConfig::GiftBagId);

    Click("MetagameScreen/PlayButton");
    ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
    ASSERT_FALSE(Stack().Cards().empty());
    EXPECT_EQ(Stack().Cards().back()->ItemPresenter()->ItemId(), MergeRemoteConfig::GiftBagId);
}

} // namespace
