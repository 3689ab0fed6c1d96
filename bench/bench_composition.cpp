// The composed game: composing the scene's services and loading the built-in world from a warm data
// folder, a scene reload, and one headless frame with a full board ticking and the matcher run.
#include "game/GameInstaller.h"
#include "game/GameScene.h"
#include "game/LumvaleApplication.h"
#include "game/ServiceModules.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/device/Paths.h"
#include "platform/device/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "services/core/SDK.h"
#include "support/ScriptedTransport.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

using namespace lumvale;

namespace {

// One process of the game on the manual clock. The game server never answers, so the benchmarks
// time the game alone; the first scene load warms the data folder.
class Process {
public:
    Process()
    {
        InstallServiceModules(transport);
        scenes.RegisterScene(GameSceneName, BuildGameScene);
        LoadScene();
    }
    ~Process() { orvani::SDK::Reset(); }

    void RunFrame()
    {
        clock.Advance(1.0 / 60.0);
        loop.RunFrame();
    }
    GameInstaller& LoadScene()
    {
        scenes.LoadScene(GameSceneName);
        for (int frame = 0; frame < 600; ++frame) {
            RunFrame();
            if (auto* object = engine::GameObject::Find("LumvaleApplication"))
                if (object->GetComponent<LumvaleApplication>()->Installer().Player().IsLoaded())
                    return object->GetComponent<LumvaleApplication>()->Installer();
        }
        throw std::runtime_error("the scene did not load its world");
    }

    testsupport::TempDir data;
    engine::Paths::ScopedDataDir scopedData { data.Path() };
    engine::ManualClock clock;
    engine::FrameLoop loop { clock };
    engine::FrameLoop::ScopedCurrent current { loop };
    std::shared_ptr<testsupport::ScriptedTransport> transport = std::make_shared<testsupport::ScriptedTransport>(loop);
    engine::SceneManager scenes { loop };
};

void BM_ComposeAndLoadWorld(benchmark::State& state)
{
    Process process;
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
    Process process;
    for (auto _ : state)
        benchmark::DoNotOptimize(&process.LoadScene());
}
BENCHMARK(BM_SceneReload)->Unit(benchmark::kMillisecond);

void BM_HeadlessFrame(benchmark::State& state)
{
    Process process;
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
