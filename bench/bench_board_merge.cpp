// A merge end to end through the composed game's board service on the main thread (commands, cell
// events, discovery, order re-match, and whatever the merge saves at once, such as the session
// summary and the advert counters; the late-tick save of the board comes later and is timed
// apart), and that late-tick save of "board" (and "inventory" when it changed) with a full board on
// the game's own file store. The key writer's CPU for the writes they hand over is reported beside
// each. Targets: a merge 10 us and 200 allocations on the main thread.
#include "AllocationCount.h"
#include "ComposedGame.h"
#include "WriterCost.h"
#include "board/UnixTimestamp.h"
#include "shell/MergeSave.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace lumvale;

namespace {

// The composed game's board with the built-in world loaded and emptied.
struct Scene {
    Scene()
        : game(process.LoadScene())
    {
        Clear();
    }

    BoardLogic& Board() { return game.Board(); }
    std::shared_ptr<Item> Make(ItemData data) const { return game.ItemFactory().Create(std::move(data)); }
    ItemData Record(const char* id) const { return ItemData(&game.Catalog().GetItemConfig(id)); }

    void Place(const char* id, Cell cell)
    {
        auto item = Make(Record(id));
        Board().GetBoard().Item(cell, item);
        item->OnCreate();
    }

    void Clear()
    {
        for (std::int32_t y = 0; y < 9; ++y) {
            for (std::int32_t x = 0; x < 7; ++x) {
                if (const auto& item = Board().GetBoard().Item(x, y)) {
                    item->OnDestroy();
                    Board().GetBoard().Item({ x, y }, nullptr);
                }
            }
        }
    }

    bench::ComposedGame process;
    GameInstaller& game;
};

void BM_MergeThroughResolveTwoPositions(benchmark::State& state)
{
    Scene scene;
    // Every cell a view listens to, as the board view does.
    std::int64_t heard = 0;
    std::vector<engine::Subscription> views;
    for (std::int32_t y = 0; y < 9; ++y)
        for (std::int32_t x = 0; x < 7; ++x)
            views.push_back(scene.Board().OnUpdate({ x, y }).Subscribe(
                [&](const BoardLogic::ItemPtr&, const Item::Event*) { ++heard; }));
    auto updated
        = scene.Board().BoardUpdated.Subscribe([&](Cell, const BoardLogic::ItemPtr&, const Item::Event*) { ++heard; });

    // 31 pairs side by side; each pass merges the next pair and the board is refilled untimed.
    auto fill = [&] {
        scene.Clear();
        for (int cell = 0; cell < 62; ++cell)
            scene.Place("flower_1", { cell % 7, cell / 7 });
    };
    fill();
    int pair = 0;
    engine::FileWriter::Shared().Flush();
    benchsupport::WriterCost writer;
    writer.Start();
    const auto allocations = benchsupport::Allocations();
    for (auto _ : state) {
        const Cell source { (2 * pair) % 7, (2 * pair) / 7 };
        const Cell destination { (2 * pair + 1) % 7, (2 * pair + 1) / 7 };
        benchmark::DoNotOptimize(scene.Board().ResolveTwoPositions(source, destination));
        if (++pair == 31) {
            state.PauseTiming();
            fill();
            pair = 0;
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(heard);
    // The untimed refills allocate too; they are a small share beside 31 merges each.
    state.counters["allocations_per_merge"]
        = static_cast<double>(benchsupport::Allocations() - allocations) / static_cast<double>(state.iterations());
    state.counters["writer_us_per_merge"] = writer.Stop() * 1e6 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MergeThroughResolveTwoPositions);

// The inventory holds `stored` items: it is written once, not with every board save.
void BM_LateTickSave(benchmark::State& state)
{
    Scene scene;
    // A full board: producers, chests (half counting down), bubbles and plain items; a stocked inventory.
    for (int index = 0; index < 63; ++index) {
        const char* id = index < 8 ? "tree_1" : index < 14 ? "garden_1" : index < 22 ? "chest_1" : "flower_1";
        auto data = scene.Record(id);
        if (index >= 22 && index < 32)
            data.AddAbilities({ "bubble" });
        if (index >= 18 && index < 22)
            data.GetAbility<ItemLockAbilityData>()->FinishAt = UnixTimestamp::GetTotalMilliseconds() + 60'000;
        data.LastKnownPos = Cell { index % 7, index / 7 };
        auto item = scene.Make(std::move(data));
        scene.Board().GetBoard().Item({ index % 7, index / 7 }, item);
    }
    std::vector<ItemData> stored;
    for (std::int64_t index = 0; index < state.range(0); ++index) {
        auto data = scene.Record(index % 2 ? "tree_1" : "flower_1");
        data.PutInInventoryTimestamp = UnixTimestamp::GetTotalMilliseconds();
        stored.push_back(std::move(data));
    }
    scene.game.GetInventory().Load(std::move(stored));

    // Each save has a board changed since the last, as on the late tick: an unchanged value is
    // not written at all.
    auto& countdown = *scene.Board().GetBoard().Item({ 4, 2 })->Data().GetAbility<ItemLockAbilityData>();
    engine::FileWriter::Shared().Flush();
    benchsupport::WriterCost writer;
    writer.Start();
    for (auto _ : state) {
        countdown.FinishAt = countdown.FinishAt.value_or(0) + 1;
        scene.game.GetGameState().Save();
    }
    state.counters["writer_us_per_save"] = writer.Stop() * 1e6 / static_cast<double>(state.iterations());
    for (const char* key : { "board", "inventory" }) {
        const auto value = MergeSave::CloudLoad<nlohmann::json>(key, nullptr);
        state.counters[std::string(key) + "_bytes"] = static_cast<double>(value.dump().size());
    }
}
BENCHMARK(BM_LateTickSave)->ArgName("stored")->Arg(8)->Arg(5000);

} // namespace
