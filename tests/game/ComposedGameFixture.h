#pragma once

#include "game/GameInstaller.h"
#include "game/GameScene.h"
#include "game/LumvaleApplication.h"
#include "game/ServiceModules.h"
#include "hud/LumvaleNavigationScreen.h"
#include "platform/net/CurlTransport.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "services/core/GameServerConfig.h"
#include "services/core/SDK.h"
#include "services/server/GameServer.h"
#include "support/LoopbackGameServer.h"
#include "support/ProcessFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace gametest {

using namespace lumvale;

// The game's scene as the desktop player builds it, headless on the manual clock, with the
// platform services talking to the loopback game server.
class ComposedGameFixture : public testsupport::ProcessFixture {
protected:
    ComposedGameFixture()
    {
        ::setenv(orvani::GameServerConfig::LocalServerUrlVariable, loopback.BaseUrl().c_str(), 1);
        InstallServiceModules(transport);
        scenes.RegisterScene(GameSceneName, BuildGameScene);
    }
    ~ComposedGameFixture() override
    {
        orvani::SDK::Reset();
        ::unsetenv(orvani::GameServerConfig::LocalServerUrlVariable);
    }

    // Loads (or reloads) the scene and runs until its world is loaded and the init call answered.
    GameInstaller& LoadGame()
    {
        scenes.LoadScene(GameSceneName);
        RunFrames(1);
        EXPECT_TRUE(RunReal([&] { return Installer().Player().IsLoaded() && Server().IsInitCallTaskCompleted(); }));
        return Installer();
    }

    static GameInstaller& Installer() { return App().Installer(); }
    static orvani::GameServer& Server() { return dynamic_cast<orvani::GameServer&>(*orvani::SDK::GameServer()); }
    static LumvaleApplication& App()
    {
        return *engine::GameObject::Find("LumvaleApplication")->GetComponent<LumvaleApplication>();
    }
    // The screen on top of the navigation stack when it is a TScreen.
    template <class TScreen> static TScreen* Top()
    {
        const auto& stack = App().Navigation().Stack();
        return stack.empty() || !stack.back() ? nullptr : dynamic_cast<TScreen*>(&*stack.back());
    }

    testsupport::LoopbackGameServer loopback;
    std::shared_ptr<engine::CurlTransport> transport = std::make_shared<engine::CurlTransport>(loop);
    engine::SceneManager scenes { loop };
};

} // namespace gametest
