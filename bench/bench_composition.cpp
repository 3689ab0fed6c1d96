// The composed game: composing the scene's services and loading the built-in world from a warm data
// folder, a later start to the main screen, a scene reload, frames of the game screen (as loaded,
// and over a full board with the matcher run), and idle play with few or many stored items.
#include "AllocationCount.h"
#include "ComposedGame.h"
#include "platform/device/Resources.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/OrvaniAnalyticsTracker.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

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

// A frame of the game screen as loaded: ticks, layout and the draw list.
void BM_ComposedGameScreenFrame(benchmark::State& state)
{
    bench::ComposedGame process;
    if (!process.OpenGameScreen()) {
        state.SkipWithError("the game screen did not open");
        return;
    }
    for (auto _ : state)
        process.RunFrame();
}
BENCHMARK(BM_ComposedGameScreenFrame)->Unit(benchmark::kMicrosecond);

// A frame of the game screen over a full board with the matcher run. Target: 150 us.
void BM_HeadlessFrame(benchmark::State& state)
{
    bench::ComposedGame process;
    if (!process.OpenGameScreen()) {
        state.SkipWithError("the game screen did not open");
        return;
    }
    auto& game = process.App()->Installer();
    bench::FillBoard(game);
    for (auto _ : state) {
        game.Orders().Validate();
        process.RunFrame();
    }
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

// Plays on until the session's start-up events have gone to the server: the first batch leaves a
// while (real time) after the session starts, and steady play is what follows it. False when the
// queue did not empty.
bool SendStartUpEvents(bench::ComposedGame& process)
{
    const auto sending = [] {
        for (const auto& tracker : orvani::Analytics::Instance()->Trackers())
            if (const auto* own = dynamic_cast<const orvani::OrvaniAnalyticsTracker*>(tracker.get());
                own && (own->SendLoopIsActive() || !own->QueueIsEmpty()))
                return true;
        return false;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (sending()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        process.RunFrame();
    }
    return true;
}

// A second of steady idle play on the game screen (60 frames) with this many items stored off the
// board; the CPU column is the CPU a second of play costs. Targets: 15 ms; 5,000 items within a
// tenth of 50; no allocation in a frame.
void BM_IdleSecondOfPlay(benchmark::State& state)
{
    bench::ComposedGame process;
    if (!process.OpenGameScreen()) {
        state.SkipWithError("the game screen did not open");
        return;
    }
    auto& game = process.App()->Installer();
    const auto& items = game.Catalog().Items();
    for (std::int64_t i = 0; i < state.range(0); ++i)
        game.GetInventory().PutIn(
            game.ItemFactory().Create(ItemData(&items[static_cast<std::size_t>(i) % items.size()])));
    for (int frame = 0; frame < 60; ++frame)
        process.RunFrame();
    if (!SendStartUpEvents(process)) {
        state.SkipWithError("the start-up events were not sent");
        return;
    }
    const auto allocations = benchsupport::Allocations();
    std::int64_t allocatingFrames = 0;
    for (auto _ : state)
        for (int frame = 0; frame < 60; ++frame) {
            const auto before = benchsupport::Allocations();
            process.RunFrame();
            allocatingFrames += benchsupport::Allocations() != before ? 1 : 0;
        }
    const auto frames = static_cast<double>(60 * state.iterations());
    state.counters["allocations_per_frame"] = static_cast<double>(benchsupport::Allocations() - allocations) / frames;
    // Timed work (the auto-save, a producer's tick, a download retry) allocates in its frame; the
    // share of frames that allocate at all tells it from work done every frame.
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames) / frames;
}
BENCHMARK(BM_IdleSecondOfPlay)->ArgName("stored")->Arg(50)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
