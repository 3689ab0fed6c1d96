#pragma once

#include "game/GameInstaller.h"
#include "game/GameScene.h"
#include "game/LumvaleApplication.h"
#include "game/ServiceModules.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/MetagameScreen.h"
#include "platform/net/CurlTransport.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "postcards/CutsceneScreen.h"
#include "services/core/GameServerConfig.h"
#include "services/core/SDK.h"
#include "services/server/GameServer.h"
#include "support/LoopbackGameServer.h"
#include "support/ProcessFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>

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

    // Runs until the lobby is the top screen, skipping the story's cutscenes on the way as a
    // player would: once each has opened; null when the lobby never gets there.
    MetagameScreen* ReachLobby()
    {
        // Frames of a screen's open animation, while it takes no input.
        constexpr int OpenFrames = 40;
        std::set<const CutsceneScreen*> skipped;
        const CutsceneScreen* showing = nullptr;
        int framesShown = 0;
        MetagameScreen* lobby = nullptr;
        RunReal([&] {
            const auto& stack = engine::GameObject::Find("LumvaleApplication")
                                    ->GetComponent<LumvaleApplication>()
                                    ->Navigation()
                                    .Stack();
            auto* top = stack.empty() || !stack.back() ? nullptr : &*stack.back();
            auto* cutscene = dynamic_cast<CutsceneScreen*>(top);
            framesShown = cutscene == showing ? framesShown + 1 : 0;
            showing = cutscene;
            if (cutscene && framesShown >= OpenFrames && skipped.insert(cutscene).second)
                cutscene->OnSkipCutsceneClick();
            lobby = dynamic_cast<MetagameScreen*>(top);
            // A closing cutscene leaves the stack first and covers the lobby until its close ends.
            return lobby != nullptr && !engine::GameObject::Find("CutsceneScreen");
        });
        return lobby;
    }

    static GameInstaller& Installer()
    {
        return engine::GameObject::Find("LumvaleApplication")->GetComponent<LumvaleApplication>()->Installer();
    }
    static orvani::GameServer& Server() { return dynamic_cast<orvani::GameServer&>(*orvani::SDK::GameServer()); }

    testsupport::LoopbackGameServer loopback;
    std::shared_ptr<engine::CurlTransport> transport = std::make_shared<engine::CurlTransport>(loop);
    engine::SceneManager scenes { loop };
};

} // namespace gametest
