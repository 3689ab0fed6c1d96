#include "game/GameScene.h"

#include "extras/AppUpdatePopup.h"
#include "extras/CloudSaveConfirmationPopup.h"
#include "extras/CloudSaveConflictScreen.h"
#include "extras/ForceUpdatePopup.h"
#include "extras/LeaveFeedbackPopup.h"
#include "extras/NoInternetConnectionOnAppStartPopup.h"
#include "extras/NotificationSettingsScreen.h"
#include "extras/PushPermissionPrompt.h"
#include "extras/RateUsPopup.h"
#include "extras/SettingsScreen.h"
#include "extras/SimpleErrorPopup.h"
#include "extras/SocialLoginPopup.h"
#include "extras/SupportDeskPanel.h"
#include "game/AdvertOverlay.h"
#include "game/GameAdverts.h"
#include "game/GameSounds.h"
#include "game/LumvaleApplication.h"
#include "game/MainScreenServices.h"
#include "game/adapters/HudScreens.h"
#include "game/adapters/StoryAdapters.h"
#include "hud/AppUpdateRewardPopup.h"
#include "hud/BoardPresenter.h"
#include "hud/BoardView.h"
#include "hud/CarouselPorts.h"
#include "hud/CarouselPresenter.h"
#include "hud/FlyingItemBursts.h"
#include "hud/GameCanvas.h"
#include "hud/GiftBagScreen.h"
#include "hud/ItemInfoPopup.h"
#include "hud/LoadingScreen.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/MainScreen.h"
#include "hud/MetagameScreen.h"
#include "hud/ScreenHUD.h"
#include "hud/ScreenInventory.h"
#include "hud/ScreenPopupItemSellConfirm.h"
#include "hud/SetupCamera.h"
#include "hud/SplashScreen.h"
#include "hud/UITopBar.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/device/Resources.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UISystem.h"
#include "postcards/DownloadFailedScreen.h"
#include "postcards/NextPostcardDownloadFinishedScreen.h"
#include "postcards/PostcardCollectionConfig.h"
#include "postcards/PostcardSceneHost.h"
#include "progression/ContactCard.h"
#include "progression/Reward.h"
#include "screenkit/SimplePopup.h"
#include "screenkit/SoundManager.h"
#include "services/core/SDK.h"
#include "services/core/ServicesStartup.h"
#include "services/social/ZendeskManager.h"
#include "shop/BuyInventorySlotButton.h"
#include "shop/RewardedVideoFailedPopup.h"
#include "shop/ScreenPopupBuyEnergy.h"
#include "shop/Shop.h"
#include "shop/ShopRewardScreen.h"
#include "shop/ShopScreen.h"

#include <memory>

