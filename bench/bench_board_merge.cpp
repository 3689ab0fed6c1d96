// A merge end to end through the board service (commands, cell events, discovery, order re-match;
// the late-tick save excluded), and the late-tick save of "board" and "inventory" with a full board
// (building and writing out both values, without the file write).
#include "board/BoardLogic.h"
#include "board/BoardStateRecords.h"
#include "board/IBoardPlayer.h"
#include "board/IOrderMatcher.h"
#include "board/Inventory.h"
#include "board/ItemCatalog.h"
#include "board/ItemRegistry.h"
#include "board/UnixTimestamp.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "shell/GameState.h"
#include "shell/MergeSave.h"

#include "BoardBenchCatalogue.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

using namespace lumvale;

namespace {

// Keeps each key as the text the cloud-save folder would receive.
class TextKeys final : public MergeSave::ICloudKeyStore {
public:
    TextKeys() { MergeSave::SetCloudKeyStore(this); }
    ~TextKeys() override { MergeSave::SetCloudKeyStore(nullptr); }
    void Save(const std::string& key, const nlohmann::ordered_json& value) override { keys[key] = value.dump(); }
    std::optional<nlohmann::json> Load(const std::string& key) const override
    {
        auto it = keys.find(key);
        if (it == keys.end())
            return std::nullopt;
        return nlohmann::json::parse(it->second);
    }
    std::map<std::string, std::string> keys;
};

class Player final : public IBoardPlayer {
public:
    std::int32_t TotalSlotCount() const override { return 12; }
    bool CanSpendResource(ResourceType, std::int32_t) const override { return true; }
    std::int32_t SpendResource(ResourceType, std::int32_t) override { return 0; }
    std::int32_t AddStockedItem(ItemData, bool, bool) override { return 1; }
};

class Orders final : public IOrderMatcher {
public:
    void Validate() override { ++validations; }
    std::int64_t validations = 0;
};

// The scene's board service as the composition root wires it.
struct Scene {
    Scene()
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
        boardLogic.InjectConstructor(&gameState, &orders, std::move(services), nullptr);
        gameState.Initialize(records);
    }

    void Place(const char* id, Cell cell)
    {
        auto item = factory.Create(ItemData(&catalog.GetItemConfig(id)));
        boardLogic.GetBoard().Item(cell, item);
        item->OnCreate();
    }

    void Clear()
    {
        for (std::int32_t y = 0; y < 9; ++y) {
            for (std::int32_t x = 0; x < 7; ++x) {
                if (const auto& item = boardLogic.GetBoard().Item(x, y)) {
                    item->OnDestroy();
                    boardLogic.GetBoard().Item({ x, y }, nullptr);
                }
            }
        }
    }

    engine::ManualClock clock;
    engine::FrameLoop loop { clock };
    engine::FrameLoop::ScopedCurrent current { loop };
    TextKeys cloud;
    ItemCatalog catalog;
    ItemRegistry registry;
    Player player;
    Orders orders;
    GameState gameState;
    BoardLogic boardLogic;
    Item::Factory factory;
    Inventory inventory;
    BoardStateRecords records;
};

void BM_MergeThroughResolveTwoPositions(benchmark::State& state)
{
    Scene scene;
    // Every cell a view listens to, as the board view does.
    std::int64_t heard = 0;
    std::vector<engine::Subscription> views;
    for (std::int32_t y = 0; y < 9; ++y)
        for (std::int32_t x = 0; x < 7; ++x)
            views.push_back(scene.boardLogic.OnUpdate({ x, y }).Subscribe(
                [&](const BoardLogic::ItemPtr&, const Item::Event*) { ++heard; }));
    auto updated = scene.boardLogic.BoardUpdated.Subscribe(
        [&](Cell, const BoardLogic::ItemPtr&, const Item::Event*) { ++heard; });

    // 31 pairs side by side; each pass merges the next pair and the board is refilled untimed.
    auto fill = [&] {
        scene.Clear();
        for (int cell = 0; cell < 62; ++cell)
            scene.Place("flower_1", { cell % 7, cell / 7 });
    };
    fill();
    int pair = 0;
    for (auto _ : state) {
        const Cell source { (2 * pair) % 7, (2 * pair) / 7 };
        const Cell destination { (2 * pair + 1) % 7, (2 * pair + 1) / 7 };
        benchmark::DoNotOptimize(scene.boardLogic.ResolveTwoPositions(source, destination));
        if (++pair == 31) {
            state.PauseTiming();
            fill();
            pair = 0;
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(heard);
    state.counters["validations"] = static_cast<double>(scene.orders.validations);
}
BENCHMARK(BM_MergeThroughResolveTwoPositions);

void BM_LateTickSaveOfBoardAndInventory(benchmark::State& state)
{
    Scene scene;
    // A full board: producers, chests (half counting down), bubbles and plain items; a stocked inventory.
    for (int index = 0; index < 63; ++index) {
        const char* id = index < 8 ? "tree_1" : index < 14 ? "well_1" : index < 22 ? "chest_1" : "flower_1";
        ItemData data(&scene.catalog.GetItemConfig(id));
        if (index >= 22 && index < 32)
            data.AddAbilities({ "bubble" });
        if (index >= 18 && index < 22)
            data.GetAbility<ItemLockAbilityData>()->FinishAt = UnixTimestamp::GetTotalMilliseconds() + 60'000;
        data.LastKnownPos = Cell { index % 7, index / 7 };
        auto item = scene.factory.Create(std::move(data));
        scene.boardLogic.GetBoard().Item({ index % 7, index / 7 }, item);
    }
    std::vector<ItemData> stored;
    for (int index = 0; index < 8; ++index) {
        ItemData data(&scene.catalog.GetItemConfig(index % 2 ? "tree_1" : "flower_1"));
        data.PutInInventoryTimestamp = UnixTimestamp::GetTotalMilliseconds();
        stored.push_back(std::move(data));
    }
    scene.inventory.Load(std::move(stored));

    for (auto _ : state)
        scene.gameState.Save();
    state.counters["board_bytes"] = static_cast<double>(scene.cloud.keys["board"].size());
    state.counters["inventory_bytes"] = static_cast<double>(scene.cloud.keys["inventory"].size());
}
BENCHMARK(BM_LateTickSaveOfBoardAndInventory);

} // namespace
