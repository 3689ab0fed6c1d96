/*
 * Composes the game scene and hands each instantiated screen the services it needs. BuildGameScene
 * works in dependency order: services and board views first, then the canvas, the installer with
 * its models, the story and postcard scene, and last the application object that takes ownership
 * of the installer. Objects that need each other are made first and connected afterwards. The
 * injector set on the navigation runs InjectScreen on an object, which looks for known screen
 * components and initializes those it finds. Several steps find objects by name, so the names
 * given at creation are part of the wiring.
 */
#include "game/GameScene.h"

#include "extras/AppUpdatePopup.h"
#include "extras/CloudSaveConfirmationPopup.h"
#include "extras/CloudSaveConflictScreen.h"
#include "extras/DebugMenuScreen.h"
#include "extras/DebugOrderListPopup.h"
#include "extras/DebugOrdersListScreen.h"
#include "extras/DebugPostcardListScreen.h"
#include "extras/DebugRequiredItemsPopup.h"
#include "extras/DebugSaveGameScreen.h"
#include "extras/DebugShopScreen.h"
#include "extras/FPSCounter.h"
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
#include "game/DebugMenuPorts.h"
#include "game/GameAdverts.h"
#include "game/GameSounds.h"
#include "game/GameStory.h"
#include "game/GameTutorials.h"
#include "game/LumvaleApplication.h"
#include "game/MainScreenServices.h"
#include "game/adapters/AdAdapters.h"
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
#include "hud/LevelInfoPopup.h"
#include "hud/LevelUpScreen.h"
#include "hud/LoadingScreen.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/MainCanvas.h"
#include "hud/MainScreen.h"
#include "hud/OrderPopup.h"
#include "hud/OrderRewardScreen.h"
#include "hud/ScreenHUD.h"
#include "hud/ScreenInventory.h"
#include "hud/ScreenPopupItemSellConfirm.h"
#include "hud/SetupCamera.h"
#include "hud/SoftUpdateRewardScreen.h"
#include "hud/SplashScreen.h"
#include "hud/UITopBar.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/device/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Color.h"
#include "platform/render/TtfFonts.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UISystem.h"
#include "postcards/AlbumScreen.h"
#include "postcards/CutsceneScreen.h"
#include "postcards/DownloadFailedScreen.h"
#include "postcards/DownloadingPostcardLeaveGameScreen.h"
#include "postcards/MetagameCompleteScreen.h"
#include "postcards/MetagameScreen.h"
#include "postcards/NextPostcardDownloadFinishedScreen.h"
#include "postcards/PostcardImagePresenter.h"
#include "postcards/PostcardSceneHost.h"
#include "postcards/SplashScreenDownloadAssets.h"
#include "progression/ContactCard.h"
#include "progression/Reward.h"
#include "screenkit/GDPRScreen.h"
#include "screenkit/SimplePopup.h"
#include "screenkit/SoundManager.h"
#include "screenkit/UIScreenFactory.h"
#include "services/core/SDK.h"
#include "services/core/ServicesStartup.h"
#include "services/liveops/LiveOps.h"
#include "services/server/GameServer.h"
#include "services/social/ZendeskManager.h"
#include "shell/LumvaleNotificationManager.h"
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
    // Refers to an object owned by a shared pointer that the injector captures beside these views;
    // dropping that capture would leave this reference dangling.
    IMainScreenServices& mainScreenServices;
    FPSCounter& fpsCounter;
    PostcardDownloader& postcardDownloader;
    // Built once and shared, so album screens instantiated later all read the same services.
    std::shared_ptr<const AlbumScreen::Services> album;
    // Kept alive by the injector's own shared pointer, as the main screen services are.
    HudScreens& screens;
};

