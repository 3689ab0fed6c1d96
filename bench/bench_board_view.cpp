// The board view's frames, headless: every item view with its idle clip and 20 rings ticking and
// the draw list built through the board camera; a drag frame and a merge frame, counting heap
// allocations once warm; a burst of 10 flying items.
#include "board/BoardLogic.h"
#include "board/BoardStateRecords.h"
#include "board/IBoardPlayer.h"
#include "board/IOrderMatcher.h"
#include "board/IPlayerResources.h"
#include "board/Inventory.h"
#include "board/ItemCatalog.h"
#include "board/ItemRegistry.h"
#include "hud/BoardItemPresenter.h"
#include "hud/BoardPresenter.h"
#include "hud/BoardSlot.h"
#include "hud/BoardView.h"
#include "hud/BoardViewTemplates.h"
#include "hud/FlyingItemBursts.h"
#include "hud/InputController.h"
#include "hud/SetupCamera.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/FontMetrics.h"
#include "platform/render/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UISystem.h"
#include "progression/Reward.h"
#include "shell/GameState.h"
#include "shell/MergeSave.h"

#include "BoardBenchCatalogue.h"

#include "AllocationCount.h"

#include <benchmark/benchmark.h>

using namespace lumvale;

namespace {

// Registers itself as the MergeSave store for as long as it lives and clears the registration when
// destroyed. Writes are dropped and every load finds no key, so no stored state reaches a
// benchmark.
class NoKeys final : public MergeSave::ICloudKeyStore {
public:
    NoKeys() { MergeSave::SetCloudKeyStore(this); }
    ~NoKeys() override { MergeSave::SetCloudKeyStore(nullptr); }
    void Save(const std::string&, const nlohmann::ordered_json&) override { }
    std::optional<nlohmann::json> Load(const std::string&) const override { return std::nullopt; }
};

// Every spend is allowed and every balance stays at zero, so the number of passes a benchmark runs
// cannot change what the player can afford.
class Player final : public IBoardPlayer, public IPlayerResources {
public:
    std::int32_t TotalSlotCount() const override { return 12; }
    bool CanSpendResource(ResourceType, std::int32_t) const override { return true; }
    std::int32_t SpendResource(ResourceType, std::int32_t) override { return 0; }
    std::int32_t AddStockedItem(ItemData, bool, bool) override { return 1; }
    std::int32_t GetResourceValue(ResourceType) const override { return 0; }
    std::int32_t AddResource(ResourceType, std::int32_t) override { return 0; }
    void SetResourceValue(ResourceType, std::int32_t) override { }
};

class Orders final : public IOrderMatcher {
public:
    void Validate() override { }
};

// No object counts as the inventory button, and both inventory callbacks do nothing.
class Screen final : public IBoardInputScreen {
public:
    bool IsInventoryButton(const engine::GameObject&) const override { return false; }
    void ItemIsOverInventory(bool) override { }
    void ItemDroppedOntoInventory(BoardItemPresenter&, bool) override { }
};

// Each item uses its own id as its sprite name, and all four resource kinds point to flower_1.
nlohmann::json Collection()
{
    nlohmann::json items = nlohmann::json::array();
    for (const char* id : { "flower_1", "flower_2", "tree_1", "well_1", "chest_1" })
        items.push_back({ { "Id", id }, { "Sprite", id } });
    nlohmann::json resources = nlohmann::json::array();
    for (const char* kind : { "Reputation", "Energy", "Coins", "Gems" })
        resources.push_back({ { "Type", kind }, { "ItemId", "flower_1" } });
    // nlohmann::json reads a braced list of pairs that start with a string as an object, and other
    // lists as arrays. Lines therefore becomes an array holding one object; with one brace level
    // fewer it would be that object itself.
    return { { "BaseItemSpriteSize", 150 }, { "Lines", { { { "items", items } } } }, { "ResourceItems", resources },
        { "RewardEntries", nlohmann::json::array() }, { "ShopCoinIcons", { "flower_1" } },
        { "ShopGemsIcons", { "flower_1" } }, { "ShopEnergyIcon", "" }, { "ShopInventorySlotIcon", "" },
        { "ShopPiggyBankIcon", "" }, { "ShopEnergyChestIcon", "" } };
}

// The board model with the board view over it on a 540 x 960 headless screen.
struct Scene {
    // The factory and the inventory refer to each other. The factory is declared first and takes
    // the address of an inventory not yet constructed, then the inventory is built with the
    // finished factory, so the factory must not use that address during its own construction.
    explicit Scene(bool fillBoard = true)
        : catalog(*ItemCatalog::Load(bench::BoardBenchCatalogue()))
        , registry(catalog, {})
        , boardLogic(7, 9)
        , factory(ItemServices { &catalog, &registry, &boardLogic, &inventory, &loop })
        , inventory(player, factory)
        , records(boardLogic, inventory)
    {
        registry.Load();
        BoardServices services;
        services.itemFactory = &factory;
        services.itemRegistry = &registry;
        services.catalog = &catalog;
        services.playerModel = &player;
        services.inventory = &inventory;
        // A constant in place of a random source makes every run draw the same value.
        services.nextRandom = [] { return 0.5; };
        boardLogic.InjectConstructor(&gameState, &orders, std::move(services), nullptr);

        view = &BoardView::Build(nullptr, BoardViewSettings {}, &collection);
        rewards.emplace(view->Collection(), view->Flights(), player);
        view->Connect(boardLogic, *rewards);
        // With fillBoard false the outer loop ends at once and the board stays empty. Otherwise
        // the even columns hold flower_1 and the odd ones flower_2, 36 and 27 items.
        for (std::int32_t y = 0; y < 9 && fillBoard; ++y)
            for (std::int32_t x = 0; x < 7; ++x)
                Place(x % 2 == 0 ? "flower_1" : "flower_2", { x, y });
        view->Presenter().Setup();
        view->Presenter().Show(1);
        controller = &engine::GameObject::Create("GameScreen").AddComponent<InputController>();
        controller->Initialize(
            boardLogic, inventory, view->Presenter(), orders, view->Camera(), view->OverlayFactory(), screen);
        // One second of the manual clock passes here, so the view's first frames are over before a
        // benchmark measures anything.
        Frames(60);
    }

