// The composed game: composing the scene's services and loading the built-in world from a warm data
// folder, a later start to the main screen, a scene reload, one headless frame with a full board
// ticking and the matcher run, and one frame with the game screen open.
#include "ComposedGame.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/ScreenHUD.h"
#include "platform/device/Resources.h"
#include "postcards/MetagameScreen.h"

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

void BM_LaterStartToMainScreen(benchmark::State& state)
{
    bench::ComposedGame process;
    for (auto _ : state) {
        state.PauseTiming();
        process.scenes.LoadScene(bench::ComposedGame::EmptySceneName);
        process.RunFrame();
        state.ResumeTiming();
        benchmark::DoNotOptimize(&process.LoadScene());
    }
}
BENCHMARK(BM_LaterStartToMainScreen)->Unit(benchmark::kMillisecond);

void BM_GameScreenFrame(benchmark::State& state)
{
    bench::ComposedGame process;
    auto& navigation = process.App()->Navigation();
    const auto top = [&]() -> UIScreenWithoutIntent* {
        return navigation.Stack().empty() ? nullptr : navigation.Stack().back().Get();
    };
    for (int frame = 0; frame < 600 && !dynamic_cast<MetagameScreen*>(top()); ++frame)
        process.RunFrame();
    if (auto* lobby = dynamic_cast<MetagameScreen*>(top()))
        lobby->OnClickPlay();
    for (int frame = 0; frame < 600 && !dynamic_cast<ScreenHUD*>(top()); ++frame)
        process.RunFrame();
    if (!dynamic_cast<ScreenHUD*>(top())) {
        state.SkipWithError("the game screen did not open");
        return;
    }
    for (int frame = 0; frame < 60; ++frame)
        process.RunFrame();
    for (auto _ : state)
        process.RunFrame();
}
BENCHMARK(BM_GameScreenFrame)->Unit(benchmark::kMicrosecond);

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
