#include "PlayedGameFixture.h"

#include "board/Inventory.h"
#include "board/ItemAbilityData.h"
#include "hud/BoardItemPresenter.h"
#include "hud/BoardPresenter.h"
#include "hud/BoardSlot.h"
#include "hud/CarouselOrderRibbonPresenter.h"
#include "hud/HintableObject.h"
#include "hud/InputController.h"
#include "hud/InventoryButton.h"
#include "hud/LevelInfoPopup.h"
#include "hud/QuickInfoPanel.h"
#include "progression/Order.h"
#include "progression/PostcardAlbum.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using namespace gametest;

struct Placed {
    std::string id;
    Cell cell;
    std::vector<std::string> abilities = {};
};

class HintWatchersIntegrationTest : public PlayedGameFixture {
protected:
    static GameTutorials& Tutorials()
    {
        return *engine::GameObject::Find("LumvaleApplication")->GetComponent<GameTutorials>();
    }
    static HintWatchers& Watchers() { return Tutorials().Watchers(); }
    static BoardPresenter& Presenter() { return *engine::GameObject::Find("Board")->GetComponent<BoardPresenter>(); }
    static BoardItemPresenter* View(Cell cell) { return Presenter().SlotAt(cell)->ItemPresenter(); }

    // The views whose hint clip plays, in scan order.
    static std::vector<BoardItemPresenter*> Pulsing()
    {
        std::vector<BoardItemPresenter*> views;
        for (auto* slot : Presenter().BoardSlots())
            if (auto* view = slot->ItemPresenter(); view && !view->PlayingHintClip().empty())
                views.push_back(view);
        return views;
    }

    static std::vector<const IHintable*> Targets(const HintWatcher& watcher)
    {
        std::vector<const IHintable*> targets;
        for (const auto& target : watcher.CurrentItems())
            targets.push_back(target.Get());
        return targets;
    }

    // Mergeable ids that no current order asks for, so the order matcher marks none of them.
    static std::vector<std::string> UnorderedIds(GameInstaller& game)
    {
        std::set<std::string> wanted;
        for (const auto& order : game.Album().GetCurrentOrders())
            for (const auto& task : order->Tasks())
                for (const auto& required : task->RequiredItems())
                    wanted.insert(required.Id);
        std::vector<std::string> ids;
        for (const auto& config : game.Catalog().Items())
            if (config.MergeInto && !config.Collectable && !config.ActiveProducer && !wanted.contains(config.Id))
                ids.push_back(config.Id);
        return ids;
    }

    // Empties and unlocks every cell, then places the items as board commands do, so the views
    // and the watchers see a board change.
    static void Fill(GameInstaller& game, const std::vector<Placed>& items, const std::string& filler = {})
    {
        auto& board = game.Board();
        for (std::int32_t y = 0; y < 9; ++y)
            for (std::int32_t x = 0; x < 7; ++x) {
                board.SetLockState(x, y, false);
                board.Set(Cell { x, y }, nullptr, nullptr);
            }
        const auto place = [&](const std::string& id, Cell cell, const std::vector<std::string>& abilities) {
            ItemData data(&game.Catalog().GetItemConfig(id));
            data.AddAbilities(abilities);
            auto item = board.Services().itemFactory->Create(std::move(data));
            board.Set(cell, item, nullptr);
            item->OnCreate();
        };
        for (const auto& placed : items)
            place(placed.id, placed.cell, placed.abilities);
        if (!filler.empty())
            for (std::int32_t y = 0; y < 9; ++y)
                for (std::int32_t x = 0; x < 7; ++x)
                    if (!board.Item(x, y))
                        place(filler, Cell { x, y }, { std::string(ItemAbilityData::BlockMergeAbility) });
        board.ApplyResult();
    }

    void Idle(double seconds) { RunFrames(static_cast<int>(seconds * 60)); }

    ScreenHUD& Game() { return *Top<ScreenHUD>(); }
};