// Bundles the models, presenter factories and downloader an album screen works with. The result
// holds references and a callback into the board view, so the installer, navigation, board view,
// funnel and downloader must all outlive it.
std::shared_ptr<const AlbumScreen::Services> MakeAlbumServices(GameInstaller& installer, INavigation& navigation,
    BoardView& boardView, const IStoryFunnel& funnel, PostcardDownloader& downloader)
{
    return std::make_shared<const AlbumScreen::Services>(
        AlbumScreen::Services { { &boardView.Collection(), &installer.GetItemRegistry(), &navigation },
            installer.GetItemRegistry(), installer.Catalog(), installer.Player(), installer.Characters(),
            CharacterPresenter::Factory(installer.GetCharacterRegistry(), installer.Characters(),
                [&boardView](const std::string& name) { return boardView.Sprites().Get(name); }),
            PostcardPreviewPresenter::Factory(downloader, installer.Album(), installer.Player()), installer.Funnel(),
            funnel, downloader, installer.RewardFactory(), installer.Album(), installer.PostcardConfigs() });
}

// Gives null both before the object exists and while it exists without its component, so callers
// have to test the result. The lookup is by name and is repeated on each call, which lets screens
// injected after the application is made find it.
LumvaleApplication* Application()
{
    auto* object = engine::GameObject::Find("LumvaleApplication");
    return object ? object->GetComponent<LumvaleApplication>() : nullptr;
}

// The game screen's background shows the postcard's scene, blurred, behind the board.
void ShowBlurredBackdrop(engine::GameObject& screen, PostcardSceneHost& postcardScene)
{
    // Looks at direct children only; a Background nested deeper in the screen is not found.
    auto& root = screen.GetTransform();
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        auto& child = root.GetChild(i).GetGameObject();
        auto* image = child.GetComponent<engine::Image>();
        // Both tests must pass: a child called Background without an image is skipped, and the
        // search goes on to its siblings.
        if (child.Name() != "Background" || !image)
            continue;
        // Without a snapshot neither sprite nor colour is touched, so the screen keeps the
        // background its template gave it.
        if (auto snapshot = postcardScene.BlurredSnapshot()) {
            image->sprite = std::move(snapshot);
            image->color = engine::Color::White();
        }
        // The first matching child ends the search, whether or not there was a snapshot to show.
        return;
    }
}

