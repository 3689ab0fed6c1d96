#include "game/GameScene.h"

#include "extras/CloudSaveConfirmationPopup.h"
#include "extras/CloudSaveConflictScreen.h"
#include "extras/LeaveFeedbackPopup.h"
#include "extras/NotificationSettingsScreen.h"
#include "extras/PushPermissionPrompt.h"
#include "extras/RateUsPopup.h"
#include "extras/SettingsScreen.h"
#include "extras/SimpleErrorPopup.h"
#include "extras/SocialLoginPopup.h"
#include "extras/SupportDeskPanel.h"
#include "game/AdvertOverlay.h"
#include "game/GameAdverts.h"
#include "game/GameStory.h"
#include "game/LumvaleApplication.h"
#include "game/adapters/CloudSaveConflictOpener.h"
#include "game/adapters/HudScreens.h"
#include "game/adapters/StoryAdapters.h"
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
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"
#include "postcards/CutsceneScreen.h"
#include "postcards/PostcardCollectionConfig.h"
#include "postcards/PostcardSceneHost.h"
#include "screenkit/SimplePopup.h"
#include "services/core/SDK.h"
#include "services/core/ServicesStartup.h"
#include "services/social/ZendeskManager.h"
#include "shop/RewardedVideoFailedPopup.h"

#include <memory>

namespace lumvale {

namespace {

// Hands every screen the scene's services it needs as it is instantiated.
void InjectScreen(engine::GameObject& object, GameInstaller& installer, INavigation& navigation, HudScreens& hudScreens,
    PostcardSceneHost& postcardScene, BoardView& boardView)
{
    if (auto* main = object.GetComponent<MainScreen>())
        main->Initialize(navigation, installer.Album());
    if (auto* lobby = object.GetComponent<MetagameScreen>()) {
        lobby->Initialize(installer.Album(), installer.Player());
        lobby->SetHudScreens(hudScreens);
        lobby->showPostcardScene = [&postcardScene] { return postcardScene.Show() != nullptr; };
        lobby->revealInPostcardScene = [&postcardScene](const std::string& id) { postcardScene.Reveal(id); };
    }
    if (auto* settings = object.GetComponent<SettingsScreen>())
        settings->Initialize(installer.GetSettings());
    if (auto* notifications = object.GetComponent<NotificationSettingsScreen>())
        if (auto* push = orvani::SDK::PushNotifications())
            notifications->Initialize(installer.GetSettings(), *push);
    if (auto* login = object.GetComponent<SocialLoginPopup>())
        login->Init(installer.Connection());
    if (auto* conflict = object.GetComponent<CloudSaveConflictScreen>())
        conflict->Initialize(installer.Levels());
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
    auto settings = GameSettings::Load(engine::Resources());
    auto builtInArt = std::make_shared<PostcardCollectionConfig>(PostcardCollectionConfig::Load(
        settings.PostcardCollection, PostcardCollectionConfig::DefaultPackedDir() / "bundles"));
    auto installer = std::make_unique<GameInstaller>(engine::FrameLoop::Current(), std::move(settings), ports);
    boardView.Connect(installer->Board(), installer->RewardFactory());
    engine::Log::Info("Composed the game's services");
    auto& story = engine::GameObject::Create("Story").AddComponent<GameStory>(*installer);
    auto& navigation = BuildGameCanvas({ SplashScreen::Template(), LoadingScreen::Template(), MainScreen::Template(),
        MetagameScreen::Template(), ScreenHUD::Template(), SimplePopup::Template(),
        CutsceneScreen::Template(story.ScreenServices()),
        RewardedVideoFailedPopup::Template(), SettingsScreen::Template(), NotificationSettingsScreen::Template(),
        SocialLoginPopup::Template(), CloudSaveConflictScreen::Template(), CloudSaveConfirmationPopup::Template(),
        SimpleErrorPopup::Template(), RateUsPopup::Template(), LeaveFeedbackPopup::Template() });
    boardView.Camera().canvas = engine::GameObject::Find("MainCanvas")->GetComponent<engine::Canvas>();
    auto& postcardScene = engine::GameObject::Create("PostcardScene").AddComponent<PostcardSceneHost>();
    const auto* ui = engine::UISystem::Current();
    postcardScene.Initialize(
        installer->Album(),
        [builtInArt](const std::string& id) {
            const auto* entry = builtInArt->Find(id);
            return entry ? *entry : nullptr;
        },
        std::make_unique<GameCutsceneSource>(installer->ConfigLoads()),
        std::make_unique<engine::HeadlessCameraTarget>(), ui ? ui->Screen().width : 1080,
        ui ? ui->Screen().height : 1920);
    navigation.injector = [&navigation, &postcardScene, &boardView, services = installer.get(),
                              hudScreens = std::make_shared<HudScreens>(navigation)](engine::GameObject& object) {
        InjectScreen(object, *services, navigation, *hudScreens, postcardScene, boardView);
    };
    navigation.isSupportDeskOpen = [] { return orvani::ZendeskManager::IsZendeskOpen(); };
    SupportDeskPanel::Build(navigation.GetTransform());
    PushPermissionPrompt::Build(navigation.GetTransform());
    engine::GameObject::Create("CloudSaveConflicts").AddComponent<CloudSaveConflictOpener>().Initialize(navigation);
    auto& application = engine::GameObject::Create("LumvaleApplication");
    auto& app = application.AddComponent<LumvaleApplication>(std::move(installer), navigation);
    application.AddComponent<GameAdverts>(app, navigation);
    story.Compose(navigation, postcardScene, app.Started);
    AdvertOverlay::Create();
}

} // namespace lumvale
