/*
 * Plays the inventory through the running game: input goes in as pointer events, clicks and button
 * events, and results are read from both the model (board, inventory, player) and the widgets
 * showing it. OpenGameScreen comes first in each test, because it unlocks the feature and fixes
 * the slot count before the game screen is entered; OpenInventory then needs that screen on top.
 * Items reach the inventory by a drag from the board or through Stored, which bypasses the board
 * so that a test can choose the remembered cell.
 */
#include "PlayedGameFixture.h"

#include "board/CreateItemCommand.h"
#include "board/Inventory.h"
#include "board/Item.h"
#include "board/ItemConfig.h"
#include "board/ItemData.h"
#include "board/PlayerSave.h"
#include "game/LumvaleApplication.h"
#include "hud/HideableElement.h"
#include "hud/IBuySlotButton.h"
#include "hud/InventoryButton.h"
#include "hud/InventorySlot.h"
#include "hud/ScreenHUD.h"
#include "hud/ScreenInventory.h"
#include "platform/anim/Animation.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "postcards/MetagameScreen.h"
#include "shop/ShopScreen.h"

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace {

using namespace gametest;

class InventoryIntegrationTest : public PlayedGameFixture {
protected:
    // The counts are set in the lobby, before the HUD is opened, and the additional slots are
    // zeroed so that the given number is the total. The checks use EXPECT because gtest's ASSERT
    // macros need a void function.
    GameInstaller& OpenGameScreen(std::int32_t slots = 6)
    {
        auto& game = LoadGame();
        game.Player().UnlockGatedFeature(std::string(GatedFeature::Inventory));
        game.Player().SetDefaultSlotsCount(slots);
        game.Player().SetAdditionalSlots(0);
        EXPECT_NE(WaitForTop<MetagameScreen>(), nullptr);
        Click("MetagameScreen/PlayButton");
        EXPECT_NE(WaitForTop<ScreenHUD>(), nullptr);
        return game;
    }
    // Clicks the HUD's own button, so the HUD must be the top screen. Callers assert on the result
    // before using it.
    ScreenInventory* OpenInventory()
    {
        Click(Top<ScreenHUD>()->inventoryButton->GetGameObject());
        return WaitForTop<ScreenInventory>();
    }
    // A movable ordinary item of the catalogue on a free cell.
    static std::optional<Cell> Place(GameInstaller& game)
    {
        const auto free = game.Board().GetBoard().TryGetFirstEmptySlot();
        if (!free)
            return std::nullopt;
        for (const auto& config : game.Catalog().Items()) {
            // Producers, locks, collectables and items without a sell price are passed over, which
            // leaves plain items.
            if (config.ActiveProducer || config.PassiveProducer || config.Lock || config.Collectable
                || !config.SellPrice)
                continue;
            // A refused spawn moves on to the next config, so nullopt means a full board or no
            // accepted item.
            CreateItemCommand spawn(*free, ItemData(&config), std::make_shared<Item::SpawnedFromScreenLoaded>());
            if (game.Board().ExecuteCommand(spawn, true))
                return free;
        }
        return std::nullopt;
    }
    // An item put straight into the inventory, last seen on the given cell (none: never on the board).
    static std::shared_ptr<Item> Stored(GameInstaller& game, std::optional<Cell> lastCell)
    {
        for (const auto& config : game.Catalog().Items()) {
            if (config.ActiveProducer || config.PassiveProducer || config.Lock || config.Collectable
                || !config.SellPrice)
                continue;
            ItemData data(&config);
            // The cell goes into the record before the factory runs, because the item is made from
            // that record.
            data.LastKnownPos = lastCell;
            auto item = game.ItemFactory().Create(data);
            game.GetInventory().PutIn(item);
            return item;
        }
        return nullptr;
    }
    static void FillBoard(GameInstaller& game)
    {
        // Each success uses up an empty cell, so the loop ends once Place finds none left or no
        // item is accepted.
        while (Place(game)) { }
    }
};

TEST_F(InventoryIntegrationTest, AnItemDraggedOntoTheButtonIsStoredAndATapOnItsSlotPutsItBack)
{
    auto& game = OpenGameScreen();
    const auto cell = Place(game);
    ASSERT_TRUE(cell);
    RunFrames(5);
    // Kept to compare by identity: the stored item and the one put back must be this same object.
    const auto item = game.Board().GetBoard().Item(*cell);
    auto& button = *Top<ScreenHUD>()->inventoryButton;

    const auto start = CellCentre(*cell);
    const auto target = ScreenCentre(button.GetGameObject());
    // The finger goes down on the cell, passes the midpoint and rests on the button without
    // letting go, so the hover state can be checked before the drop. From (100, 200) to (300, 400)
    // the middle move lands on (200, 300).
    Pointer(engine::PointerEvent::Type::Down, start);
    Pointer(engine::PointerEvent::Type::Move, { (start.x + target.x) / 2, (start.y + target.y) / 2 });
    Pointer(engine::PointerEvent::Type::Move, target);
    // The drag probes the canvas a few times a second.
    RunFrames(10);
    EXPECT_TRUE(button.IsItemOver());
    Pointer(engine::PointerEvent::Type::Up, target);
    RunFrames(5);
    EXPECT_FALSE(button.IsItemOver());
    EXPECT_FALSE(game.Board().GetBoard().Item(*cell));
    ASSERT_EQ(game.GetInventory().Items().size(), 1u);
    EXPECT_EQ(game.GetInventory().Items()[0], item);

    auto* screen = OpenInventory();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->Slots().size(), 6u);
    EXPECT_EQ(screen->Slots()[0]->ShownItem(), item);
    EXPECT_FALSE(screen->Slots()[1]->ShownItem());
    Click(screen->Slots()[0]->ItemPresenter()->itemImage->GetGameObject());
    EXPECT_EQ(game.Board().GetBoard().Item(*cell), item) << "back on the cell it left";
    EXPECT_TRUE(game.GetInventory().Items().empty());
    EXPECT_FALSE(screen->Slots()[0]->ShownItem());
}

