// The composed game: composing the scene's services and loading the built-in world from a warm data
// folder, a later start to the main screen, a scene reload, one headless frame with a full board
// ticking and the matcher run, and one frame with the game screen open.
#include "game/GameInstaller.h"
#include "game/GameScene.h"
#include "game/LumvaleApplication.h"
#include "game/ServiceModules.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/MainScreen.h"
#include "hud/MetagameScreen.h"
#include "hud/ScreenHUD.h"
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

constexpr const char* EmptySceneName = "Empty";

// One process of the game on the manual clock. The game server never answers, so the benchmarks
// time the game alone; loading the world once outside a scene warms the data folder, so every
// scene load is a later start (a first start would wait for the server).
class Process {
public:
    Process()
    {
        InstallServiceModules(transport);
        scenes.RegisterScene(GameSceneName, BuildGameScene);
        scenes.RegisterScene(EmptySceneName, [](engine::Scene&) {});
        {
            GameInstaller warm(loop, GameSettings::Load(engine::Resources()), ViewPorts());
            auto load = warm.LoadWorld();
            while (!load.IsCompleted())
                RunFrame();
        }
        LoadScene();
    }
    ~Process() { orvani::SDK::Reset(); }

    void RunFrame(double seconds = 1.0 / 60.0)
    {
        clock.Advance(seconds);
        loop.RunFrame();
    }
    static LumvaleApplication* App()
    {
        auto* object = engine::GameObject::Find("LumvaleApplication");
        return object ? object->GetComponent<LumvaleApplication>() : nullptr;
    }
    // Loads the scene until the main screen is pushed. The frames step a quarter second, so the
    // splash minimum and the configuration window cost a few frames and not their time.
    GameInstaller& LoadScene()
    {
        scenes.LoadScene(GameSceneName);
        for (int frame = 0; frame < 600; ++frame) {
            RunFrame(0.25);
            if (auto* app = App(); app && app->GetMainScreen())
                return app->Installer();
        }
        throw std::runtime_error("the scene did not reach the main screen");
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

void BM_LaterStartToMainScreen(benchmark::State& state)
{
    Process process;
    for (auto _ : state) {
        state.PauseTiming();
        process.scenes.LoadScene(EmptySceneName);
        process.RunFrame();
        state.ResumeTiming();
        benchmark::DoNotOptimize(&process.LoadScene());
    }
}
BENCHMARK(BM_LaterStartToMainScreen)->Unit(benchmark::kMillisecond);

void BM_GameScreenFrame(benchmark::State& state)
{
    Process process;
    auto& navigation = process.App()->Navigation();
    const auto top = [&]() -> UIScreenWithoutIntent* {
        return navigation.Stack().empty() ? nullptr : navigation.Stack().back().Get();
    };
    for (int frame = 0; frame < 600 && !dynamic_cast<MetagameScreen*>(top()); ++frame)
        process.RunFrame();
    if (auto* lobby = dynamic_cast<MetagameScreen*>(top()))
        lobby->PlayClicked();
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
