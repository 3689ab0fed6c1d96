#pragma once

// The composed game for the benchmarks that time a part of it.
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

#include <memory>
#include <stdexcept>

namespace lumvale::bench {

// One process of the game on the manual clock. The game server never answers, so the benchmarks
// time the game alone; loading the world once outside a scene warms the data folder, so every
// scene load is a later start (a first start would wait for the server).
class ComposedGame {
public:
    static constexpr const char* EmptySceneName = "Empty";

    ComposedGame()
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
    ~ComposedGame() { orvani::SDK::Reset(); }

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

} // namespace lumvale::bench