// Hands every screen the scene's services it needs as it is instantiated.
void InjectScreen(engine::GameObject& object, GameInstaller& installer, INavigation& navigation, SceneViews& views)
{
    // The checks below are independent rather than exclusive, so an object carrying several of
    // these components gets all of them initialized, in this order. An object with none of them
    // passes through unchanged.
    auto& postcardScene = views.postcardScene;
    if (auto* main = object.GetComponent<MainScreen>())
        main->Initialize(navigation, installer.Album(), installer.Player(), views.mainScreenServices);
    if (auto* update = object.GetComponent<AppUpdatePopup>())
        update->Initialize(installer.StoragePrefs());
    if (auto* reward = object.GetComponent<AppUpdateRewardPopup>())
        reward->Initialize(installer.RewardFactory(), views.boardView.Collection());
    if (auto* reward = object.GetComponent<SoftUpdateRewardScreen>())
        reward->Initialize(installer.RewardFactory(), installer.Player(), views.boardView.Collection());
    // The lobby is initialized only when the application exists and the story has its cutscenes.
    // The Story object can be looked up without a null test because BuildGameScene creates it
    // before the application object, whose presence has just been checked.
    if (auto* lobby = object.GetComponent<MetagameScreen>())
        if (auto* app = Application())
            if (auto* story = engine::GameObject::Find("Story")->GetComponent<GameStory>(); story && story->Cutscenes())
                lobby->Initialize({ installer.Album(), installer.Player(), views.boardView.Collection(),
                    installer.Screens(), installer.Connection(), views.postcardDownloader, *story->Cutscenes(),
                    navigation, *app->GetGameObject().GetComponent<GameTutorials>(), &views.screens,
                    &postcardScene.SceneBuilt });
    if (auto* party = object.GetComponent<MetagameCompleteScreen>())
        party->Initialize(installer.RewardFactory(), postcardScene.Art(), installer.Album(), installer.Player(),
            views.boardView.Collection());
    // The settings themselves do not depend on the application, so they are handed over even when
    // there is none yet.
    if (auto* settings = object.GetComponent<SettingsScreen>()) {
        settings->Initialize(installer.GetSettings());
        if (auto* app = Application())
            settings->SetApplication(*app);
    }
    if (auto* app = Application()) {
        // Builds the debug services on demand, so a screen that is not a debug one does not pay
        // for them. The lambda captures by reference and is called only inside this block, while
        // those locals are alive.
        const auto debugServices = [&] {
            return MakeDebugMenuServices(
                installer, views.fpsCounter, views.boardView, views.postcardDownloader, postcardScene, *app);
        };
        if (auto* menu = object.GetComponent<DebugMenuScreen>())
            menu->Initialize(debugServices());
        if (auto* postcards = object.GetComponent<DebugPostcardListScreen>())
            postcards->Initialize(debugServices());
        if (auto* shop = object.GetComponent<DebugShopScreen>())
            shop->Initialize(debugServices());
        if (auto* orders = object.GetComponent<DebugOrderListPopup>())
            orders->Initialize(debugServices());
        if (auto* items = object.GetComponent<DebugRequiredItemsPopup>())
            items->Initialize(debugServices());
        // This screen takes the album and the application directly instead of the debug service
        // bundle.
        if (auto* saves = object.GetComponent<DebugSaveGameScreen>())
            saves->Initialize(installer.Album(), *app);
    }
    // Stands outside the application check because the album is all it needs.
    if (auto* orders = object.GetComponent<DebugOrdersListScreen>())
        orders->Initialize(installer.Album());
    // With no push service the screen stays uninitialized, as there is nothing to hand it.
    if (auto* notifications = object.GetComponent<NotificationSettingsScreen>())
        if (auto* push = orvani::SDK::PushNotifications())
            notifications->Initialize(installer.GetSettings(), *push);
    if (auto* login = object.GetComponent<SocialLoginPopup>())
        login->Init(installer.Connection());
    if (auto* conflict = object.GetComponent<CloudSaveConflictScreen>())
        conflict->Initialize(installer.Levels());
    // The board models go in first, then the board view, bars and carousel, and after those the
    // navigation and the download message. The backdrop comes last and changes only the Background
    // child.
    if (auto* game = object.GetComponent<ScreenHUD>()) {
        game->Initialize(installer.Board(), installer.Album());
        game->SetBoardView(views.boardView, installer.GetInventory(), installer.Orders());
        game->InitializeBars(
            installer.Player(), installer.Funnel(), installer.Analytics(), installer.ShopScreens(), views.screens);
        // BuildGameScene adds CarouselPorts to the board view's own object, which is why it is
        // fetched from there instead of being passed in the views. Without it the carousel is not
        // initialized.
        if (auto* carouselPorts = views.boardView.GetComponent<CarouselPorts>())
            game->carousel->Initialize(installer.Album(), navigation, installer.Orders(), views.boardView.Collection(),
                *carouselPorts, &installer.Player());
        game->Connect(navigation, installer.GetGameSave(), installer.ItemVideos());
        game->ShowDownloadMessage(installer.Album(), views.postcardDownloader, installer.Connection());
        ShowBlurredBackdrop(object, postcardScene);
    }
    if (auto* info = object.GetComponent<ItemInfoPopup>())
        info->Initialize(installer.Catalog(),
            { &views.boardView.Collection(), &installer.GetItemRegistry(), &navigation },
            [&installer, &boardView = views.boardView](const std::string& expertId) {
                // Runs when the popup asks for an icon, not at injection, so it sees the
                // characters as they are then. An expert with no icon sprite gives null. The
                // capture names the board view itself, not the views parameter.
                const auto sprite = ExpertIconSprite(expertId, installer.Characters());
                return sprite ? boardView.Sprites().Get(*sprite) : nullptr;
            });
    if (auto* gift = object.GetComponent<GiftBagScreen>())
        gift->Initialize(installer.Player(), installer.RewardFactory(), views.boardView.Presenter());
    // The buy-slot button is created from the screen's content container, so that container must
    // already be set when the screen is injected.
    if (auto* inventory = object.GetComponent<ScreenInventory>())
        inventory->Initialize(installer.GetInventory(), installer.Board(), installer.Player(), &installer.GetGameSave(),
            installer.ShopScreens(), { &views.boardView.Collection(), &installer.GetItemRegistry(), &navigation },
            BuyInventorySlotButton::Create(*inventory->contentContainer));
    if (auto* shop = object.GetComponent<ShopScreen>())
        shop->Initialize(installer.Player(), installer.GetShop(), installer.ShopScreenHelpers(), installer.LiveOps());
    // The popup needs a shop opener; while the shop screens have none, it is left uninitialized.
    if (auto* energy = object.GetComponent<ScreenPopupBuyEnergy>())
        if (auto* opener = installer.ShopScreens().Opener())
            energy->Initialize(installer.Player(), installer.GetShop(), *opener, installer.EnergyVideoDeterminers(),
                installer.AdStats(), installer.LiveOps());
    if (auto* reward = object.GetComponent<ShopRewardScreen>())
        reward->Initialize(installer.RewardFactory());
    if (auto* popup = object.GetComponent<OrderPopup>())
        popup->Initialize(installer.Board(), installer.Album(), views.boardView.Collection());
    if (auto* reward = object.GetComponent<OrderRewardScreen>())
        reward->Initialize(installer.Player());
    if (auto* level = object.GetComponent<LevelInfoPopup>())
        level->Initialize(installer.Player(), installer.Levels(), installer.Album(), views.boardView.Collection());
    if (auto* levelUp = object.GetComponent<LevelUpScreen>())
        levelUp->Initialize(installer.Player(), installer.Album(), views.boardView.Collection());
    if (auto* download = object.GetComponent<SplashScreenDownloadAssets>())
        download->Init(views.postcardDownloader);
    // Passes the shared pointer itself, so the screen can share ownership of the services instead
    // of relying on the injector.
    if (auto* album = object.GetComponent<AlbumScreen>())
        album->Initialize(views.album);
}