TEST_F(HintWatchersIntegrationTest, AnIdlePairPulsesOnTheBuiltInBoardAndABoardChangeRestartsTheWait)
{
    auto& game = OpenGameScreen();
    ASSERT_TRUE(RunReal([] { return !Pulsing().empty(); }, 10, 1.0 / 60));
    const auto pulsing = Pulsing();
    ASSERT_EQ(pulsing.size(), 2u);
    EXPECT_EQ(pulsing[0]->PresentedItem()->Id(), pulsing[1]->PresentedItem()->Id());
    for (auto* view : pulsing) {
        EXPECT_EQ(view->PlayingHintClip(), "BoardItemMergeHint");
        EXPECT_EQ(view->Slot()->SlotHighlightState(), SlotHighlightMode::None);
    }

    // A merge is a board change: the pulse stops and the next waits two idle seconds again; the
    // last show's four-second cooldown (counted in whole seconds) may hold it a little longer.
    const auto merge = FindMerge(game);
    ASSERT_TRUE(merge);
    Drag(merge->first, merge->second);
    int frames = 0;
    while (Pulsing().empty() && frames < 6 * 60) {
        RunFrames(1);
        ++frames;
    }
    EXPECT_GE(frames, 2 * 60);
    EXPECT_LT(frames, 6 * 60);
    EXPECT_EQ(Pulsing().size(), 2u);
}

TEST_F(HintWatchersIntegrationTest, TheWatchersOnSmallBoards)
{
    auto& game = OpenGameScreen();
    const auto ids = UnorderedIds(game);
    ASSERT_GE(ids.size(), 3u);
    const auto& a = ids[0];
    const auto& b = ids[1];
    const auto& filler = ids[2];
    const auto immovable = std::string(ItemAbilityData::ImmovableAbility);
    const auto bubble = std::string(ItemAbilityData::BubbleType);

    struct MergeCase {
        const char* name;
        std::vector<Placed> items;
        // The hinted cells in target order; empty for no hint.
        std::vector<Cell> hinted;
        // Marks the first item's cell for an order before the wait.
        bool highlightFirst = false;
    };
    const std::vector<MergeCase> mergeCases {
        { "the movable item before the immovable one", { { a, { 0, 0 }, { immovable } }, { a, { 3, 4 } } },
            { { 3, 4 }, { 0, 0 } } },
        { "a bubbled item is never paired", { { a, { 0, 0 }, { bubble } }, { a, { 1, 0 } } }, {} },
        { "a cell marked for an order is never paired", { { a, { 0, 0 } }, { a, { 1, 0 } } }, {}, true },
        { "no equal partner", { { a, { 0, 0 } }, { b, { 1, 0 } } }, {} },
    };
    for (const auto& c : mergeCases) {
        SCOPED_TRACE(c.name);
        Fill(game, c.items);
        RunFrames(1);
        Watchers().Merge().StopHint();
        if (c.highlightFirst)
            Presenter().SlotAt(c.items[0].cell)->SetHighlight(SlotHighlightMode::InOrder);
        // Past the two idle seconds and the last case's cooldown.
        Idle(4.5);
        std::vector<const IHintable*> expected;
        for (const auto cell : c.hinted)
            expected.push_back(View(cell));
        EXPECT_EQ(Targets(Watchers().Merge()), expected);
    }

    // A full board with nothing to merge, no collectable, a full inventory and nothing selected:
    // no hint, and the flag stays up for the watchers after it.
    game.Player().UnlockGatedFeature(std::string(GatedFeature::Inventory));
    auto& inventory = game.GetInventory();
    while (inventory.HasEmptySlot())
        inventory.PutIn(game.Board().Services().itemFactory->Create(ItemData(&game.Catalog().GetItemConfig(filler))));
    Fill(game, {}, filler);
    Game().inputController->DeselectSlot();
    Idle(4.5);
    Watchers().Grid().StopHint();
    bool canProceed = true;
    Watchers().Grid().Tick(canProceed);
    EXPECT_TRUE(Watchers().Grid().IsGridFull());
    EXPECT_TRUE(canProceed);
    EXPECT_TRUE(Watchers().Grid().CurrentItems().empty());

    // A collectable is what a full board then offers.
    Fill(game, { { "coin_1", { 2, 2 } } }, filler);
    Idle(4.5);
    EXPECT_EQ(Targets(Watchers().Grid()), std::vector<const IHintable*> { View({ 2, 2 }) });
    EXPECT_NE(dynamic_cast<const HintDataCollectableItem*>(&Watchers().Grid().CurrentHintData()), nullptr);

    // With the inventory full, only a plain selected item is offered for sale.
    struct SellCase {
        const char* name;
        std::string id;
        bool hinted;
    };
    const std::vector<SellCase> sellCases {
        { "a producer", "workbench_4", false },
        { "a chest", "chest_1", false },
        { "a plain item", b, true },
    };
    for (const auto& c : sellCases) {
        SCOPED_TRACE(c.name);
        Fill(game, { { c.id, { 4, 4 } } }, filler);
        RunFrames(1);
        Game().inputController->SelectItemSlot(Cell { 4, 4 });
        RunFrames(2);
        Watchers().Grid().ClearHintData();
        EXPECT_EQ(Watchers().Grid().SetInventoryHint(), c.hinted);
        if (c.hinted) {
            EXPECT_EQ(Targets(Watchers().Grid()), std::vector<const IHintable*> { Game().quickInfoPanel });
            EXPECT_NE(dynamic_cast<const HintDataSellItem*>(&Watchers().Grid().CurrentHintData()), nullptr);
        }
    }
}

