#include "game/GameScene.h"

#include "game/AdvertOverlay.h"
#include "game/GameAdverts.h"
#include "game/LumvaleApplication.h"
#include "hud/BoardPresenter.h"
#include "hud/BoardView.h"
#include "hud/FlyingItemBursts.h"
#include "hud/GameCanvas.h"
#include "hud/LoadingScreen.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/MainScreen.h"
#include "hud/MetagameScreen.h"
#include "hud/ScreenHUD.h"
#include "hud/SetupCamera.h"
#include "hud/SplashScreen.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/device/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "screenkit/SimplePopup.h"
#include "services/core/ServicesStartup.h"
#include "shop/RewardedVideoFailedPopup.h"

namespace lumvale {

namespace {

// Hands every screen the scene's services it needs as it is instantiated.
void InjectScreen(engine::GameObject& object, GameInstaller& installer, INavigation& navigation, BoardView& boardView)
{
    if (auto* main = object.GetComponent<MainScreen>())
        main->Initialize(navigation, installer.Album());
    if (auto* lobby = object.GetComponent<MetagameScreen>())
        lobby->Initialize(installer.Album(), installer.Player());
    if (auto* game = object.GetComponent<ScreenHUD>()) {
        game->Initialize(installer.Board(), installer.Album());
        game->SetBoardView(boardView, installer.GetInventory(), installer.Orders());
    }
}

} // namespace

void BuildGameScene(engine::Scene&)
{
    orvani::StartServices();
    // The board's views live for the scene; the models are handed them as they are composed.
    auto& boardView = BoardView::Build(nullptr, BoardViewSettings::LoadBuiltIn());
    ViewPorts ports;
    ports.boardPresenter = &boardView.Presenter();
    ports.boardCamera = &boardView.Camera();
    ports.boardFlights = &boardView.Presenter();
    ports.flyingItemBursts = &boardView.Flights();
    ports.itemCollection = &boardView.Collection();
    auto installer
        = std::make_unique<GameInstaller>(engine::FrameLoop::Current(), GameSettings::Load(engine::Resources()), ports);
    boardView.Connect(installer->Board(), installer->RewardFactory());
    engine::Log::Info("Composed the game's services");
    auto& navigation = BuildGameCanvas(
        { SplashScreen::Template(), LoadingScreen::Template(), MainScreen::Template(), MetagameScreen::Template(),
            ScreenHUD::Template(), SimplePopup::Template(), RewardedVideoFailedPopup::Template() });
    boardView.Camera().canvas = engine::GameObject::Find("MainCanvas")->GetComponent<engine::Canvas>();
    navigation.injector = [&navigation, &boardView, services = installer.get()](
                              engine::GameObject& object) { InjectScreen(object, *services, navigation, boardView); };
    auto& application = engine::GameObject::Create("LumvaleApplication");
    auto& app = application.AddComponent<LumvaleApplication>(std::move(installer), navigation);
    application.AddComponent<GameAdverts>(app, navigation);
    AdvertOverlay::Create();
}

} // namespace lumvale