namespace lumvale {

namespace {

// The scene's views and screen services the screens are handed.
struct SceneViews {
    PostcardSceneHost& postcardScene;
    BoardView& boardView;
    IMainScreenServices& mainScreenServices;
};

// Hands every screen the scene's services it needs as it is instantiated.
void InjectScreen(engine::GameObject& object, GameInstaller& installer, INavigation& navigation, SceneViews& views)
{
    auto& postcardScene = views.postcardScene;
    if (auto* main = object.GetComponent<MainScreen>())
        main->Initialize(navigation, installer.Album(), installer.Player(), views.mainScreenServices);
    if (auto* update = object.GetComponent<AppUpdatePopup>())
        update->Initialize(installer.StoragePrefs());
    if (auto* reward = object.GetComponent<AppUpdateRewardPopup>())
        reward->claimRewards = [&installer](const std::vector<RewardConfig>& rewards) {
            installer.Player().ClaimReward(*installer.RewardFactory().Create(rewards), true);
        };
    if (auto* lobby = object.GetComponent<MetagameScreen>()) {
        lobby->Initialize(installer.Album(), installer.Player());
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
        game->SetBoardView(views.boardView, installer.GetInventory(), installer.Orders());
        game->InitializeBars(installer.Player(), installer.Funnel(), installer.Analytics(), installer.ShopScreens());
        if (auto* carouselPorts = views.boardView.GetComponent<CarouselPorts>())
            game->carousel->Initialize(
                installer.Album(), navigation, installer.Orders(), views.boardView.Collection(), *carouselPorts);
        game->Connect(navigation, installer.GetGameSave());
    }
    if (auto* info = object.GetComponent<ItemInfoPopup>())
        info->Initialize(installer.Catalog(),
            { &views.boardView.Collection(), &installer.GetItemRegistry(), &navigation },
            [&installer, &boardView = views.boardView](const std::string& expertId) {
                const auto sprite = ExpertIconSprite(expertId, installer.Characters());
                return sprite ? boardView.Sprites().Get(*sprite) : nullptr;
            });
    if (auto* gift = object.GetComponent<GiftBagScreen>())
        gift->Initialize(installer.Player(), installer.RewardFactory(), views.boardView.Presenter());
    if (auto* inventory = object.GetComponent<ScreenInventory>())
        inventory->Initialize(installer.GetInventory(), installer.Board(), installer.Player(), &installer.GetGameSave(),
            installer.ShopScreens(), { &views.boardView.Collection(), &installer.GetItemRegistry(), &navigation },
            BuyInventorySlotButton::Create(*inventory->contentContainer));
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
    // Before any view template, so buttons and item views take their sounds.
    auto& soundManager = BuildSoundManager(InstallBuiltInSounds());
    // The board's views live for the scene; the models are handed them as they are composed.
    auto& boardView = BoardView::Build(nullptr, BoardViewSettings::LoadBuiltIn());
    ViewPorts ports;
    ports.boardPresenter = &boardView.Presenter();
    ports.boardCamera = &boardView.Camera();
    ports.boardFlights = &boardView.Presenter();
    ports.flyingItemBursts = &boardView.Flights();
    ports.itemCollection = &boardView.Collection();
    auto& carouselPorts = boardView.GetGameObject().AddComponent<CarouselPorts>();
    ports.orderRewardSequences = &carouselPorts.Sequences();
    ports.orderRibbonSockets = &carouselPorts;
    auto settings = GameSettings::Load(engine::Resources());
    auto builtInArt = std::make_shared<PostcardCollectionConfig>(PostcardCollectionConfig::Load(
        settings.PostcardCollection, PostcardCollectionConfig::DefaultPackedDir() / "bundles"));
    auto& navigation = BuildGameCanvas({ SplashScreen::Template(), LoadingScreen::Template(), MainScreen::Template(),
        MetagameScreen::Template(), ScreenHUD::Template(), SimplePopup::Template(),
        ScreenPopupItemSellConfirm::Template(), RewardedVideoFailedPopup::Template(), SettingsScreen::Template(),
        NotificationSettingsScreen::Template(), SocialLoginPopup::Template(), CloudSaveConflictScreen::Template(),
        CloudSaveConfirmationPopup::Template(), SimpleErrorPopup::Template(), RateUsPopup::Template(),
        LeaveFeedbackPopup::Template(), NoInternetConnectionOnAppStartPopup::Template(), ForceUpdatePopup::Template(),
        AppUpdatePopup::Template(), AppUpdateRewardPopup::Template(), GiftBagScreen::Template(),
        NextPostcardDownloadFinishedScreen::Template(), DownloadFailedScreen::Template(), ShopScreen::Template(),
        ShopScreen2::Template(), ShopRewardScreen::Template(), ScreenPopupBuyEnergy::Template(),
        ItemInfoPopup::Template(), ScreenInventory::Template() });
    SceneObjects objects;
    objects.navigation = &navigation;
    objects.sound = &soundManager;
    auto installer = std::make_unique<GameInstaller>(engine::FrameLoop::Current(), std::move(settings), ports, objects);
    boardView.Connect(installer->Board(), installer->RewardFactory());
    engine::Log::Info("Composed the game's services");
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
    auto hudScreens = std::make_shared<HudScreens>(navigation);
    auto mainScreenServices = std::make_shared<MainScreenServices>(navigation, installer->StoragePrefs());
    navigation.injector
        = [&navigation, services = installer.get(), hudScreens, mainScreenServices,
              views = std::make_shared<SceneViews>(SceneViews { postcardScene, boardView, *mainScreenServices })](
              engine::GameObject& object) { InjectScreen(object, *services, navigation, *views); };
    navigation.isSupportDeskOpen = [] { return orvani::ZendeskManager::IsZendeskOpen(); };
    SupportDeskPanel::Build(navigation.GetTransform());
    auto& topBar = UITopBar::Build(navigation.GetTransform());
    topBar.Initialize(navigation, installer->Player(), boardView.Collection(), installer->Resources(),
        installer->ShopScreens(), *hudScreens, nullptr, nullptr);
    topBar.shopPurchaseCompleted = installer->GetShop().PurchaseCompleted.Subscribe(
        [&topBar](const BaseShopProduct& product, PurchaseResult result) {
            topBar.OnShopPurchaseCompleted(
                product.Price().ToResource().Type, result == PurchaseResult::NotEnoughResources);
        });
    PushPermissionPrompt::Build(navigation.GetTransform());
    auto& application = engine::GameObject::Create("LumvaleApplication");
    auto& app = application.AddComponent<LumvaleApplication>(std::move(installer), navigation);
    application.AddComponent<GameAdverts>(app, navigation);
    AdvertOverlay::Create();
}

} // namespace lumvale
