// The composed game: composing the scene's services and loading the built-in world from a warm data
// folder, a scene reload, and one headless frame with a full board ticking and the matcher run.
#include "ComposedGame.h"
#include "platform/device/Resources.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace lumvale;

namespace {

void BM_ComposeAndLoadWorld(benchmark::State& state)
{
    bench::ComposedGame process;
    const auto settings = GameSettings::Load(engine::Resources());
    for (auto _ : state) {
        auto installer = std::make_unique<GameInstaller>(process.loop, settings, ViewPorts());
        auto load = installer->LoadWorld();
        while (!load.IsCompleted())
            process.RunFrame();
        if (!load.Result())
            state.SkipWithError("the world did not load");
        state.PauseTiming();
        installer.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ComposeAndLoadWorld)->Unit(benchmark::kMillisecond);

void BM_SceneReload(benchmark::State& state)
{
    bench::ComposedGame process;
    for (auto _ : state)
        benchmark::DoNotOptimize(&process.LoadScene());
}
BENCHMARK(BM_SceneReload)->Unit(benchmark::kMillisecond);

void BM_HeadlessFrame(benchmark::State& state)
{
    bench::ComposedGame process;
    auto& game = process.LoadScene();
    auto& board = game.Board();
    const auto& items = game.Catalog().Items();
    std::size_t next = 0;
    while (const auto cell = board.TryGetFirstEmptySlot()) {
        auto item = game.ItemFactory().Create(ItemData(&items[next++ % items.size()]));
        board.GetBoard().Item(*cell, item);
        item->OnCreate();
    }
    for (auto _ : state) {
        game.Orders().Validate();
        process.RunFrame();
    }
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

} // namespace
