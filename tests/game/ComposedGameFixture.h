#pragma once

#include "game/GameInstaller.h"
#include "game/GameScene.h"
#include "game/GameTutorials.h"
#include "game/LumvaleApplication.h"
#include "game/ServiceModules.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/ScreenHUD.h"
#include "platform/core/Random.h"
#include "platform/net/CurlTransport.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "postcards/CutsceneScreen.h"
#include "postcards/MetagameScreen.h"
#include "screenkit/PopupManager.h"
#include "services/core/GameServerConfig.h"
#include "services/core/SDK.h"
#include "services/downloads/FileDownloader.h"
#include "services/liveops/LiveOps.h"
#include "services/server/GameServer.h"
#include "shell/LocalStoragePrefs.h"
#include "support/LoopbackGameServer.h"
#include "support/ProcessFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <utility>

namespace gametest {

using namespace lumvale;

// The game's scene as the desktop player builds it, headless on the manual clock, with the
// platform services talking to the loopback game server.
class ComposedGameFixture : public testsupport::ProcessFixture {
protected:
    // The loopback server answers what the options give (init-answer sections, a static folder).
    explicit ComposedGameFixture(testsupport::LoopbackGameServer::Options serverOptions = {})
        : loopback(std::move(serverOptions))
    {
        ::setenv(orvani::GameServerConfig::LocalServerUrlVariable, loopback.BaseUrl().c_str(), 1);
        InstallServiceModules(transport);
        scenes.RegisterScene(GameSceneName, BuildGameScene);
        // Random-order rolls and picks draw from the process-wide source: the same draws every run.
        engine::Random::Shared().Seed(20261229);
    }
    ~ComposedGameFixture() override
    {
        orvani::SDK::Reset();
        // Its transport runs on this test's frame loop; the next test makes its own.
        orvani::FileDownloader::SetInstance(nullptr);
        orvani::liveops::LiveOpsSDK::Reset();
        PopupManager::ResetInstance();
        ::unsetenv(orvani::GameServerConfig::LocalServerUrlVariable);
    }

    // Loads (or reloads) the scene and runs until its world is loaded and the init call answered.
    GameInstaller& LoadGame()
    {
        if (!playOpening)
            NoteOpeningSeen();
        scenes.LoadScene(GameSceneName);
        RunFrames(1);
        EXPECT_TRUE(RunReal([&] { return Installer().Player().IsLoaded() && Server().IsInitCallTaskCompleted(); }));
        if (!playTutorials)
            CompleteTutorials();
        return Installer();
    }

    static void NoteOpeningSeen()
    {
        LocalStoragePrefs prefs;
        if (prefs.Data().FirstCutsceneShown)
            return;
        prefs.Data().FirstCutsceneShown = true;
        prefs.Save();
    }

    // Every tutorial the start-up made, completed unseen, so that tests of other screens play
    // as a returning player would.
    static void CompleteTutorials()
    {
        auto& tutorials = *engine::GameObject::Find("LumvaleApplication")->GetComponent<GameTutorials>();
        for (const auto kind : Tutorial::Factory::Kinds()) {
            tutorials.Queue().CompleteTutorial(kind);
            // The start may make its tutorials later, from the stored steps.
            Installer().Player().CompleteTutorial(kind);
        }
    }

    // Runs until the condition holds, skipping each of the story's cutscenes once it has opened,
    // as a player would; false when it never holds.
    bool RunSkippingCutscenes(const std::function<bool()>& condition)
    {
        std::set<const CutsceneScreen*> skipped;
        const CutsceneScreen* showing = nullptr;
        int framesShown = 0;
        return RunReal([&] {
            auto* cutscene = Top<CutsceneScreen>();
            framesShown = cutscene == showing ? framesShown + 1 : 0;
            showing = cutscene;
            if (!skipCutscenes && cutscene && framesShown >= OpenFrames && skipped.insert(cutscene).second)
                cutscene->OnSkipCutsceneClick();
            // A closing cutscene leaves the stack first and covers the screen below until it ends.
            return !engine::GameObject::Find("CutsceneScreen") && condition();
        });
    }

    // Runs until the lobby is the top screen with no cutscene over it and has finished opening;
    // null when it never gets there. A new player's opening cutscenes lead on to the board, whose
    // back key returns.
    MetagameScreen* ReachLobby()
    {
        const ScreenHUD* board = nullptr;
        int boardFrames = 0;
        const MetagameScreen* lobby = nullptr;
        int lobbyFrames = 0;
        RunSkippingCutscenes([&] {
            auto* top = Top<ScreenHUD>();
            boardFrames = top && top == board ? boardFrames + 1 : 0;
            board = top;
            if (top && boardFrames >= OpenFrames) {
                App().Navigation().OnAndroidBackPressed();
                boardFrames = 0;
            }
            auto* shown = Top<MetagameScreen>();
            lobbyFrames = shown && shown == lobby ? lobbyFrames + 1 : 0;
            lobby = shown;
            return shown && lobbyFrames >= OpenFrames;
        });
        return Top<MetagameScreen>();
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

    // Off: the start-up's tutorials are completed as the game loads.
    bool playTutorials = false;
    // On: a story cutscene is skipped once it has opened, as a player taps through it, so tests
    // of other screens are not held up by the story's scenes.
    bool skipCutscenes = true;
    // Off: the device notes the opening cutscene as seen before the game starts, so a fresh
    // player comes to the lobby as a returning one does.
    bool playOpening = false;

    // Frames of a screen's open animation, while it takes no input.
    static constexpr int OpenFrames = 40;

    testsupport::LoopbackGameServer loopback;
    const CutsceneScreen* shownCutscene_ = nullptr;
    int cutsceneFrames_ = 0;
    engine::FrameLoop::Registration cutsceneSkipper_ = loop.AddTick([this] {
        if (!skipCutscenes || !engine::GameObject::Find("LumvaleApplication"))
            return;
        auto* cutscene = Top<CutsceneScreen>();
        cutsceneFrames_ = cutscene && cutscene == shownCutscene_ ? cutsceneFrames_ + 1 : 0;
        shownCutscene_ = cutscene;
        if (cutscene && cutsceneFrames_ == OpenFrames)
            cutscene->OnSkipCutsceneClick();
    });
    std::shared_ptr<engine::CurlTransport> transport = std::make_shared<engine::CurlTransport>(loop);
    engine::SceneManager scenes { loop };
};

} // namespace gametest
