#include "game/GameScene.h"

#include "extras/AppUpdatePopup.h"
#include "extras/CloudSaveConflictScreen.h"
#include "extras/ForceUpdatePopup.h"
#include "extras/NoInternetConnectionOnAppStartPopup.h"
#include "game/AdvertOverlay.h"
#include "game/GameAdverts.h"
#include "game/LumvaleApplication.h"
#include "game/MainScreenServices.h"
#include "hud/AppUpdateRewardPopup.h"
#include "hud/GameCanvas.h"
#include "hud/GiftBagScreen.h"
#include "hud/LoadingScreen.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/MainScreen.h"
#include "hud/MetagameScreen.h"
#include "hud/ScreenHUD.h"
#include "hud/SplashScreen.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/device/Resources.h"
#include "platform/scene/GameObject.h"
#include "postcards/DownloadFailedScreen.h"
#include "postcards/NextPostcardDownloadFinishedScreen.h"
#include "progression/Reward.h"
#include "screenkit/SimplePopup.h"
#include "services/core/ServicesStartup.h"
#include "shop/RewardedVideoFailedPopup.h"

namespace lumvale {

namespace {

// Hands every screen the scene's services it needs as it is instantiated.
void InjectScreen(
    engine::GameObject& object, GameInstaller& installer, INavigation& navigation, IMainScreenServices& services)
{
    if (auto* main = object.GetComponent<MainScreen>())
        main->Initialize(navigation, installer.Album(), installer.Player(), services);
    if (auto* update = object.GetComponent<AppUpdatePopup>())
        update->Initialize(installer.StoragePrefs());
    if (auto* reward = object.GetComponent<AppUpdateRewardPopup>())
        reward->claimRewards = [&installer](const std::vector<RewardConfig>& rewards) {
            installer.Player().ClaimReward(*installer.RewardFactory().Create(rewards), true);
        };
    if (auto* lobby = object.GetComponent<MetagameScreen>())
        lobby->Initialize(installer.Album(), installer.Player());
    if (auto* game = object.GetComponent<ScreenHUD>())
        game->Initialize(installer.Board(), installer.Album());
}

} // namespace

void BuildGameScene(engine::Scene&)
{
    orvani::StartServices();
    auto installer = std::make_unique<GameInstaller>(
        engine::FrameLoop::Current(), GameSettings::Load(engine::Resources()), ViewPorts());
    engine::Log::Info("Composed the game's services");
    auto& navigation = BuildGameCanvas({ SplashScreen::Template(), LoadingScreen::Template(), MainScreen::Template(),
        MetagameScreen::Template(), ScreenHUD::Template(), SimplePopup::Template(),
        RewardedVideoFailedPopup::Template(), NoInternetConnectionOnAppStartPopup::Template(),
        ForceUpdatePopup::Template(), AppUpdatePopup::Template(), AppUpdateRewardPopup::Template(),
        CloudSaveConflictScreen::Template(), GiftBagScreen::Template(), NextPostcardDownloadFinishedScreen::Template(),
        DownloadFailedScreen::Template() });
    auto mainScreenServices = std::make_shared<MainScreenServices>(navigation, installer->StoragePrefs());
    navigation.injector = [&navigation, services = installer.get(), mainScreenServices](engine::GameObject& object) {
        InjectScreen(object, *services, navigation, *mainScreenServices);
    };
    auto& application = engine::GameObject::Create("LumvaleApplication");
    auto& app = application.AddComponent<LumvaleApplication>(std::move(installer), navigation);
    application.AddComponent<GameAdverts>(app, navigation);
    AdvertOverlay::Create();
}

} // namespace lumvale
