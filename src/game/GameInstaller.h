#pragma once

#include "board/BoardLogic.h"
#include "board/BoardStateRecords.h"
#include "board/BubbleSettings.h"
#include "board/Inventory.h"
#include "board/Item.h"
#include "board/ItemAbilityServices.h"
#include "board/ItemCatalog.h"
#include "board/ItemRegistry.h"
#include "board/MergeRandom.h"
#include "board/PlayerModel.h"
#include "board/ResourceController.h"
#include "game/GameRecords.h"
#include "game/GameSettings.h"
#include "game/GameWorld.h"
#include "game/ShopScreenPorts.h"
#include "game/ViewPorts.h"
#include "game/adapters/GameAnalytics.h"
#include "game/adapters/ShellAdapters.h"
#include "game/adapters/ShopAnalytics.h"
#include "game/adapters/WorldAdapters.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Task.h"
#include "platform/core/TaskScope.h"
#include "progression/CharacterCollectionConfig.h"
#include "progression/CharacterRegistry.h"
#include "progression/ExpertItemLines.h"
#include "progression/ExpertManager.h"
#include "progression/LevelTable.h"
#include "progression/Order.h"
#include "progression/OrderController.h"
#include "progression/Postcard.h"
#include "progression/PostcardAlbum.h"
#include "progression/RandomOrderSpawner.h"
#include "progression/Reward.h"
#include "screenkit/INavigation.h"
#include "shell/CloudSaveUpload.h"
#include "shell/ConfigFetchWindow.h"
#include "shell/FunnelAttributesManager.h"
#include "shell/GameSave.h"
#include "shell/GameState.h"
#include "shell/InternetConnectionNotifier.h"
#include "shell/ItemTexts.h"
#include "shell/LiveOpsStats.h"
#include "shell/LocalStoragePrefs.h"
#include "shell/ProducerRechargeableEventManager.h"
#include "shell/ScreenTracker.h"
#include "shell/SessionSummary.h"
#include "shell/Settings.h"
#include "shop/AdStatsSave.h"
#include "shop/InterstitialEventsTracker.h"
#include "shop/ItemRewardedVideos.h"
#include "shop/RewardVideoShowDeterminers.h"
#include "shop/SdkShopCatalogServer.h"
#include "shop/Shop.h"
#include "shop/ShopScreenHelper.h"

#include <functional>
#include <optional>
#include <string_view>

namespace engine {
class Camera;
}

namespace lumvale {

class ItemCollectionConfig;
class MainCanvas;

// The scene's objects the composition is handed; none of them in a scene without screens (tests,
// benchmarks). The camera comes with the board screen.
struct SceneObjects {
    INavigation* navigation = nullptr;
    MainCanvas* mainCanvas = nullptr;
    engine::Camera* camera = nullptr;
    // The scene's sound manager, which the sound setting switches.
    ISoundSwitch* sound = nullptr;
    // The item pictures the shop's tiles show.
    const ItemCollectionConfig* itemCollection = nullptr;
};

// Sets the engine's target frame rate when it is made.
class TargetFramesPerSecond {
public:
    TargetFramesPerSecond(engine::FrameLoop& loop, int framesPerSecond);
};

// The scene's composition root: constructs every service of the game's scene as a member, in
// registration order, wires them and puts their frame roles on the loop. Destroying it (a scene
// reload) destroys them in reverse. The platform facade's modules must be installed first.
//
// Services that later subsystems bring (the shop, the hint watchers, the event, cutscene and
// tutorial managers, the postcard downloader, the view factories and pools) join as members at
// their place in the order, each next to the comment that marks it.
class GameInstaller {
public:
    // Called with a service's name as it is destroyed; for tests that check the order.
    using DestroyedLog = std::function<void(std::string_view)>;

    // A test or benchmark may give a world of its own in place of the built-in one.
    GameInstaller(engine::FrameLoop& loop, GameSettings settings, ViewPorts ports, SceneObjects objects = {},
        DestroyedLog destroyed = {}, const GameWorld& world = {});
    GameInstaller(const GameInstaller&) = delete;
    GameInstaller& operator=(const GameInstaller&) = delete;
    ~GameInstaller();

    // Loads the applied configuration files (fetching what "world" names anew), then the models in
    // start-up order, and fills an empty board from the starting grid. False when no usable items
    // file could be applied; the models then stay unloaded.
    engine::Task<bool> LoadWorld();
    // The second half of LoadWorld, for a caller that ran the configuration steps itself.
    bool LoadAppliedWorld();