TEST_F(HintWatchersIntegrationTest, AReadyRibbonBeatsAPairAndAProducer)
{
    auto& game = OpenGameScreen();
    const auto ids = UnorderedIds(game);
    ASSERT_GE(ids.size(), 2u);
    // The first order's current task, handed its required items on the board.
    std::shared_ptr<Order> order;
    for (const auto& candidate : game.Album().GetCurrentOrderedOrders())
        if (!candidate->AllTasksCompleted()) {
            order = candidate;
            break;
        }
    ASSERT_TRUE(order);
    std::vector<Placed> items { { ids[0], { 0, 8 } }, { ids[0], { 1, 8 } }, { "workbench_4", { 2, 8 } } };
    std::int32_t next = 0;
    for (const auto& required : order->CurrentTask().RequiredItems())
        for (std::int32_t n = 0; n < required.Quantity; ++n, ++next)
            items.push_back({ required.Id, { next % 7, next / 7 } });
    Fill(game, items);
    Idle(0.5);
    ASSERT_TRUE(order->CurrentTask().IsReady());
    auto* ribbon = Game().GetOrderReadyHintable(*order);
    ASSERT_NE(ribbon, nullptr);

    // After ten idle seconds the inactivity watcher takes the ribbon over the producer.
    Idle(10.5);
    EXPECT_EQ(Targets(Watchers().Inactive()), std::vector<const IHintable*> { ribbon });

    // On a full board the full-board watcher takes it over the pair.
    Fill(game, items, ids[1]);
    Idle(8.5);
    ASSERT_TRUE(order->CurrentTask().IsReady());
    EXPECT_EQ(Targets(Watchers().Grid()), std::vector<const IHintable*> { Game().GetOrderReadyHintable(*order) });

    // Leaving the game screen stops what they stood for.
    Game().BackToLobby();
    ASSERT_NE(WaitForTop<MetagameScreen>(), nullptr);
    EXPECT_TRUE(Watchers().Inactive().CurrentItems().empty());
    EXPECT_TRUE(Watchers().Grid().CurrentItems().empty());
}

