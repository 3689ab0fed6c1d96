#pragma once

// The composed game for the benchmarks that time a part of it.
#include "game/GameInstaller.h"
#include "game/GameScene.h"
#include "game/LumvaleApplication.h"
#include "game/ServiceModules.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/device/Paths.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "services/core/SDK.h"
#include "support/ScriptedTransport.h"
#include "support/TempDir.h"

#include <memory>
#include <stdexcept>

namespace lumvale::bench {

// One process of the game on the manual clock. The game server never answers, so the benchmarks
// time the game alone; the first scene load warms the data folder.
class ComposedGame {
public:
    ComposedGame()
    {
        InstallServiceModules(transport);
        scenes.RegisterScene(GameSceneName, BuildGameScene);
        LoadScene();
    }
    ~ComposedGame() { orvani::SDK::Reset(); }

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

} // namespace lumvale::bench
