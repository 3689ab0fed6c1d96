#include "game/GameScene.h"

#include "game/AdvertOverlay.h"
#include "game/GameAdverts.h"
#include "game/LumvaleApplication.h"
#include "game/adapters/StoryAdapters.h"
#include "hud/GameCanvas.h"
#include "hud/LoadingScreen.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/MainScreen.h"
#include "hud/MetagameScreen.h"
#include "hud/ScreenHUD.h"
#include "hud/SplashScreen.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/device/Resources.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UISystem.h"
#include "postcards/PostcardCollectionConfig.h"
#include "postcards/PostcardSceneHost.h"
#include "screenkit/SimplePopup.h"
#include "services/core/ServicesStartup.h"
#include "shop/RewardedVideoFailedPopup.h"

namespace lumvale {

namespace {

// Hands every screen the scene's services it needs as it is instantiated.
void InjectScreen(
    engine::GameObject& object, GameInstaller& installer, INavigation& navigation, PostcardSceneHost& postcardScene)
{
    if (auto* main = object.GetComponent<MainScreen>())
        main->Initialize(navigation, installer.Album());
    if (auto* lobby = object.GetComponent<MetagameScreen>()) {
        lobby->Initialize(installer.Album(), installer.Player());
        lobby->showPostcardScene = [&postcardScene] { return postcardScene.Show() != nullptr; };
        lobby->revealInPostcardScene = [&postcardScene](const std::string& id) { postcardScene.Reveal(id); };
    }
    if (auto* game = object.GetComponent<ScreenHUD>())
        game->Initialize(installer.Board(), installer.Album());
}

} // namespace

void BuildGameScene(engine::Scene&)
{
    orvani::StartServices();
    auto settings = GameSettings::Load(engine::Resources());
    auto builtInArt = std::make_shared<PostcardCollectionConfig>(PostcardCollectionConfig::Load(
        settings.PostcardCollection, PostcardCollectionConfig::DefaultPackedDir() / "bundles"));
    auto installer = std::make_unique<GameInstaller>(engine::FrameLoop::Current(), std::move(settings), ViewPorts());
    engine::Log::Info("Composed the game's services");
    auto& navigation = BuildGameCanvas(
        { SplashScreen::Template(), LoadingScreen::Template(), MainScreen::Template(), MetagameScreen::Template(),
            ScreenHUD::Template(), SimplePopup::Template(), RewardedVideoFailedPopup::Template() });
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
    navigation.injector = [&navigation, &postcardScene, services = installer.get()](engine::GameObject& object) {
        InjectScreen(object, *services, navigation, postcardScene);
    };
    auto& application = engine::GameObject::Create("LumvaleApplication");
    auto& app = application.AddComponent<LumvaleApplication>(std::move(installer), navigation);
    application.AddComponent<GameAdverts>(app, navigation);
    AdvertOverlay::Create();
}

} // namespace lumvale
