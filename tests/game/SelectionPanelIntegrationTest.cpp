/*
 * Plays the board's selection panel with pointer events: a test opens the game screen, puts a
 * catalogue item in a free cell, taps it, presses the panel's buttons, then checks board, balance
 * and panel together. OpenGameScreen has to run first, because the other helpers need a loaded
 * game with the panel in its scene. Place supplies the cell that TapCell needs, and its predicate
 * selects the rule under test, such as the level at which a sale asks first. The panel is looked
 * up on each call, so no helper holds a pointer to it.
 */
#include "PlayedGameFixture.h"

#include "board/CreateItemCommand.h"
#include "board/Item.h"
#include "board/ItemConfig.h"
#include "board/ItemData.h"
#include "game/LumvaleApplication.h"
#include "hud/BoardPresenter.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/ProducerItemSelected.h"
#include "hud/QuickInfoPanel.h"
#include "hud/QuickInfoPanelButton.h"
#include "hud/ScreenHUD.h"
#include "hud/ScreenPopupItemSellConfirm.h"
#include "platform/ui/Label.h"
#include "postcards/MetagameScreen.h"
#include "screenkit/SimplePopup.h"

#include <functional>

namespace {

using namespace gametest;

// The game screen reached through the lobby's Play button, driven with pointer events.
class SelectionPanelIntegrationTest : public PlayedGameFixture {
protected:
    void TapCell(Cell cell) { Tap(CellCentre(cell)); }
    void Press(const std::string& buttonKey)
    {
        auto* button = Panel().FindButton(buttonKey);
        // A fatal assertion leaves only this helper, so the calling test still goes on to its own
        // checks after a failed press.
        ASSERT_NE(button, nullptr) << buttonKey;
        ASSERT_TRUE(button->IsOpen()) << buttonKey;
        Click(button->GetGameObject());
    }

    QuickInfoPanel& Panel() { return *engine::GameObject::Find("QuickInfoPanel")->GetComponent<QuickInfoPanel>(); }
    bool IsOpen(const std::string& key) { return Panel().FindButton(key) && Panel().FindButton(key)->IsOpen(); }
    std::string Title() { return Panel().infoHeader->Text(); }

    // The game screen on a fresh start, with the panel in its default state.
    GameInstaller& OpenGameScreen()
    {
        auto& game = LoadGame();
        EXPECT_TRUE(ReachLobby());
        Click("PlayButton");
        EXPECT_TRUE(RunReal([&] { return Top<ScreenHUD>() != nullptr; }));
        RunFrames(30);
        return game;
    }

    // A sellable item of the first catalogue record that fits, put in a free cell.
    std::optional<Cell> Place(GameInstaller& game, const std::function<bool(const ItemConfig&)>& fits)
    {
        const auto free = game.Board().GetBoard().TryGetFirstEmptySlot();
        if (!free)
            return std::nullopt;
        for (const auto& config : game.Catalog().Items()) {
            if (!fits(config))
                continue;
            CreateItemCommand spawn(*free, ItemData(&config), std::make_shared<Item::SpawnedFromScreenLoaded>());
            if (!game.Board().ExecuteCommand(spawn, true))
                return std::nullopt;
            // Whether an item can be sold is asked of the created item, so a candidate is spawned
            // first and, if refused, cleared away for the next record to use the same cell. When
            // no record is left, the result is empty.
            if (!game.Board().GetBoard().Item(*free)->IsSellable()) {
                game.Board().Set(*free, nullptr, nullptr);
                continue;
            }
            RunFrames(2);
            return free;
        }
        return std::nullopt;
    }