TEST_F(InventoryIntegrationTest, TheBuyButtonStandsAfterTheLastSlotInRowsOfFour)
{
    struct Case {
        std::int32_t slots;
        std::vector<std::size_t> rowChildren; // slots, and the buy button in the last row
    };
    // The button is one more child after the slots: 6 + 1 = 7 gives rows of 4 and 3, while 8 + 1 =
    // 9 gives 4, 4 and 1, with the button alone in a new row.
    const Case cases[] = { { 6, { 4, 3 } }, { 8, { 4, 4, 1 } } };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.slots);
        OpenGameScreen(test.slots);
        auto* screen = OpenInventory();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->Rows().size(), test.rowChildren.size());
        for (std::size_t r = 0; r < test.rowChildren.size(); ++r)
            EXPECT_EQ(screen->Rows()[r]->GetTransform().ChildCount(), test.rowChildren[r]) << "row " << r;
        auto& lastRow = screen->Rows().back()->GetTransform();
        // Addresses are compared, so the last child has to be the buy button itself. Row names
        // count from zero: two rows end with Row_1, three with Row_2.
        EXPECT_EQ(&lastRow.GetChild(lastRow.ChildCount() - 1), &screen->BuySlotButton()->ButtonTransform());
        EXPECT_EQ(screen->Rows().back()->Name(), "Row_" + std::to_string(test.rowChildren.size() - 1));
    }
}

