#include "game/GameScene.h"

#include "game/AdvertOverlay.h"
#include "game/GameAdverts.h"
#include "game/LumvaleApplication.h"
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
#include "platform/scene/GameObject.h"
#include "screenkit/SimplePopup.h"
#include "services/core/ServicesStartup.h"
#include "shop/RewardedVideoFailedPopup.h"
#include "shop/ScreenPopupBuyEnergy.h"
#include "shop/ShopRewardScreen.h"
#include "shop/ShopScreen.h"

namespace lumvale {

namespace {

// Hands every screen the scene's services it needs as it is instantiated.
void InjectScreen(engine::GameObject& object, GameInstaller& installer, INavigation& navigation)
{
    if (auto* main = object.GetComponent<MainScreen>())
        main->Initialize(navigation, installer.Album());
    if (auto* lobby = object.GetComponent<MetagameScreen>())
        lobby->Initialize(installer.Album(), installer.Player());
    if (auto* game = object.GetComponent<ScreenHUD>()) {
        game->Initialize(installer.Board(), installer.Album());
        installer.ShopScreens().AttachShopButton(object);
    }
    if (auto* shop = object.GetComponent<ShopScreen>())
        shop->Initialize(installer.Player(), installer.GetShop(), installer.ShopScreenHelpers(), installer.LiveOps());
    if (auto* energy = object.GetComponent<ScreenPopupBuyEnergy>())
        if (auto* opener = installer.ShopScreens().Opener())
            energy->Initialize(installer.Player(), installer.GetShop(), *opener, installer.EnergyVideoDeterminers(),
                installer.AdStats(), installer.LiveOps());
    if (auto* reward = object.GetComponent<ShopRewardScreen>())
        reward->Initialize(installer.RewardFactory());
}

} // namespace

void BuildGameScene(engine::Scene&)
{
    orvani::StartServices();
    auto& navigation = BuildGameCanvas({ SplashScreen::Template(), LoadingScreen::Template(), MainScreen::Template(),
        MetagameScreen::Template(), ScreenHUD::Template(), SimplePopup::Template(), RewardedVideoFailedPopup::Template(),
        ShopScreen::Template(), ShopScreen2::Template(), ShopRewardScreen::Template(),
        ScreenPopupBuyEnergy::Template() });
    SceneObjects objects;
    objects.navigation = &navigation;
    auto installer = std::make_unique<GameInstaller>(
        engine::FrameLoop::Current(), GameSettings::Load(engine::Resources()), ViewPorts(), objects);
    engine::Log::Info("Composed the game's services");
    navigation.injector = [&navigation, services = installer.get()](
                              engine::GameObject& object) { InjectScreen(object, *services, navigation); };
    auto& application = engine::GameObject::Create("LumvaleApplication");
    auto& app = application.AddComponent<LumvaleApplication>(std::move(installer), navigation);
    application.AddComponent<GameAdverts>(app, navigation);
    AdvertOverlay::Create();
}

} // namespace lumvale
