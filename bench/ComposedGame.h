#pragma once

// The composed game for the benchmarks that time a part of it.
#include "board/BoardRecords.h"
#include "board/ItemConfig.h"
#include "game/GameInstaller.h"
#include "game/GameScene.h"
#include "game/GameTutorials.h"
#include "game/LumvaleApplication.h"
#include "game/ServiceModules.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/ScreenHUD.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/device/Paths.h"
#include "platform/device/Resources.h"
#include "platform/net/CurlTransport.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/FontMetrics.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UISystem.h"
#include "postcards/MetagameScreen.h"
#include "progression/ExpertRecords.h"
#include "progression/OrderRecords.h"
#include "progression/PostcardRecords.h"
#include "screenkit/PopupManager.h"
#include "services/core/GameServerConfig.h"
#include "services/core/SDK.h"
#include "services/downloads/FileDownloader.h"
#include "services/liveops/LiveOps.h"
#include "services/server/GameServer.h"
#include "shell/LocalStoragePrefs.h"
#include "support/LoopbackGameServer.h"
#include "support/ScriptedTransport.h"
#include "support/TempDir.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace lumvale::bench {

// What the play command's game server answers: the built-in world's shop catalogs and products
// file and the later postcards' bundles, served from the packed folder. Its live-ops offers are
// left out: an offer opens over the screen a benchmark times.
inline testsupport::LoopbackGameServer::Options PlayServer()
{
    const std::filesystem::path source(LUMVALE_SOURCE_DIR);
    testsupport::LoopbackGameServer::Options options;
    for (const auto* file : { "tools/gameserver/play.json", "content/play-server/config.json" })
        options.content.update(nlohmann::ordered_json::parse(std::ifstream(source / file)));
    options.content.erase("liveops_catalog");
    options.staticDir = LUMVALE_PACKED_DIR;
    return options;
}

// One process of the game on the manual clock, each frame laid out and drawn into a draw list as
// the desktop host draws it, its platform services talking to the game-server stand-in on a
// loopback port as a session's do. Loading the world once outside a scene warms the data folder,
// so every scene load is a later start.
class ComposedGame {
public:
    static constexpr const char* EmptySceneName = "Empty";

    ComposedGame()
    {
        ::setenv(orvani::GameServerConfig::LocalServerUrlVariable, server.BaseUrl().c_str(), 1);
        loop.SetRender([this] { ui.BuildDrawList(list, engine::Camera::Main()); });
        InstallServiceModules(transport);
        scenes.RegisterScene(GameSceneName, BuildGameScene);
        scenes.RegisterScene(EmptySceneName, [](engine::Scene&) {});
        {
            GameInstaller warm(loop, GameSettings::Load(engine::Resources()), ViewPorts());
            auto load = warm.LoadWorld();
            while (!load.IsCompleted())
                RunFrame();
        }
        // A returning player: the opening cutscene seen and the lessons done, so the lobby and
        // the game screen open without them.
        LocalStoragePrefs prefs;
        prefs.Data().FirstCutsceneShown = true;
        prefs.Save();
        auto& game = LoadScene();
        auto& tutorials = *engine::GameObject::Find("LumvaleApplication")->GetComponent<GameTutorials>();
        for (const auto kind : Tutorial::Factory::Kinds()) {
            tutorials.Queue().CompleteTutorial(kind);
            game.Player().CompleteTutorial(kind);
        }
    }
    ~ComposedGame()
    {
        orvani::SDK::Reset();
        // The game made the process's downloader over this frame loop; the next benchmark makes its own.
        orvani::FileDownloader::SetInstance(nullptr);
        orvani::liveops::LiveOpsSDK::Reset();
        PopupManager::ResetInstance();
        ::unsetenv(orvani::GameServerConfig::LocalServerUrlVariable);
    }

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
    // Loads the scene until the main screen is pushed and the session's init call is answered.
    // The frames step a quarter second, so the splash minimum and the configuration window cost a
    // few frames and not their time; the answer comes over a real socket, so that wait is real.
    GameInstaller& LoadScene()
    {
        scenes.LoadScene(GameSceneName);
        for (int frame = 0; frame < 600; ++frame) {
            RunFrame(0.25);
            if (auto* app = App(); app && app->GetMainScreen())
                break;
        }
        auto* app = App();
        if (!app || !app->GetMainScreen())
            throw std::runtime_error("the scene did not reach the main screen");
        const auto& server = dynamic_cast<const orvani::GameServer&>(*orvani::SDK::GameServer());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!server.IsInitCallTaskCompleted()) {
            if (std::chrono::steady_clock::now() > deadline)
                throw std::runtime_error("the game server did not answer the init call");
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            RunFrame();
        }
        return app->Installer();
    }
    // From the lobby to the game screen (the board view and the HUD), then a second of play so
    // its opening animations are over. False when it did not open.
    bool OpenGameScreen()
    {
        auto& navigation = App()->Navigation();
        const auto top = [&]() -> UIScreenWithoutIntent* {
            return navigation.Stack().empty() ? nullptr : navigation.Stack().back().Get();
        };
        for (int frame = 0; frame < 600 && !dynamic_cast<MetagameScreen*>(top()); ++frame)
            RunFrame();
        if (auto* lobby = dynamic_cast<MetagameScreen*>(top()))
            lobby->OnClickPlay();
        for (int frame = 0; frame < 600 && !dynamic_cast<ScreenHUD*>(top()); ++frame)
            RunFrame();
        if (!dynamic_cast<ScreenHUD*>(top()))
            return false;
        for (int frame = 0; frame < 60; ++frame)
            RunFrame();
        return true;
    }

    testsupport::TempDir data;
    engine::Paths::ScopedDataDir scopedData { data.Path() };
    engine::ManualClock clock;
    engine::FrameLoop loop { clock };
    engine::FrameLoop::ScopedCurrent current { loop };
    engine::FixedFontProvider fonts;
    engine::UISystem ui { fonts, engine::ScreenMetrics { 1080, 1920, 160 } };
    engine::DrawList list;
    testsupport::LoopbackGameServer server { PlayServer() };
    std::shared_ptr<engine::CurlTransport> transport = std::make_shared<engine::CurlTransport>(loop);
    engine::SceneManager scenes { loop };
};