TEST_F(HintWatchersIntegrationTest, ADropOnTheInventoryButtonRestartsBothIdleTimes)
{
    auto& game = OpenGameScreen();
    const auto ids = UnorderedIds(game);
    ASSERT_GE(ids.size(), 2u);
    game.Player().UnlockGatedFeature(std::string(GatedFeature::Inventory));
    auto& inventory = game.GetInventory();
    while (inventory.HasEmptySlot())
        inventory.PutIn(game.Board().Services().itemFactory->Create(ItemData(&game.Catalog().GetItemConfig(ids[1]))));
    Fill(game, { { ids[0], { 0, 0 } }, { ids[0], { 6, 0 } }, { ids[1], { 3, 3 } } });
    ASSERT_TRUE(RunReal([] { return !Pulsing().empty(); }, 10, 1.0 / 60));
    ASSERT_TRUE(Game().inventoryButton->GetGameObject().ActiveInHierarchy());
    // Without the drop the pair would pulse again as its cooldown ends, three to four seconds on.
    const auto shown = Watchers().Merge().LastHintShowTime();
    Idle(2);

    // The full inventory sends the item back: the board is as it was.
    const auto start = CellCentre({ 3, 3 });
    const auto end = ScreenCentre(Game().inventoryButton->GetGameObject());
    Pointer(engine::PointerEvent::Type::Down, start);
    for (int step = 1; step <= 10; ++step)
        Pointer(engine::PointerEvent::Type::Move, start + (end - start) * (static_cast<float>(step) / 10));
    // The drag probes the canvas a few times a second.
    RunFrames(15);
    ASSERT_TRUE(Game().inventoryButton->IsItemOver());
    Pointer(engine::PointerEvent::Type::Up, end);
    EXPECT_EQ(game.Board().Item(3, 3)->Id(), ids[1]);
    Idle(1.7);
    EXPECT_EQ(Watchers().Merge().LastHintShowTime(), shown) << "the drop restarted the two idle seconds";
    Idle(0.6);
    EXPECT_GT(Watchers().Merge().LastHintShowTime(), shown);
    EXPECT_EQ(Pulsing().size(), 2u);
}

TEST_F(HintWatchersIntegrationTest, PlayPulsesOnlyWithExactlyOneOrderDoneOnTheFirstPostcard)
{
    LoadGame();
    auto* lobby = ReachLobby();
    ASSERT_NE(lobby, nullptr);
    auto& postcard = *Installer().Album().CurrentPostcard();
    ASSERT_EQ(postcard.Config()->Position, 1);
    auto& watcher = Watchers().PlayButton();
    EXPECT_FALSE(watcher.IsPaused()) << "the lobby on top lets it run";

    struct Case {
        std::vector<std::string> completed;
        bool hinted;
    };
    const auto saved = postcard.Data().CompletedOrderIds;
    for (const auto& c : std::vector<Case> { { {}, false }, { { "one" }, true }, { { "one", "two" }, false } }) {
        SCOPED_TRACE(c.completed.size());
        Idle(5);
        watcher.ClearHintData();
        postcard.Data().CompletedOrderIds = c.completed;
        bool canProceed = true;
        watcher.Tick(canProceed);
        EXPECT_EQ(canProceed, !c.hinted);
        EXPECT_EQ(Targets(watcher),
            c.hinted ? std::vector<const IHintable*> { lobby->playButtonHint } : std::vector<const IHintable*> {});
    }
    postcard.Data().CompletedOrderIds = saved;

    // A screen over the lobby holds it.
    Click("MetagameScreen/PlayButton");
    ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
    EXPECT_TRUE(watcher.IsPaused());
}

TEST_F(HintWatchersIntegrationTest, ClosingTheLevelPopupResumesTheLevelUpWatcher)
{
    OpenGameScreen();
    Click("UITopBar/ReputationCounter");
    ASSERT_NE(WaitForTop<LevelInfoPopup>(), nullptr);
    Watchers().LevelUp().Pause();
    PressBack();
    ASSERT_NE(WaitForTop<ScreenHUD>(), nullptr);
    EXPECT_FALSE(Watchers().LevelUp().IsPaused());
}

} // namespace