    BoardLogic& Board() { return boardLogic_; }
    Inventory& GetInventory() { return inventory_; }
    GameState& GetGameState() { return gameState_; }
    const BoardStateRecords& BoardRecords() const { return boardStateRecords_; }
    ItemRegistry& GetItemRegistry() { return itemRegistry_; }
    const ItemCatalog& Catalog() const { return catalog_; }
    CharacterRegistry& GetCharacterRegistry() { return characterRegistry_; }
    PostcardAlbum& Album() { return postcardAlbum_; }
    const HintWatcher::Data& HintTimings() const { return gameSettings_.HintWatchers; }
    ExpertManager& Experts() { return expertManager_; }
    RandomOrderSpawner& RandomOrders() { return randomOrders_; }
    OrderController& Orders() { return orderController_; }
    Settings& GetSettings() { return settings_; }
    GameSave& GetGameSave() { return gameSave_; }
    GameConfigLoadManager& ConfigLoads() { return configLoadManager_; }
    ConfigFetchWindow& FetchWindow() { return configFetchWindow_; }
    ScreenTracker& Screens() { return screenTracker_; }
    SessionSummary& GetSessionSummary() { return sessionSummary_; }
    FunnelAttributesManager& Funnel() { return funnelAttributesManager_; }
    PlayerModel::IAnalytics& Analytics() { return analytics_; }
    ResourceController& Resources() { return resourceController_; }
    LocalStoragePrefs& StoragePrefs() { return localStoragePrefs_; }
    InternetConnectionNotifier& Connection() { return internetConnectionNotifier_; }
    LiveOpsStats& GetLiveOpsStats() { return liveOpsStats_; }
    PlayerModel& Player() { return playerModel_; }
    Shop& GetShop() { return shop_; }
    ShopScreenPorts& ShopScreens() { return shopScreenPorts_; }
    const std::vector<ShopScreenHelper>& ShopScreenHelpers() const { return shopScreenHelpers_; }
    PlayerModel::ILiveOps& LiveOps() { return liveOps_; }
    AdStatsSave& AdStats() { return adStatsSave_; }
    const OutOfEnergyRewardedVideoShowDeterminer::Factory& EnergyVideoDeterminers() const
    {
        return energyVideoDeterminers_;
    }
    const BubbledItemRewardedVideoShowDeterminer::Factory& BubbledItemVideoDeterminers() const
    {
        return bubbledItemVideoDeterminers_;
    }
    const ProducerItemRewardedVideoShowDeterminer::Factory& ProducerItemVideoDeterminers() const
    {
        return producerItemVideoDeterminers_;
    }
    IItemRewardedVideos& ItemVideos() { return itemRewardedVideos_; }
    const Item::Factory& ItemFactory() const { return itemFactory_; }
    const Reward::Factory& RewardFactory() const { return rewardFactory_; }
    const LevelTable& Levels() const { return levelTable_; }
    const CharacterCollectionConfig& Characters() const { return characterCollection_; }
    CharacterCollectionConfig& CharacterCollection() { return characterCollection_; }
    const ViewPorts& Ports() const { return ports_; }
    const IPostcardConfigs& PostcardConfigs() const { return configFiles_; }
    const SceneObjects& Objects() const { return objects_; }
    // Whole seconds of play the story's funnel steps carry.
    double StoryFunnelTime() const { return FunnelTime(); }

private:
    // Reports a member's destruction; placed right after the member it names.
    class Mark {
    public:
        Mark(const DestroyedLog& log, std::string_view name)
            : log_(log)
            , name_(name)
        { }
        ~Mark()
        {
            if (log_)
                log_(name_);
        }

    private:
        const DestroyedLog& log_;
        std::string_view name_;
    };

    double FunnelTime() const;
    BoardServices BoardCollaborators();
    PostcardAlbum::Services AlbumCollaborators();
    OrderCompletionServices CompletionCollaborators();
    void Wire();
    bool ApplyWorld();
    void LoadModels();

    engine::FrameLoop& loop_;
    GameSettings gameSettings_;
    ViewPorts ports_;
    SceneObjects objects_;
    DestroyedLog destroyed_;
    double storedPlayTime_ = 0;
    double composedAt_ = 0;

    MergeRandom random_;

    // The adapters between subsystems; they only keep references to the services below.
    GameAnalytics analytics_ { [this] { return FunnelTime(); } };
    LiveOpsAttributes liveOps_;
    RemoteTunables remoteTunables_;
    ItemTexts itemTexts_;
    AssetBundles assetBundles_;
    BoardReports boardReports_ { sessionSummary_, analytics_, liveOps_ };
    BoardProducerCounts boardProducerCounts_ { boardLogic_ };
    ConfigFiles configFiles_ { configLoadManager_ };
    PostcardExperts postcardExperts_ { expertManager_, itemRegistry_ };
    ExpertItemLines expertItemLines_ { configFiles_ };
    GameWorldFetcher configFetcher_;
    CloudSaveUpload cloudUpload_;
    ConfigFetchWindow configFetchWindow_;
    BubbleSettings bubbleSettings_;
    ShopAnalytics shopAnalytics_ { analytics_ };
    SdkShopCatalogServer shopCatalogServer_;
    engine::TaskScope abilityTasks_;
    ItemAbilityServices abilityServices_;

    // Designer-set instances.
    CharacterCollectionConfig characterCollection_;
    Mark characterCollectionMark_ { destroyed_, "CharacterCollectionConfig" };

