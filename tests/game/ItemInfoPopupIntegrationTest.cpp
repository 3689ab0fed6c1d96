/*
 * Opens the item popup in two ways, from the panel's button for a selected item and by pushing it
 * with an unknown id, and checks which sections it builds. A known id gives a line of stickers
 * and, where the registry lists producers, a creators section; an unknown id leaves just the title
 * and a single sticker.
 */
#include "PlayedGameFixture.h"

#include "board/CreateItemCommand.h"
#include "board/Item.h"
#include "board/ItemConfig.h"
#include "board/ItemData.h"
#include "game/LumvaleApplication.h"
#include "hud/ItemInfoPopup.h"
#include "hud/QuickInfoPanel.h"
#include "hud/ScreenHUD.h"
#include "hud/UIItemLinePresenters.h"
#include "hud/UIItemMayProducePresenter.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "postcards/MetagameScreen.h"
#include "support/LogCapture.h"

namespace {

using namespace gametest;

class ItemInfoPopupIntegrationTest : public PlayedGameFixture {
protected:
    static QuickInfoPanel& Panel() { return *Top<ScreenHUD>()->quickInfoPanel; }
};

TEST_F(ItemInfoPopupIntegrationTest, ThePanelsInfoButtonShowsTheSelectedItemsLineAndWhatMakesIt)
{
    auto& game = OpenGameScreen();
    EXPECT_FALSE(Panel().infoButton->ActiveSelf()) << "nothing selected";
    const auto free = game.Board().GetBoard().TryGetFirstEmptySlot();
    ASSERT_TRUE(free);
    // A freshly placed item gives the tap below something to select, which is what makes the info
    // button appear.
    CreateItemCommand spawn(
        *free, ItemData(game.Catalog().FindItemConfig("wood_3")), std::make_shared<Item::SpawnedFromScreenLoaded>());
    ASSERT_TRUE(game.Board().ExecuteCommand(spawn, true));
    RunFrames(2);
    Tap(CellCentre(*free));
    ASSERT_TRUE(Panel().infoButton->ActiveInHierarchy());
    Click(*Panel().infoButton);
    auto* popup = WaitForTop<ItemInfoPopup>();
    ASSERT_NE(popup, nullptr);

    EXPECT_EQ(popup->sticker, nullptr);
    ASSERT_NE(popup->line, nullptr);
    const auto& line = game.GetItemRegistry().GetItemLine("wood_3");
    // The line is spread over rows, so the stickers are summed: rows of 4, 4 and 2, say, must
    // match a line of 10 items.
    std::size_t shown = 0;
    for (const auto* row : popup->line->rows)
        shown += row->stickers.size();
    EXPECT_EQ(shown, line.Items.size());
    // wood_3 is expected third in its line, hence index 2 of the first row.
    EXPECT_EQ(popup->line->rows[0]->stickers[2]->State(), UIItemState::CurrentlyInspected);
    // May be null, in which case the creators section is not checked.
    const auto* producers = game.GetItemRegistry().GetProducerList("wood_3");
    if (producers) {
        ASSERT_NE(popup->creators, nullptr);
        EXPECT_EQ(popup->creators->nameLabel->Text(), "Created By:");
        EXPECT_EQ(popup->creators->stickers.size(), producers->size());
    }
    popup->Close();
    EXPECT_NE(WaitForTop<ScreenHUD>(), nullptr);
}

TEST_F(ItemInfoPopupIntegrationTest, AnUnknownItemLogsOneErrorAndShowsItsTitleAndSticker)
{
    OpenGameScreen();
    // Capture begins after the game screen is open, so errors logged before that do not enter the
    // count of one.
    const testsupport::LogCapture log;
    App().Navigation().Push<ItemInfoPopup>(ItemInfoPopupIntent("no_such_item", nullptr, "test", ""), true);
    auto* popup = WaitForTop<ItemInfoPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->itemHeader->Text().empty());
    EXPECT_NE(popup->sticker, nullptr);
    EXPECT_EQ(popup->line, nullptr);
    EXPECT_EQ(popup->products, nullptr);
    EXPECT_EQ(popup->creators, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

} // namespace