// The scene's snapshots are drawn for real where there are fonts to draw them with.
std::unique_ptr<engine::CameraTarget> SnapshotTarget(const engine::UISystem* ui)
{
    // A missing UI system and a font provider of another type both give a null pointer here, and
    // so both end in the headless target.
    if (auto* fonts = ui ? dynamic_cast<engine::TtfFontProvider*>(&ui->Fonts()) : nullptr)
        return std::make_unique<engine::SoftwareCameraTarget>(*fonts);
    return std::make_unique<engine::HeadlessCameraTarget>();
}

} // namespace

// Builds the whole scene through named objects and leaves its scene parameter unused. The order of
// the steps matters: a step that takes a reference, a port or a name relies on an earlier one
// having made it.
void BuildGameScene(engine::Scene&)
{
    // The live-ops client starts once per process, before the facade and before any trigger,
    // attribute or catalog request reaches it; without its init call those wait for good.
    if (!orvani::SDK::Initialized())
        if (auto* server = orvani::GameServer::Current())
            orvani::liveops::LiveOpsSDK::Init(server->InstallId());
    orvani::StartServices();
    // Before any view template, so buttons and item views take their sounds.
    auto& soundManager = BuildSoundManager(InstallBuiltInSounds());
    // The board's views live for the scene; the models are handed them as they are composed.
    auto& boardView = BoardView::Build(nullptr, BoardViewSettings::LoadBuiltIn());
    // Collects the interfaces through which the models reach the views. The pointers aim at
    // objects that live in the scene, and they are filled in before the installer is composed with
    // them.
    ViewPorts ports;
    ports.boardPresenter = &boardView.Presenter();
    ports.boardCamera = &boardView.Camera();
    // The same presenter serves both as the board presenter and as the source of board flights.
    ports.boardFlights = &boardView.Presenter();
    ports.flyingItemBursts = &boardView.Flights();
    ports.itemCollection = &boardView.Collection();
    // Added now because the ports need its sequences and sockets; the navigation and the
    // interstitial wait are set on it once they exist.
    auto& carouselPorts = boardView.GetGameObject().AddComponent<CarouselPorts>();
    ports.orderRewardSequences = &carouselPorts.Sequences();
    ports.orderRibbonSockets = &carouselPorts;
    // Bound to the scene's tutorials once they are made, after the installer.
    static TutorialItemScreens tutorialScreens;
    // The object is static, so this address stays valid after the function returns. Its tutorials
    // pointer is assigned near the end, once the tutorials exist.
    ports.itemScreens = &tutorialScreens;
    // Loaded early and then moved into the installer, so the local must not be read after that.
    auto settings = GameSettings::Load(engine::Resources());
    // Registers the templates screens are made from and yields the navigation that the steps below
    // pass around. A new screen needs its template here, and usually a branch in InjectScreen for
    // its services.
    auto& navigation = BuildGameCanvas({ SplashScreen::Template(), LoadingScreen::Template(), MainScreen::Template(),
        MetagameScreen::Template(), ScreenHUD::Template(), SimplePopup::Template(),
        ScreenPopupItemSellConfirm::Template(), RewardedVideoFailedPopup::Template(), SettingsScreen::Template(),
        NotificationSettingsScreen::Template(), SocialLoginPopup::Template(), CloudSaveConflictScreen::Template(),
        CloudSaveConfirmationPopup::Template(), SimpleErrorPopup::Template(), RateUsPopup::Template(),
        LeaveFeedbackPopup::Template(), NoInternetConnectionOnAppStartPopup::Template(), ForceUpdatePopup::Template(),
        AppUpdatePopup::Template(), AppUpdateRewardPopup::Template(), GiftBagScreen::Template(),
        NextPostcardDownloadFinishedScreen::Template(), DownloadFailedScreen::Template(),
        DownloadingPostcardLeaveGameScreen::Template(), SplashScreenDownloadAssets::Template(), GDPRScreen::Template(),
        ShopScreen::Template(), ShopScreen2::Template(), ShopRewardScreen::Template(), ScreenPopupBuyEnergy::Template(),
        OrderPopup::Template(), OrderRewardScreen::Template(), LevelInfoPopup::Template(), LevelUpScreen::Template(),
        SoftUpdateRewardScreen::Template(), DebugMenuScreen::Template(), DebugSaveGameScreen::Template(),
        DebugOrdersListScreen::Template(), DebugPostcardListScreen::Template(), DebugShopScreen::Template(),
        DebugOrderListPopup::Template(), DebugRequiredItemsPopup::Template(), MetagameCompleteScreen::Template(),
        ItemInfoPopup::Template(), ScreenInventory::Template(), AlbumScreen::Template() });
    carouselPorts.SetNavigation(navigation);
    // Static for the same reason as the tutorial screens: the carousel ports outlive this call.
    static GameInterstitialWait interstitialWait;
    carouselPorts.SetInterstitialWait(interstitialWait);
    // Made before the installer, whose models take the scene's scheduler as they are composed.
    engine::GameObject::Create("NotificationManager").AddComponent<LumvaleNotificationManager>();
    // Scene objects the installer's models use directly, beside the view ports.
    SceneObjects objects;
    objects.navigation = &navigation;
    objects.sound = &soundManager;
    objects.itemCollection = &boardView.Collection();
    // Lives on the heap, so its address does not change when ownership later moves to the
    // application. References and the raw pointer taken from it before that move therefore stay
    // valid.
    auto installer = std::make_unique<GameInstaller>(engine::FrameLoop::Current(), std::move(settings), ports, objects);
    // Closes the loop between views and models: the installer was composed with the board's ports,
    // and now the board receives the models the installer made.
    boardView.Connect(installer->Board(), installer->RewardFactory());
    carouselPorts.OrderPresenters().SetPortraits({ &installer->Characters(), &boardView.Sprites() });
    engine::Log::Info("Composed the game's services");
    // The cutscene screen's services need the installer's models, so its template comes last.
    auto& story = engine::GameObject::Create("Story").AddComponent<GameStory>(*installer);
    // Appended to the factory's list after the canvas was built, so the factory must already exist
    // at this point.
    UIScreenFactory::Instance()->ScreenTemplates.push_back(CutsceneScreen::Template(story.ScreenServices()));
    // The board was built before the canvas, so its camera learns of the canvas only here.
    boardView.Camera().canvas = engine::GameObject::Find("MainCanvas")->GetComponent<engine::Canvas>();
    auto& postcardArt = installer->PostcardArt();
    auto& postcardScene = engine::GameObject::Create("PostcardScene").AddComponent<PostcardSceneHost>();
    // May be null. The snapshot target then falls back to the headless one, and the scene size to
    // 1080 by 1920.
    const auto* ui = engine::UISystem::Current();
    postcardScene.Initialize(
        installer->Album(),
        [&downloader = postcardArt.Downloader()](const std::string& id) { return downloader.GetPostcardAsset(id); },
        std::make_unique<GameCutsceneSource>(installer->ConfigLoads()), SnapshotTarget(ui),
        ui ? ui->Screen().width : 1080, ui ? ui->Screen().height : 1920);
    // Shared because the injector keeps it beyond this function, while the models and the top bar
    // receive plain references.
    auto hudScreens = std::make_shared<HudScreens>(navigation);
    // Made before the tutorials, whose queue is set on it further down.
    auto mainScreenServices
        = std::make_shared<MainScreenServices>(navigation, installer->StoragePrefs(), postcardScene);
    auto& fpsCounter = FPSCounter::Create();
    // The views, album services included, are made once when this lambda is created, not per
    // screen. The installer is captured as a raw pointer because the application will own it, and
    // the captured shared pointers keep alive what the views refer to. An object instantiated
    // before this assignment does not pass through it.
    navigation.injector
        = [&navigation, services = installer.get(), hudScreens, mainScreenServices,
              views = std::make_shared<SceneViews>(SceneViews { postcardScene, boardView, *mainScreenServices,
                  fpsCounter, postcardArt.Downloader(),
                  MakeAlbumServices(*installer, navigation, boardView, story, postcardArt.Downloader()),
                  *hudScreens })](engine::GameObject& object) { InjectScreen(object, *services, navigation, *views); };
    navigation.isSupportDeskOpen = [] { return orvani::ZendeskManager::IsZendeskOpen(); };
    SupportDeskPanel::Build(navigation.GetTransform());
    auto& topBar = UITopBar::Build(*navigation.GetComponent<MainCanvas>()->safeArea);
    topBar.Initialize(navigation, installer->Player(), boardView.Collection(), installer->Resources(),
        installer->ShopScreens(), *hudScreens);
    // The result is stored on the top bar, the same object the handler captures by reference.
    topBar.shopPurchaseCompleted = installer->GetShop().PurchaseCompleted.Subscribe(
        [&topBar](const BaseShopProduct& product, PurchaseResult result) {
            // Reduces the purchase to the price's resource type and a flag. A purchase ending in
            // NotEnoughResources passes true, and any other result passes false.
            topBar.OnShopPurchaseCompleted(
                product.Price().ToResource().Type, result == PurchaseResult::NotEnoughResources);
        });
    auto& pushPrompt = PushPermissionPrompt::Build(navigation.GetTransform());
    auto& application = engine::GameObject::Create("LumvaleApplication");
    // Ownership of the installer moves here and the local becomes null. Later steps must go
    // through the application or through references taken earlier, never through the local.
    auto& app = application.AddComponent<LumvaleApplication>(std::move(installer), navigation);
    application.AddComponent<GameAdverts>(app, navigation);
    // Fills the pointer the static item screens were made without, so item screens reached through
    // the port now find the tutorials.
    tutorialScreens.tutorials = &application.AddComponent<GameTutorials>(app, navigation, boardView.Presenter(),
        *engine::GameObject::Find("MainCanvas")->GetComponent<MainCanvas>(), carouselPorts.OrderPresenters());
    mainScreenServices->SetTutorials(tutorialScreens.tutorials->Queue());
    // The component was created before the postcard scene and the application existed; this second
    // step gives it both the scene and the application's start event.
    story.Compose(navigation, postcardScene, app.Started);
    // Must follow Compose, since the cutscene object is dereferenced here without a null test. The
    // top bar and the push prompt both follow the same pair of events.
    topBar.FollowCutsceneFlow(story.Cutscenes()->CutsceneFlowStarted, story.Cutscenes()->CutsceneFlowEnded);
    pushPrompt.FollowCutsceneFlow(story.Cutscenes()->CutsceneFlowStarted, story.Cutscenes()->CutsceneFlowEnded);
    AdvertOverlay::Create();
}

} // namespace lumvale