    // Writes the item straight into the board, then tells the slot by hand with no event as the
    // cause. The slot check lets the same method serve the fill before Setup and the replacements
    // BM_MergeFrame makes later.
    void Place(const char* id, Cell cell)
    {
        auto item = factory.Create(ItemData(&catalog.GetItemConfig(id)));
        boardLogic.GetBoard().Item(cell, item);
        item->OnCreate();
        if (auto* slot = view->Presenter().SlotAt(cell))
            slot->OnItemUpdated(item, nullptr);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    // The draw list is built after the loop has ticked, so it shows this frame's state. BeginFrame
    // comes last because Pointer pushes its event before Frame is called; placed first, it would
    // fall between that event and the tick.
    void Frame()
    {
        clock.Advance(1.0 / 60);
        loop.RunFrame();
        ui.BuildDrawList(list, view->Camera().camera);
        input.BeginFrame();
    }

    // The camera's y grows upwards and the pointer's downwards, hence the flip: 200 from the
    // bottom becomes 760 from the top. The 960 must match the height in ScreenMetrics.
    engine::Vector2 ScreenOf(Cell cell)
    {
        const auto screen = view->Camera().camera->WorldToScreenPoint(view->Presenter().GetSlotPosition(cell));
        return { screen.x, 960 - screen.y };
    }
    // The event is handled at once, not on the next frame, so a Down has to be sent before the
    // Moves that drag.
    void Pointer(engine::PointerEvent::Type type, engine::Vector2 at)
    {
        input.Push({ type, 0, at.x, at.y });
        ui.ProcessInput(input);
    }

    // Members are built from the top down and destroyed in reverse, so the clock, the loop, the
    // scene manager and the key store outlive the board model below them. Keep that order when
    // adding a member.
    engine::ManualClock clock;
    engine::FrameLoop loop { clock };
    engine::FrameLoop::ScopedCurrent current { loop };
    engine::SceneManager scenes { loop };
    engine::FixedFontProvider fonts;
    engine::UISystem ui { fonts, engine::ScreenMetrics { 540, 960, 160 } };
    engine::Input input;
    engine::DrawList list;
    NoKeys cloud;
    ItemCatalog catalog;
    ItemRegistry registry;
    Player player;
    Orders orders;
    BoardLogic boardLogic;
    Item::Factory factory;
    Inventory inventory;
    BoardStateRecords records;
    GameState gameState { records };
    nlohmann::json collection = Collection();
    BoardView* view = nullptr;
    // Optional because the reward factory needs the view's collection and flights, which exist
    // only after BoardView::Build in the constructor body.
    std::optional<Reward::Factory> rewards;
    Screen screen;
    InputController* controller = nullptr;
};

void BM_FullBoardFrame(benchmark::State& state)
{
    Scene scene;
    // Twenty rings ticking over the first twenty views.
    const auto art = boardtemplates::Art::Make();
    auto& slots = scene.view->Presenter().BoardSlots();
    // The rings are attached directly to plain flower items rather than through producers. Each of
    // these slots must already present an item, so the scene needs its filled board.
    for (std::size_t i = 0; i < 20; ++i) {
        auto* view = slots[i]->ItemPresenter();
        auto& ring = boardtemplates::ProducerIcon(*view->effectsContainer, art, 1);
        ring.Initialize(
            BoardItemProducerIconPresenter::Type::ActiveProducerIcon, *view->PresentedItem(), *view->effectsContainer);
    }
    // Half a second of frames gets the new rings past their set-up before timing starts.
    scene.Frames(30);
    for (auto _ : state) {
        scene.Frame();
        benchmark::DoNotOptimize(scene.list.commands.size());
    }
    state.counters["draw_commands"] = static_cast<double>(scene.list.commands.size());
}
BENCHMARK(BM_FullBoardFrame)->Unit(benchmark::kMicrosecond);

void BM_DragFrame(benchmark::State& state)
{
    Scene scene;
    const auto from = scene.ScreenOf({ 0, 4 });
    const auto to = scene.ScreenOf({ 6, 4 });
    scene.Pointer(engine::PointerEvent::Type::Down, from);
    scene.Frame();
    // One sweep takes 120 steps: t runs from 0 to 119/120 and then jumps back to the first cell.
    // The pointer is never released, so every frame belongs to the same drag.
    int step = 0;
    auto move = [&] {
        const float t = static_cast<float>(step++ % 120) / 120;
        scene.Pointer(engine::PointerEvent::Type::Move, { from.x + (to.x - from.x) * t, from.y });
        scene.Frame();
    };
    // Two full sweeps visit every position before the count begins, so first-time allocations stay
    // out of it. As 240 is a multiple of 120, the timed part starts at the beginning of a sweep.
    for (int i = 0; i < 240; ++i)
        move();
    const auto before = benchsupport::Allocations();
    std::int64_t frames = 0;
    for (auto _ : state) {
        move();
        ++frames;
    }
    state.counters["allocs_per_frame"]
        = static_cast<double>(benchsupport::Allocations() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMicrosecond);

void BM_MergeFrame(benchmark::State& state)
{
    Scene scene;
    // Merge flower_1 pairs back and forth: each merge makes a flower_2, which is then replaced.
    const Cell a { 0, 0 }, b { 2, 0 };
    // Both cells are cleared through the board logic before Place writes to them, so nothing from
    // the previous merge is left in either.
    auto reset = [&] {
        for (const Cell cell : { a, b }) {
            scene.boardLogic.Set(cell, nullptr, nullptr);
            scene.Place("flower_1", cell);
        }
    };
    // These passes do the same work as the timed ones, so buffers and pools have grown before
    // allocations are counted.
    for (int i = 0; i < 200; ++i) {
        reset();
        scene.boardLogic.ResolveTwoPositions(a, b);
        scene.Frame();
    }
    std::int64_t merged = 0;
    for (auto _ : state) {
        state.PauseTiming();
        reset();
        // Read after the reset, so the items made to refill the two cells are not charged to the
        // merge.
        const auto before = benchsupport::Allocations();
        state.ResumeTiming();
        scene.boardLogic.ResolveTwoPositions(a, b);
        scene.Frame();
        state.PauseTiming();
        merged += benchsupport::Allocations() - before;
        state.ResumeTiming();
    }
    state.counters["allocs_per_merge_frame"]
        = static_cast<double>(merged) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));

