// Board input in the composed game, played by pointer events as the desktop host feeds them.
#include "PlayedGameFixture.h"

#include "board/CreateItemCommand.h"
#include "board/Item.h"
#include "board/ItemConfig.h"
#include "board/ItemData.h"
#include "hud/BoardItemPresenter.h"
#include "hud/BoardObjectPresenter.h"
#include "hud/BoardPresenter.h"
#include "hud/BoardSlot.h"
#include "hud/InputController.h"
#include "hud/ScreenHUD.h"
#include "postcards/MetagameScreen.h"
#include "shop/ScreenPopupBuyEnergy.h"

namespace {

using namespace gametest;

// Drives the board with pointer taps and drags, and reads the outcome back from the board logic
// and from the slot presenters, so a test sees both what was made and what the player is shown.
class BoardInputIntegrationTest : public PlayedGameFixture {
protected:
    void TapCell(Cell cell) { Tap(CellCentre(cell)); }
    // Walks the 7 by 9 board by one index: the remainder by 7 is the column and the quotient the
    // row, so index 10 is column 3, row 1.
    static int ItemsOnBoard(GameInstaller& game)
    {
        int count = 0;
        for (std::int32_t i = 0; i < 63; ++i)
            count += game.Board().GetBoard().Item({ i % 7, i / 7 }) ? 1 : 0;
        return count;
    }
    // A tap producer of the catalogue on the first free cell.
    static std::optional<Cell> PlaceProducer(GameInstaller& game)
    {
        // The free cell is picked once, before the loop, and the first tap producer in catalogue
        // order goes there. Two calls therefore give the same kind of producer on two cells. The
        // answer is empty when the board is full, no item of the catalogue has an active producer,
        // or the command is refused.
        const auto free = game.Board().GetBoard().TryGetFirstEmptySlot();
        for (const auto& config : game.Catalog().Items()) {
            if (!free || !config.ActiveProducer)
                continue;
            CreateItemCommand spawn(*free, ItemData(&config), std::make_shared<Item::SpawnedFromScreenLoaded>());
            return game.Board().ExecuteCommand(spawn, true) ? free : std::nullopt;
        }
        return std::nullopt;
    }
    static std::optional<BoardObjectPresenter::Type> MessageAt(Cell cell)
    {
        // A missing slot, view or message and a hidden message all give an empty answer, so
        // comparing with nullopt means that the player sees no message. The board's scene object
        // must exist already, as it is not checked.
        auto* slot = engine::GameObject::Find("Board")->GetComponent<BoardPresenter>()->SlotAt(cell);
        auto* view = slot ? slot->ItemPresenter() : nullptr;
        auto* message = view ? view->Message() : nullptr;
        return message && message->IsVisible() ? std::optional(message->ObjectType) : std::nullopt;
    }
};

TEST_F(BoardInputIntegrationTest, TheFirstGestureOfARunDropsOnTheCellUnderThePointer)
{
    auto& game = LoadGame();
    auto* lobby = ReachLobby();
    ASSERT_NE(lobby, nullptr);
    // Play without a pointer event: the drag below is the run's first gesture.
    lobby->OnClickPlay();
    ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
    const auto merge = FindMerge(game);
    ASSERT_TRUE(merge);
    const auto& board = game.Board().GetBoard();
    // Taken by value before the drag, because the merge empties the source cell that it is read
    // from.
    const auto into = *board.Item(merge->first)->Config().MergeInto;
    // The merged item belongs on the cell of the drop, and the cell where the drag began is left
    // empty.
    Drag(merge->first, merge->second);
    ASSERT_TRUE(board.Item(merge->second));
    EXPECT_EQ(board.Item(merge->second)->Id(), into);
    EXPECT_FALSE(board.Item(merge->first));
}

TEST_F(BoardInputIntegrationTest, APressOnTheSelectedProducerProducesOrSaysWhyNot)
{
    auto& game = OpenGameScreen();
    auto& input = *Top<ScreenHUD>()->inputController;
    auto& energy = game.Player().Energy;
    // Ample energy rules it out as a reason for a refused tap, and gives the later comparison its
    // starting value.
    energy.SetValue(1000);
    const auto producer = PlaceProducer(game);
    // The spare is left alone while the first producer is drained, so it can still serve the full
    // board case at the end.
    const auto spare = PlaceProducer(game);
    ASSERT_TRUE(producer && spare);
    RunFrames(2);
    const auto item = game.Board().GetBoard().Item(*producer);
    ASSERT_TRUE(item->ActiveProducerHasCharge());

    // The first tap selects; the second, on the selected producer, makes an item on a free cell.
    auto items = ItemsOnBoard(game);
    TapCell(*producer);
    EXPECT_EQ(input.SelectedCell(), producer);
    EXPECT_EQ(ItemsOnBoard(game), items);
    TapCell(*producer);
    EXPECT_EQ(ItemsOnBoard(game), items + 1);
    EXPECT_LT(energy.Value(), 1000);
    EXPECT_EQ(input.SelectedCell(), producer) << "the producer stays selected";
    EXPECT_EQ(MessageAt(*producer), std::nullopt);

    // Without energy the tap offers energy and makes nothing; the popup drops the selection.
    items = ItemsOnBoard(game);
    energy.SetValue(0);
    TapCell(*producer);
    ASSERT_NE(WaitForTop<ScreenPopupBuyEnergy>(), nullptr);
    EXPECT_EQ(ItemsOnBoard(game), items);
    Top<ScreenPopupBuyEnergy>()->Close();
    // The selection is read only once the game screen is back on top.
    ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
    EXPECT_EQ(input.SelectedCell(), std::nullopt);

    // Out of charge: the cooldown message, nothing made.
    energy.SetValue(1000);
    // Drains the charge through the board logic, without pointer taps. The loop also ends after 60
    // rounds or on a full board, so the assertion after it makes sure that it ended for want of
    // charge.
    for (int tap = 0; tap < 60 && item->ActiveProducerHasCharge() && game.Board().GetBoard().TryGetFirstEmptySlot();
         ++tap)
        game.Board().ResolvePosition(*producer);
    ASSERT_FALSE(item->ActiveProducerHasCharge());
    RunFrames(30);
    items = ItemsOnBoard(game);
    // The popup cleared the selection, so two taps are needed again: one to select and one to ask
    // for an item.
    TapCell(*producer);
    TapCell(*producer);
    EXPECT_EQ(MessageAt(*producer), BoardObjectPresenter::Type::ProducerInCooldownMessage);
    EXPECT_EQ(ItemsOnBoard(game), items);

    // A full board: the grid-full message, nothing spent.
    const auto& filler = game.Board().GetBoard().Item(*spare)->Config();
    // Each round fills one cell with a copy of the spare's item until none is free. The assertion
    // is also what ends the loop if a spawn is refused, since the same cell would otherwise be
    // offered for ever.
    while (const auto free = game.Board().GetBoard().TryGetFirstEmptySlot()) {
        CreateItemCommand spawn(*free, ItemData(&filler), std::make_shared<Item::SpawnedFromScreenLoaded>());
        ASSERT_TRUE(game.Board().ExecuteCommand(spawn, true));
    }
    RunFrames(2);
    // Noted here and not assumed to be 1000, as draining the first producer may have used some.
    const auto before = energy.Value();
    TapCell(*spare);
    TapCell(*spare);
    EXPECT_EQ(MessageAt(*spare), BoardObjectPresenter::Type::GridIsFullMessage);
    EXPECT_EQ(energy.Value(), before);
}

} // namespace