TEST_F(InventoryIntegrationTest, ATappedSlotFindsACellForItsItemOrSaysTheBoardIsFull)
{
    struct Case {
        const char* name;
        // Returns the stored item's former cell (none: it has none).
        std::function<std::optional<Cell>(GameInstaller&)> arrange;
        // Stays and Nothing both leave the item stored; Stays also expects the board-full message
        // to play, Nothing expects it not to.
        enum { FormerCell, FirstFree, Stays, Nothing } outcome;
    };
    const Case cases[] = {
        { "former cell free", [](GameInstaller& game) { return game.Board().GetBoard().TryGetFirstEmptySlot(); },
            Case::FormerCell },
        { "former cell taken", [](GameInstaller& game) -> std::optional<Cell> { return Place(game); },
            Case::FirstFree },
        { "off the board",
            [](GameInstaller&) -> std::optional<Cell> {
                return Cell { 40, 40 };
            },
            Case::FirstFree },
        { "board full",
            [](GameInstaller& game) -> std::optional<Cell> {
                const auto cell = Place(game);
                FillBoard(game);
                return cell;
            },
            Case::Stays },
        { "no former cell", [](GameInstaller&) -> std::optional<Cell> { return std::nullopt; }, Case::Nothing },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        auto& game = OpenGameScreen();
        // The last case's stored items come back with the save.
        while (!game.GetInventory().Items().empty()) {
            // Held by value, because TakeOut changes the list that front() refers into.
            const auto stored = game.GetInventory().Items().front();
            game.GetInventory().TakeOut(stored);
        }
        const auto former = test.arrange(game);
        const bool hasFormer = test.outcome != Case::Nothing;
        ASSERT_EQ(former.has_value(), hasFormer);
        // Read after arrange, which may occupy cells, and before the tap, which may fill one. In
        // the FirstFree cases this is where the item must land.
        const auto firstFree = game.Board().GetBoard().TryGetFirstEmptySlot();
        const auto item = Stored(game, former);
        ASSERT_NE(item, nullptr);
        auto* screen = OpenInventory();
        ASSERT_NE(screen, nullptr);
        auto& slot = *screen->Slots()[0];
        ASSERT_EQ(slot.ShownItem(), item);

        slot.OnClick();
        RunFrames(2);
        switch (test.outcome) {
        case Case::FormerCell:
            EXPECT_EQ(game.Board().GetBoard().Item(*former), item);
            break;
        case Case::FirstFree:
            ASSERT_TRUE(firstFree);
            EXPECT_EQ(game.Board().GetBoard().Item(*firstFree), item);
            break;
        case Case::Stays:
        case Case::Nothing:
            EXPECT_EQ(slot.ShownItem(), item);
            ASSERT_EQ(game.GetInventory().Items().size(), 1u);
            break;
        }
        const auto* message = slot.gridIsFullMessage->GetGameObject().GetComponent<engine::Animation>();
        EXPECT_EQ(message->IsPlaying(), test.outcome == Case::Stays) << "the board-full message";
        if (test.outcome == Case::Stays) {
            const auto tilt = slot.gridIsFullMessage->GetTransform().LocalEulerAngles().z;
            // Angles above 180 become negative, so a tilt of 350 counts as -10 and is measured by
            // its distance from upright. The 0.01 below allows for float rounding.
            const auto degrees = tilt > 180 ? tilt - 360 : tilt;
            EXPECT_LE(std::abs(degrees), slot.rotationVariation + 0.01f);
        }
    }
}

TEST_F(InventoryIntegrationTest, ASlotIsBoughtWithCoinsOrTheShopOpensOnCoins)
{
    auto& game = OpenGameScreen();
    auto* screen = OpenInventory();
    ASSERT_NE(screen, nullptr);
    const auto price = game.Player().AdditionalSlotPrice();

    // Exactly the price of one slot: the first purchase leaves 0 coins, which makes the second
    // click the one that cannot be paid.
    game.Player().Coins.SetValue(price);
    screen->BuySlotButton()->ClickedEvent().Invoke();
    RunFrames(2);
    EXPECT_EQ(game.Player().AdditionalSlots(), 1);
    EXPECT_EQ(game.Player().Coins.Value(), 0);
    EXPECT_EQ(screen->Slots().size(), 7u) << "the bought slot shows at once";
    // With 7 slots the button is the eighth child and completes the second row, so it must stand
    // behind the new slot.
    auto& lastRow = screen->Rows().back()->GetTransform();
    EXPECT_EQ(&lastRow.GetChild(lastRow.ChildCount() - 1), &screen->BuySlotButton()->ButtonTransform());

    screen->BuySlotButton()->ClickedEvent().Invoke();
    auto* shop = WaitForTop<ShopScreen>();
    ASSERT_NE(shop, nullptr) << "without coins the shop opens";
    EXPECT_EQ(shop->Category(), ShopTab::Coins);
    EXPECT_EQ(game.Player().AdditionalSlots(), 1);
}

TEST_F(InventoryIntegrationTest, TheInventoryClosesItselfWhileItsFeatureIsLocked)
{
    auto& game = OpenGameScreen();
    game.Player().LockGatedFeatures({ std::string(GatedFeature::Inventory) });
    // Pushed directly, without the HUD button. The HUD being on top again ten frames later shows
    // that the screen removed itself.
    App().Navigation().Push<ScreenInventory>(true);
    RunFrames(10);
    EXPECT_NE(Top<ScreenHUD>(), nullptr);
}

} // namespace