    // The view's part alone: the cell's listeners swap in a merge result's view and the frame runs.
    auto& slot = *scene.view->Presenter().SlotAt(b);
    // Passing a merge event as the cause, where Place passes none, presents the item as a merge
    // result. The board does not change in these loops: the same item is shown again each time.
    const Item::SpawnedFromMerge cause;
    for (int i = 0; i < 50; ++i) {
        slot.OnItemUpdated(scene.boardLogic.Item(b), &cause);
        scene.Frame();
    }
    // This part runs after the timed loop, so it affects only the counter and not the reported
    // time. Fifty passes warm it up, then the total is divided by the fixed 100: 300 allocations
    // would read as 3.
    const auto before = benchsupport::Allocations();
    for (int i = 0; i < 100; ++i) {
        slot.OnItemUpdated(scene.boardLogic.Item(b), &cause);
        scene.Frame();
    }
    state.counters["view_allocs_per_merge_frame"] = static_cast<double>(benchsupport::Allocations() - before) / 100;
}
BENCHMARK(BM_MergeFrame)->Unit(benchmark::kMicrosecond);

void BM_BurstOfTenFrame(benchmark::State& state)
{
    // An empty board, so the frame is the flight's own cost.
    Scene scene(false);
    std::shared_ptr<FlyingItemBurstPresenter> burst;
    for (auto _ : state) {
        // A new burst starts once the pool has no item out, so each timed frame has one in flight.
        // Creating and launching it is left untimed, while its first frame is timed.
        if (!burst || scene.view->Flights().ItemPool().SpawnedCount() == 0) {
            state.PauseTiming();
            burst = scene.view->Flights().CreateBurst("flower_1", 10);
            burst->Fly({ 0, -400, 0 }, { 200, 900, 0 });
            state.ResumeTiming();
        }
        scene.Frame();
    }
}
BENCHMARK(BM_BurstOfTenFrame)->Unit(benchmark::kMicrosecond);

} // namespace