    // Keeps to the plain sale: producers, locks and collectables are left out even when they have
    // a price. The price check is also what lets a test dereference SellPrice.
    static bool Ordinary(const ItemConfig& config)
    {
        return config.SellPrice && !config.ActiveProducer && !config.PassiveProducer && !config.Lock
            && !config.Collectable;
    }
};

TEST_F(SelectionPanelIntegrationTest, TappingAnItemOffersItsSaleAndAnUndoSelectsItAgainWithAFreshLogic)
{
    auto& game = OpenGameScreen();
    EXPECT_EQ(Title(), QuickInfoPanel::ItemInformation);
    // Level 4 is still sold at once; at level 5 a confirmation would come between the press and
    // the sale.
    const auto cell = Place(game, [](const ItemConfig& c) { return Ordinary(c) && c.Level <= 4; });
    ASSERT_TRUE(cell);
    // A copy, not a reference to the cell's content, because the sale empties the cell and the
    // undo is checked against this item's Id.
    const auto item = game.Board().GetBoard().Item(*cell);
    const auto price = *item->Config().SellPrice;
    // Baseline for both directions: with 100 in hand and a price of 5, the sale must give 105 and
    // the undo exactly 100 again.
    const auto before = game.Player().GetResourceValue(price.Currency);

    TapCell(*cell);
    EXPECT_EQ(Title(), item->Config().Name() + " - Level " + std::to_string(item->Config().Level));
    EXPECT_TRUE(IsOpen(BaseItemSelected::SellButtonKey));
    EXPECT_FALSE(IsOpen(BaseItemSelected::UndoButtonKey));

    Press(BaseItemSelected::SellButtonKey);
    EXPECT_FALSE(game.Board().GetBoard().Item(*cell));
    EXPECT_EQ(game.Player().GetResourceValue(price.Currency), before + price.Amount);
    EXPECT_EQ(Title(), BaseItemSelected::UndoTitle);
    EXPECT_TRUE(IsOpen(BaseItemSelected::UndoButtonKey));
    EXPECT_FALSE(IsOpen(BaseItemSelected::SellButtonKey));

    // Used later only as an address to compare, to show that the undo selects the item with a
    // different logic object.
    const auto* soldLogic = Panel().CurrentSelectionLogic();
    Press(BaseItemSelected::UndoButtonKey);
    ASSERT_TRUE(game.Board().GetBoard().Item(*cell));
    EXPECT_EQ(game.Board().GetBoard().Item(*cell)->Id(), item->Id());
    EXPECT_EQ(game.Player().GetResourceValue(price.Currency), before);
    auto* screen = Top<ScreenHUD>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->inputController->SelectedCell(), cell);
    ASSERT_NE(Panel().CurrentSelectionLogic(), nullptr);
    EXPECT_NE(Panel().CurrentSelectionLogic(), soldLogic);
    EXPECT_TRUE(IsOpen(BaseItemSelected::SellButtonKey));

    // After a sale, the next selection replaces the undo.
    Press(BaseItemSelected::SellButtonKey);
    const auto other = Place(game, [](const ItemConfig& c) { return Ordinary(c); });
    ASSERT_TRUE(other);
    TapCell(*other);
    EXPECT_EQ(Panel().CurrentSelectionLogic()->GetItem(), game.Board().GetBoard().Item(*other));
    EXPECT_FALSE(IsOpen(BaseItemSelected::UndoButtonKey));
    EXPECT_TRUE(IsOpen(BaseItemSelected::SellButtonKey));
}

TEST_F(SelectionPanelIntegrationTest, ValuableItemsAndProducersAskBeforeTheyAreSold)
{
    struct Case {
        const char* name;
        std::function<bool(const ItemConfig&)> fits;
        bool asks;
    };
    // Levels 4 and 5 are the two sides of the confirmation threshold; the producer row sets no
    // level.
    const Case cases[] = {
        { "level 4", [](const ItemConfig& c) { return Ordinary(c) && c.Level == 4; }, false },
        { "level 5", [](const ItemConfig& c) { return Ordinary(c) && c.Level == 5; }, true },
        { "producer", [](const ItemConfig& c) { return c.SellPrice && (c.ActiveProducer || c.PassiveProducer); },
            true },
    };
    auto& game = OpenGameScreen();
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto cell = Place(game, test.fits);
        ASSERT_TRUE(cell);
        TapCell(*cell);
        // A charging producer offers its skip in place of the sale, so the press below would find
        // no open sell button.
        ASSERT_FALSE(game.Board().GetBoard().Item(*cell)->IsCharging());
        Press(BaseItemSelected::SellButtonKey);
        // Null is a valid answer: a level 4 item goes straight to the checks after the branch,
        // while the others must stay on the board until Yes is clicked.
        auto* confirm = Top<ScreenPopupItemSellConfirm>();
        EXPECT_EQ(confirm != nullptr, test.asks);
        if (confirm) {
            EXPECT_TRUE(game.Board().GetBoard().Item(*cell));
            ASSERT_NE(confirm->yesButton, nullptr);
            Click(*confirm->yesButton);
            // Its close clip still covers the board until the popup is gone.
            ASSERT_TRUE(RunReal([] { return !engine::GameObject::Find("ScreenPopupItemSellConfirm"); }));
        }
        EXPECT_FALSE(game.Board().GetBoard().Item(*cell));
        EXPECT_TRUE(IsOpen(BaseItemSelected::UndoButtonKey));
    }
}