// A quick click in a window: the press and the release reach the board in one frame.
TEST_F(BoardInputIntegrationTest, AClickWhosePressAndReleaseShareAFrameIsATap)
{
    auto& game = OpenGameScreen();
    // This local name hides the fixture's pointer input, which is why the events below are pushed
    // through this->input.
    auto& input = *Top<ScreenHUD>()->inputController;
    game.Player().Energy.SetValue(1000);
    const auto producer = PlaceProducer(game);
    ASSERT_TRUE(producer);
    RunFrames(2);
    // Both events are queued before the single ProcessInput call, so the board meets them in the
    // same frame. A tap helper that ran frames between them would not cover this case.
    const auto click = [&] {
        const auto at = CellCentre(*producer);
        this->input.BeginFrame();
        this->input.Push({ engine::PointerEvent::Type::Down, 0, at.x, at.y });
        this->input.Push({ engine::PointerEvent::Type::Up, 0, at.x, at.y });
        ui.ProcessInput(this->input);
        RunFrames(1);
        this->input.BeginFrame();
        RunFrames(2);
    };
    const auto items = ItemsOnBoard(game);
    click();
    EXPECT_EQ(input.SelectedCell(), producer);
    click();
    EXPECT_EQ(ItemsOnBoard(game), items + 1);

    // A drag released and a new press in one frame: the drop happens, then the press waits.
    const auto merge = FindMerge(game);
    // The pair is looked for after the clicks, on a board that already holds the new item.
    ASSERT_TRUE(merge);
    const auto into = *game.Board().GetBoard().Item(merge->first)->Config().MergeInto;
    const auto from = CellCentre(merge->first);
    const auto to = CellCentre(merge->second);
    Pointer(engine::PointerEvent::Type::Down, from);
    Pointer(engine::PointerEvent::Type::Move, { (from.x + to.x) / 2, (from.y + to.y) / 2 });
    Pointer(engine::PointerEvent::Type::Move, to);
    // The release that ends the drag and the next press are queued together, in that order. The
    // merge must still land on the target cell.
    this->input.BeginFrame();
    this->input.Push({ engine::PointerEvent::Type::Up, 0, to.x, to.y });
    this->input.Push({ engine::PointerEvent::Type::Down, 0, to.x, to.y });
    ui.ProcessInput(this->input);
    RunFrames(1);
    // Ends the waiting press, so that no pointer is left down when the board is checked.
    Pointer(engine::PointerEvent::Type::Up, to);
    ASSERT_TRUE(game.Board().GetBoard().Item(merge->second));
    EXPECT_EQ(game.Board().GetBoard().Item(merge->second)->Id(), into);
    EXPECT_FALSE(game.Board().GetBoard().Item(merge->first));
}
