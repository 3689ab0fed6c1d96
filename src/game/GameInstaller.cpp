/*
 * Composes the scene's services, connects them and loads their data. The constructor hands out
 * references and pointers to members that may not exist yet, and Wire finishes the connections
 * once all of them do. Loading then has two stages: ApplyWorld turns the applied configuration
 * into the item catalog and levels, and LoadModels restores the models on top of them. LoadWorld
 * fetches the configuration before these stages, while LoadAppliedWorld goes straight to them.
 * Callbacks on the frame loop drive the board, the player and the shop.
 */
#include "game/GameInstaller.h"

#include "board/ItemAbilities.h"
#include "platform/core/Log.h"
#include "postcards/PostcardCollectionConfig.h"
#include "services/cloudsave/CloudSave.h"
#include "services/core/SDK.h"
#include "services/downloads/FileDownloader.h"
#include "services/server/RewardsManager.h"
#include "shell/GameEvents.h"
#include "shell/LumvaleNotificationManager.h"
#include "shell/MergeEventLog.h"
#include "shell/MergeRemoteConfig.h"
#include "shell/MergeSave.h"

#include <stdexcept>

namespace lumvale {

namespace {

constexpr const char* FunnelLengthTimeKey = "FunnelLengthTime";

// Called from the constructor's initialiser list, so a missing module makes the construction
// itself throw and no half-made installer is left behind.
orvani::CloudSave& InstalledCloudSave()
{
    auto* cloudSave = orvani::CloudSave::Current();
    if (!cloudSave)
        throw std::logic_error("GameInstaller needs the cloud-save module installed first");
    return *cloudSave;
}

// Gives the catalog member a value before any items file is applied, so other services can already
// refer to it.
ItemCatalog EmptyCatalog()
{
    return *ItemCatalog::Load(ItemCatalogResponse {});
}

void LogNewItem(const std::string& itemId, std::string_view discovery)
{
    LogMergeEvent(NewItemEvent(itemId, std::string(discovery)));
}

} // namespace

TargetFramesPerSecond::TargetFramesPerSecond(engine::FrameLoop& loop, int framesPerSecond)
{
    loop.SetTargetFrameRate(framesPerSecond);
}

// Members are initialised in the order the class declares them, whatever order this list is
// written in. Moving a declaration therefore changes which services exist when another one is
// constructed.
GameInstaller::GameInstaller(engine::FrameLoop& loop, GameSettings settings, ViewPorts ports, SceneObjects objects,
    DestroyedLog destroyed, const GameWorld& world)
    : loop_(loop)
    , gameSettings_(std::move(settings))
    , ports_(ports)
    , objects_(objects)
    , destroyed_(std::move(destroyed))
    , storedPlayTime_(static_cast<double>(MergeSave::LocalLoad<std::int64_t>(FunnelLengthTimeKey, 0)))
    , composedAt_(loop.GetClock().RealtimeSinceStartup())
    , configFetcher_(orvani::FileDownloader::Instance(), world)
    , cloudUpload_(InstalledCloudSave())
    , bubbleSettings_(orvani::SDK::RemoteConfig())
    , abilityServices_ { .playerModel = playerModel_, .boardLogic = boardLogic_ }
    , characterCollection_(gameSettings_.CharacterCollection, configFiles_, assetBundles_)
    , boardLogic_(7, 9, BoardCollaborators(), &gameState_, &orderController_, &resourceController_)
    , boardLateTick_(loop.AddLateTick([this] { boardLogic_.LateTick(); }))
    , inventory_(playerModel_, itemFactory_, &boardReports_)
    , catalog_(EmptyCatalog())
    , itemRegistry_(catalog_, LogNewItem, &expertItemLines_)
    , characterRegistry_(expertManager_.ExpertUnlocked)
    , postcardAlbum_(AlbumCollaborators(), CompletionCollaborators())
    , expertManager_(configFiles_, assetBundles_, liveOps_, postcardAlbum_)
    , orderController_(boardLogic_, ports_.boardPresenter, postcardAlbum_, funnelAttributesManager_, analytics_)
    , targetFramesPerSecond_(loop, 60)
    , settings_(objects.sound)
    , gameSave_(cloudUpload_)
    , configLoadManager_(
          configFetcher_, postcardAlbum_, localStoragePrefs_, gameSettings_.PostcardCollection, configFetchWindow_)
    , resourceController_(playerModel_)
    , producerRechargeableEvents_(
          boardProducerCounts_, funnelAttributesManager_, [this] { return static_cast<std::int64_t>(FunnelTime()); })
    , postcardArt_(*this,
          std::make_shared<PostcardCollectionConfig>(PostcardCollectionConfig::Load(
              gameSettings_.PostcardCollection, PostcardCollectionConfig::DefaultPackedDir() / "bundles")))
    , playerModel_(PlayerModel::Services { .itemCatalog = catalog_,
          .itemRegistry = itemRegistry_,
          .resourceController = resourceController_,
          .levelTable = levelTable_,
          .expertManager = expertManager_,
          .gameSave = gameSave_,
          .funnelManager = funnelAttributesManager_,
          .storagePrefs = localStoragePrefs_,
          .sessionSummary = sessionSummary_,
          .boardLogic = boardLogic_,
          .inventorySettings = remoteTunables_,
          .analytics = analytics_,
          .liveOps = liveOps_,
          .energyReminders = LumvaleNotificationManager::Instance() })
    , playerTick_(loop.AddTick([this] { playerModel_.Tick(); }))
    , itemFactory_(ItemServices { &catalog_, &itemRegistry_, &boardLogic_, &inventory_, &loop, &abilityServices_ })
    , levelTable_(rewardFactory_)
    , rewardFactory_(*ports_.itemCollection, *ports_.flyingItemBursts, playerModel_)
    , orderFactory_(rewardFactory_, analytics_)
    , postcardFactory_(Postcard::Services {
          &orderFactory_, &playerModel_, &postcardExperts_, &postcardArt_.Downloader(), &configFiles_ })
{
    Wire();
}

// Each tick registration is declared after the service it drives, so it is destroyed before that
// service.
GameInstaller::~GameInstaller() = default;

// Adds the time since composition to the stored total. With 300 seconds stored, composition at 12
// and the clock now at 42, the result is 330.
double GameInstaller::FunnelTime() const
{
    return storedPlayTime_ + (loop_.GetClock().RealtimeSinceStartup() - composedAt_);
}

// The collaborators below take the addresses of members made later; none is used before Wire.
BoardServices GameInstaller::BoardCollaborators()
{
    BoardServices services;
    services.itemFactory = &itemFactory_;
    services.itemRegistry = &itemRegistry_;
    services.catalog = &catalog_;
    services.playerModel = &playerModel_;
    services.inventory = &inventory_;
    services.camera = ports_.boardCamera;
    services.reports = &boardReports_;
    services.flights = ports_.boardFlights;
    return services;
}

PostcardAlbum::Services GameInstaller::AlbumCollaborators()
{
    return { .postcardFactory = postcardFactory_,
        .orderFactory = orderFactory_,
        .playerModel = playerModel_,
        .itemRegistry = itemRegistry_,
        .configs = configFiles_,
        .downloader = postcardArt_.Downloader(),
        .bundles = assetBundles_,
        .liveOps = liveOps_,
        .analytics = analytics_,
        .gameSave = gameSave_ };
}

OrderCompletionServices GameInstaller::CompletionCollaborators()
{
    // The reward sequences and interstitial ads ports are dereferenced while the album is being
    // constructed, so the caller must have set both. The ribbon sockets are passed on as they
    // come.
    return { .boardLogic = boardLogic_,
        .rewardSequences = *ports_.orderRewardSequences,
        .ribbonSockets = ports_.orderRibbonSockets,
        .funnelAttributes = funnelAttributesManager_,
        .funnelAnalytics = analytics_,
        .sessionSummary = sessionSummary_,
        .storagePrefs = localStoragePrefs_,
        .ads = *ports_.interstitialAds,
        .rewardFactory = rewardFactory_,
        .levelTable = levelTable_ };
}

void GameInstaller::Wire()
{
    // Comes first, so the stored values are loaded before anything wired below is given the prefs.
    localStoragePrefs_.Load();

    // Construction set only the player model and the board logic here. The item factory already
    // holds the address of this struct, so filling it in place is enough for the factory to see
    // the rest.
    abilityServices_.bubbleSettings = &bubbleSettings_;
    abilityServices_.screens = &shopScreenPorts_;
    abilityServices_.notifications = LumvaleNotificationManager::Instance();
    abilityServices_.remoteSettings = &remoteTunables_;
    abilityServices_.session = &sessionSummary_;
    abilityServices_.producerCooldowns = &producerRechargeableEvents_;
    abilityServices_.analytics = &analytics_;
    abilityServices_.liveOps = &liveOps_;
    abilityServices_.funnel = &funnelAttributesManager_;
    abilityServices_.gameSave = &gameSave_;
    abilityServices_.texts = &itemTexts_;
    abilityServices_.flights = ports_.boardFlights;
    abilityServices_.tasks = &abilityTasks_;
    // Looks up the current generator at each draw, so a change of generator takes effect at once.
    abilityServices_.nextRandom = [] { return MergeRandom::Current().NextDouble(); };
    RegisterItemAbilities(itemFactory_);

    interstitialEventsTracker_.emplace(playerModel_, localStoragePrefs_, *ports_.interstitialAds);

    Shop::Services shop;
    shop.playerModel = &playerModel_;
    shop.inventory = &inventory_;
    shop.itemRegistry = &itemRegistry_;
    shop.itemCatalog = &catalog_;
    shop.resourceController = &resourceController_;
    shop.postcardAlbum = &postcardAlbum_;
    shop.postcardConfigs = &configFiles_;
    shop.rewardFactory = &rewardFactory_;
    shop.gameSave = &gameSave_;
    shop.catalogServer = &shopCatalogServer_;
    shop.rewardsManager = orvani::RewardsManager::Current();
    shop.rewardScreens = &shopScreenPorts_;
    shop.analytics = &shopAnalytics_;
    shop.clock = &loop_.GetClock();
    // The services go in first; the overload without arguments then works on a shop that already
    // has them.
    shop_.Initialize(shop);
    shop_.Initialize();
    shopTick_ = loop_.AddTick([this] {
        // The tick is registered before LoadModels loads the shop, so frames that pass in between
        // must be skipped.
        if (shop_.IsLoaded())
            shop_.Tick();
    });
    // The order is fixed: the helper for the old design is at index 0 and the one for the new
    // design at index 1.
    for (const auto design : { ShopScreenType::Old, ShopScreenType::New })
        shopScreenHelpers_.push_back(ShopScreenHelper::Make(design, catalog_, loop_.GetClock(), shop_,
            { objects_.itemCollection, &itemRegistry_, objects_.navigation }, &itemRegistry_));

    internetConnectionNotifier_.Init(loop_);
    // A scene without screens has no navigation, and the tracker then follows nothing.
    if (objects_.navigation)
        screenTracker_.Follow(*objects_.navigation);
}

engine::Task<bool> GameInstaller::LoadWorld()
{
    // The flag is true when no configuration has been loaded before, as on a first start.
    configLoadManager_.Init(!configLoadManager_.HaveConfigsLoadedOnce());
    co_await configLoadManager_.FetchRemoteConfigs(false);
    // A first start fetches the postcard files only once the album can name its current postcard.
    if (!configLoadManager_.GetPostcardConfig(postcardAlbum_.CurrentPostcardId()))
        co_await configLoadManager_.FetchRemoteConfigs(true);
    // The models are loaded only on top of an applied catalog, so a failure here leaves them
    // untouched.
    if (!ApplyWorld())
        co_return false;
    LoadModels();
    co_return true;
}

bool GameInstaller::LoadAppliedWorld()
{
    if (!ApplyWorld())
        return false;
    LoadModels();
    return true;
}

bool GameInstaller::ApplyWorld()
{
    const auto& items = configLoadManager_.AppliedItemsFile();
    if (!items) {
        engine::Log::Error("No items file is applied; the world is not loaded");
        return false;
    }
    // Loaded into a local first, so a rejected file leaves the current catalog and levels as they
    // were.
    auto catalog = ItemCatalog::Load(*items);
    if (!catalog)
        return false;
    // Assigned into the existing member and not replaced by a new object, because other services
    // hold its address.
    catalog_ = std::move(*catalog);
    levelTable_.SetLevels(configLoadManager_.GetLevels());
    return true;
}

// Expects ApplyWorld to have succeeded, since the item registry and the player model were
// constructed with the catalog it fills.
void GameInstaller::LoadModels()
{
    settings_.Load();
    itemRegistry_.Load();
    characterRegistry_.Load();
    playerModel_.Load();
    postcardAlbum_.Load();
    expertManager_.Load();
    // The starting grid is used only when no saved state loads, so it never overwrites a restored
    // board. The records write through to the board and inventory they were constructed with.
    if (!gameState_.Load()) {
        boardStateRecords_.FillGridFromConfig(configLoadManager_.ActualStartingGrid());
        orvani::SDK::Log("Creating fresh game save from default parameters");
    }
    // Pending deliveries and the order check wait until the board has its contents, either from
    // the save or from the starting grid.
    postcardAlbum_.FinishPendingDeliveries();
    orderController_.Validate();
    // The source is chosen once per load, so a later change of the remote setting has no effect on
    // this call's choice.
    shop_.Load(
        MergeRemoteConfig::ShopConfigFromLiveOps() ? ShopCatalog::Source::LiveOps : ShopCatalog::Source::GameServer);
}

} // namespace lumvale