TEST_F(SelectionPanelIntegrationTest, ARechargingProducerOffersItsSkipInsteadOfItsSale)
{
    auto& game = OpenGameScreen();
    const auto cell = Place(game, [](const ItemConfig& c) { return c.ActiveProducer && c.SellPrice; });
    ASSERT_TRUE(cell);
    const auto item = game.Board().GetBoard().Item(*cell);
    // Works the producer until it starts to recharge. A full board or the 60th try also ends the
    // loop, and the assertion after it tells a real recharge from either.
    for (int tap = 0; tap < 60 && !item->IsCharging() && game.Board().GetBoard().TryGetFirstEmptySlot(); ++tap)
        game.Board().ResolvePosition(*cell);
    ASSERT_TRUE(item->IsCharging());
    RunFrames(2);
    game.Player().SetResourceValue(item->ChargeSkipCost().Type, 10'000);

    TapCell(*cell);
    EXPECT_TRUE(IsOpen(ProducerItemSelected::SkipCooldownButtonKey));
    EXPECT_FALSE(IsOpen(BaseItemSelected::SellButtonKey));

    Press(ProducerItemSelected::SkipCooldownButtonKey);
    EXPECT_FALSE(item->IsCharging());
    EXPECT_FALSE(IsOpen(ProducerItemSelected::SkipCooldownButtonKey));
    // The sale comes back only if the recharged item may be sold, so the button is held to the
    // item's own answer.
    EXPECT_EQ(IsOpen(BaseItemSelected::SellButtonKey), item->IsSellable());
}

} // namespace

namespace {

TEST_F(SelectionPanelIntegrationTest, APushOverTheBoardClearsTheSelectionButTheSaleQuestionKeepsIt)
{
    auto& game = OpenGameScreen();
    const auto valuable = Place(game, [](const ItemConfig& c) { return Ordinary(c) && c.Level > 4; });
    ASSERT_TRUE(valuable);
    auto* screen = Top<ScreenHUD>();
    TapCell(*valuable);
    Press(BaseItemSelected::SellButtonKey);
    auto* confirm = Top<ScreenPopupItemSellConfirm>();
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(screen->inputController->SelectedCell(), valuable);
    ASSERT_NE(confirm->noButton, nullptr);
    Click(*confirm->noButton);
    // The question has to be gone before the next push, so that the board is covered by the
    // message alone.
    ASSERT_TRUE(RunReal([] { return !engine::GameObject::Find("ScreenPopupItemSellConfirm"); }));
    EXPECT_TRUE(game.Board().GetBoard().Item(*valuable));

    SimplePopupIntent message;
    message.Message = "over the board";
    App().Navigation().Push<SimplePopup>(std::move(message), false);
    RunFrames(2);
    EXPECT_FALSE(screen->inputController->SelectedCell());
    EXPECT_EQ(Title(), QuickInfoPanel::ItemInformation);
}

TEST_F(SelectionPanelIntegrationTest, TheBackKeyReturnsToTheLobby)
{
    OpenGameScreen();
    input.BeginFrame();
    input.PressBack();
    RunFrames(1);
    ASSERT_TRUE(RunReal([&] { return Top<MetagameScreen>() != nullptr && !Top<ScreenHUD>(); }));
    // The depth is checked as well as the top, since a game screen left beneath the lobby would
    // add an entry.
    EXPECT_EQ(App().Navigation().Stack().size(), 2u);
}

} // namespace