    // Singletons, in registration order.
    BoardLogic boardLogic_;
    // The board saves on the late tick before the order controller matches.
    engine::FrameLoop::Registration boardLateTick_;
    Mark boardLogicMark_ { destroyed_, "BoardLogic" };
    Inventory inventory_;
    Mark inventoryMark_ { destroyed_, "Inventory" };
    BoardStateRecords boardStateRecords_ { boardLogic_, inventory_ };
    GameState gameState_ { boardStateRecords_ };
    Mark gameStateMark_ { destroyed_, "GameState" };
    ItemCatalog catalog_;
    ItemRegistry itemRegistry_;
    Mark itemRegistryMark_ { destroyed_, "ItemRegistry" };
    CharacterRegistry characterRegistry_;
    Mark characterRegistryMark_ { destroyed_, "CharacterRegistry" };
    PostcardAlbum postcardAlbum_;
    Mark postcardAlbumMark_ { destroyed_, "PostcardAlbum" };
    ExpertManager expertManager_;
    Mark expertManagerMark_ { destroyed_, "ExpertManager" };
    // The experts' random orders: an unlocked expert's first, then rolls after orders and at sessions.
    SharedOrderRandom orderRandom_;
    RandomOrderSpawner randomOrders_ { postcardAlbum_, expertManager_, itemRegistry_, analytics_, orderRandom_ };
    engine::Subscription expertUnlockedOrders_ = expertManager_.ExpertUnlocked.Subscribe(
        [this](Expert& expert) { randomOrders_.OnExpertUnlocked(expert.Id()); });
    Mark randomOrdersMark_ { destroyed_, "RandomOrderSpawner" };
    OrderController orderController_;
    Mark orderControllerMark_ { destroyed_, "OrderController" };
    Shop shop_;
    engine::FrameLoop::Registration shopTick_;
    Mark shopMark_ { destroyed_, "Shop" };
    TargetFramesPerSecond targetFramesPerSecond_;
    Settings settings_;
    Mark settingsMark_ { destroyed_, "Settings" };
    GameSave gameSave_;
    Mark gameSaveMark_ { destroyed_, "GameSave" };
    // The postcard downloader joins here.
    GameConfigLoadManager configLoadManager_;
    Mark configLoadManagerMark_ { destroyed_, "ConfigLoadManager" };
    // The event, cutscene and tutorial managers join here.
    ScreenTracker screenTracker_;
    Mark screenTrackerMark_ { destroyed_, "ScreenTracker" };
    SessionSummary sessionSummary_;
    Mark sessionSummaryMark_ { destroyed_, "SessionSummary" };
    FunnelAttributesManager funnelAttributesManager_;
    Mark funnelAttributesManagerMark_ { destroyed_, "FunnelAttributesManager" };
    ResourceController resourceController_;
    Mark resourceControllerMark_ { destroyed_, "ResourceController" };
    ProducerRechargeableEventManager producerRechargeableEvents_;
    Mark producerRechargeableEventsMark_ { destroyed_, "ProducerRechargeableEventManager" };
    // The hint manager and the hint watchers join here.
    LocalStoragePrefs localStoragePrefs_;
    Mark localStoragePrefsMark_ { destroyed_, "LocalStoragePrefs" };
    InternetConnectionNotifier internetConnectionNotifier_;
    Mark internetConnectionNotifierMark_ { destroyed_, "InternetConnectionNotifier" };
    // The next-postcard downloader joins here.
    LiveOpsStats liveOpsStats_;
    Mark liveOpsStatsMark_ { destroyed_, "LiveOpsStats" };
    // The camera, the main canvas and the navigation come with the screens.
    ShopScreenPorts shopScreenPorts_ { *ports_.itemScreens, objects_.navigation };
    AdStatsSave adStatsSave_ { localStoragePrefs_ };
    // Made once the player model it follows is.
    std::optional<InterstitialEventsTracker> interstitialEventsTracker_;
    PlayerModel playerModel_;
    engine::FrameLoop::Registration playerTick_;
    Mark playerModelMark_ { destroyed_, "PlayerModel" };

    // Factories.
    Item::Factory itemFactory_;
    LevelTable levelTable_;
    Reward::Factory rewardFactory_;
    Order::Factory orderFactory_;
    Postcard::Factory postcardFactory_;
    OutOfEnergyRewardedVideoShowDeterminer::Factory energyVideoDeterminers_ { localStoragePrefs_ };
    BubbledItemRewardedVideoShowDeterminer::Factory bubbledItemVideoDeterminers_ { playerModel_, localStoragePrefs_ };
    ProducerItemRewardedVideoShowDeterminer::Factory producerItemVideoDeterminers_ { playerModel_, localStoragePrefs_ };
    ItemRewardedVideos itemRewardedVideos_ { producerItemVideoDeterminers_, bubbledItemVideoDeterminers_,
        adStatsSave_ };
    // The view factories and pools join here.
    std::vector<ShopScreenHelper> shopScreenHelpers_;
};

} // namespace lumvale