// The game composed outside a scene over a world of the benchmark's own, on a fresh data folder
// and the manual clock; the game server never answers. `ports` may be changed before Compose.
class ComposedWorld {
public:
    ComposedWorld() { InstallServiceModules(transport); }
    ~ComposedWorld()
    {
        game.reset();
        orvani::SDK::Reset();
        orvani::FileDownloader::SetInstance(nullptr);
    }

    // Composes the game and loads the world.
    GameInstaller& Compose(const GameWorld& world)
    {
        game.emplace(loop, GameSettings::Load(engine::Resources()), ports, SceneObjects {},
            GameInstaller::DestroyedLog {}, world);
        auto load = game->LoadWorld();
        for (int frame = 0; frame < 600 && !load.IsCompleted(); ++frame) {
            clock.Advance(0.25);
            loop.RunFrame();
        }
        if (!load.IsCompleted() || !load.Result())
            throw std::runtime_error("the given world did not load");
        return *game;
    }

    testsupport::TempDir data;
    engine::Paths::ScopedDataDir scopedData { data.Path() };
    engine::ManualClock clock;
    engine::FrameLoop loop { clock };
    engine::FrameLoop::ScopedCurrent current { loop };
    std::shared_ptr<testsupport::ScriptedTransport> transport = std::make_shared<testsupport::ScriptedTransport>(loop);
    // For the platform services' host object, when a benchmark starts them.
    engine::SceneManager scenes { loop };
    ViewPorts ports;
    std::optional<GameInstaller> game;
};

// The configuration files a benchmark world gives: its items, one postcard "postcard_1" with the
// story orders, no experts and a starting grid of empty open cells; levels and contacts stay
// built-in.
inline GameWorld OnePostcardWorld(const ItemCatalogResponse& items, const std::vector<OrderConfig>& storyOrders)
{
    PostcardResponse postcard;
    postcard.Postcard.Id = "postcard_1";
    postcard.Postcard.Position = 1;
    postcard.Postcard.UnlockLevel = 1;
    postcard.Postcard.StoryOrders = storyOrders;
    PostcardPreviewConfig preview;
    preview.Id = "postcard_1";
    preview.Position = 1;
    preview.UnlockLevel = 1;
    GameWorld world;
    world.files["resources://World/Items"] = items;
    world.files["resources://World/Postcards"] = { { "id", 1 }, { "postcards", { preview } } };
    world.files["resources://World/Postcard_1"] = postcard;
    world.files["resources://World/Experts"] = ExpertsResponse { .Id = 1, .Experts = {} };
    StartingGridResponse grid { .Id = 1, .StartingGrid = {} };
    for (std::int32_t cell = 0; cell < 7 * 9; ++cell)
        grid.StartingGrid.push_back(
            GridCellConfig { .Position = cell + 1, .CellLocked = false, .ItemLocked = false, .ItemId = "" });
    world.files["resources://World/StartingGrid"] = grid;
    return world;
}

// Fills every free cell with the catalogue's items, cycling through them.
inline void FillBoard(GameInstaller& game)
{
    auto& board = game.Board();
    const auto& items = game.Catalog().Items();
    std::size_t next = 0;
    while (const auto cell = board.TryGetFirstEmptySlot()) {
        auto item = game.ItemFactory().Create(ItemData(&items[next++ % items.size()]));
        board.GetBoard().Item(*cell, item);
        item->OnCreate();
    }
}

} // namespace lumvale::bench
