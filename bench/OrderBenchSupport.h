#pragma once

#include "board/BoardLogic.h"
#include "board/ItemCatalog.h"
#include "board/ItemRegistry.h"
#include "board/PlayerModel.h"
#include "board/ResourceController.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "progression/PostcardAlbum.h"
#include "shell/LocalStoragePrefs.h"
#include "shell/MergeSave.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lumvale::bench {

// Installs itself as MergeSave's key store on construction and puts null there on destruction. The
// store is process-wide, so keep one instance alive at a time: the first to go would unhook the
// other.
class MemoryKeys final : public MergeSave::ICloudKeyStore {
public:
    MemoryKeys() { MergeSave::SetCloudKeyStore(this); }
    ~MemoryKeys() override { MergeSave::SetCloudKeyStore(nullptr); }
    void Save(const std::string& key, const nlohmann::ordered_json& value) override
    {
        // The conversion to plain json sorts object keys, so the order in which members were
        // written is not kept. Saving under an existing key replaces its value.
        keys[key] = nlohmann::json(value);
    }
    std::optional<nlohmann::json> Load(const std::string& key) const override
    {
        auto it = keys.find(key);
        // A key never saved gives nullopt; a saved one gives a copy, so changing the result does
        // not touch the store.
        return it == keys.end() ? std::nullopt : std::optional(it->second);
    }
    std::map<std::string, nlohmann::json> keys;
};

// Gives the reward factory its item ids and positions. The positions are present, though only
// default vectors, so a caller testing the optional takes the branch that has one.
class NoTargets final : public IItemCollectionConfig {
public:
    std::string GetResourceItemId(ResourceType) const override { return ""; }
    std::optional<engine::Vector3> GetResourceItemTopBarPosition(ResourceType) const override
    {
        return engine::Vector3 {};
    }
    std::optional<engine::Vector3> ItemRewardPosition() const override { return engine::Vector3 {}; }
};

// Creates no burst at all: a caller gets a null pointer for any item and count.
class NoBursts final : public IFlyingItemBurstFactory {
public:
    std::shared_ptr<IFlyingItemBurst> Create(const std::string&, std::int32_t) override { return nullptr; }
};

// Everything the album and the player report to, answering nothing.
class Quiet final : public IQuestAnalytics,
                    public IAlbumLiveOps,
                    public IPostcardBundles,
                    public IPostcardExperts,
                    public IGameSave,
                    public IFunnelAttributes,
                    public IStoragePrefs,
                    public ISessionSummary,
                    public ILevelTable,
                    public PlayerModel::IAnalytics,
                    public PlayerModel::IExpertManager,
                    public PlayerModel::IBoardProducers,
                    public PlayerModel::IInventorySettings,
                    public IOrderRewardSequenceFactory,
                    public IInterstitialAds {
public:
    void LogQuestEvent(const QuestReport&) override { }
    void LogUserAcquisition(const std::string&) override { }
    void SetAttribute(const std::string&, const nlohmann::json&) override { }
    void SetAttributes(const std::map<std::string, nlohmann::json>&) override { }
    void Trigger(const std::string&, const nlohmann::json&) override { }
    // Answers true for any name, and GetAttribute gives 1 for any name, so nothing set through
    // SetAttribute can be read back.
    bool HasAttribute(const std::string&) const override { return true; }
    void DeleteBundle(const std::string&) override { }
    std::optional<std::int32_t> GetOrderIndex(const std::string&) const override { return 1; }
    std::optional<std::string> GetExpertIdFromItemId(const std::string&) const override { return std::nullopt; }
    void SaveToCloud() override { }
    std::int32_t GetAttribute(const std::string&) override { return 1; }
    void SetAttribute(const std::string&, std::int32_t) override { }
    void Save() override { }
    void SetEnergy(std::int32_t) override { }
    void AddProduceCount() override { }
    void AddStoryOrderCompleted() override { }
    void AddRandomOrderCompleted() override { }
    // Together with a MaxLevel of 0 and null level rewards this is a table without levels: no
    // level has a reputation threshold.
    std::optional<std::int32_t> LevelReputation(std::int32_t) const override { return std::nullopt; }
    std::int32_t MaxLevel() const override { return 0; }
    std::shared_ptr<RewardContents> CreateLevelReward(std::int32_t) const override { return nullptr; }
    void LogCollectable(const Collectable&, const AdditionalAnalyticsEventData&, const std::string&, bool) override { }
    void LogEnergyRefreshTransaction(const std::string&, std::int32_t, const std::string&, const std::string&) override
    { }
    void LogGiftBagItem(const AdditionalAnalyticsEventData&, std::int32_t) override { }
    void LogBoardItemTransaction(const AdditionalAnalyticsEventData&, std::int32_t, const std::string&) override { }
    void LogUnlockExpert(const std::string&, const std::string&, const std::string&) override { }
    void LogUserFunnel(
        const std::string&, const std::string&, double, const std::map<std::string, std::string>&) override
    { }
    void LogAdditionalUserFunnel(const std::string&, const std::string&, const std::string&) override { }
    void LogLevelUp(const std::string&, float) override { }
    void LogUnlock(const std::string&) override { }
    double FunnelTime() const override { return 0; }
    void UnlockExpert(const std::string&) override { }
    void RefreshAllProducers() override { }
    std::optional<InventorySlotSettings> SlotSettings() const override { return std::nullopt; }
    // No reward sequence exists here, so a benchmark that completes orders would need a real
    // factory in its place.
    std::shared_ptr<IOrderRewardSequence> Create(std::shared_ptr<Order>, OrderTask&, bool) override { return nullptr; }
    bool ShowInterstitial(const std::string&) override { return false; }
};

// A player model over the quiet stand-ins, with its resource controller.
struct QuietPlayer {
    // The model and the controller need each other. The model is declared first and so built
    // first, which means it receives a controller not yet constructed and may only keep the
    // reference until this constructor is done. The quiet object, the catalogue and the registry
    // must outlive the player.
    QuietPlayer(Quiet& quiet, const ItemCatalog& catalog, ItemRegistry& registry)
        : model(PlayerModel::Services { .itemCatalog = catalog,
            .itemRegistry = registry,
            .resourceController = controller,
            .levelTable = quiet,
            .expertManager = quiet,
            .gameSave = quiet,
            .funnelManager = quiet,
            .storagePrefs = quiet,
            .sessionSummary = quiet,
            .boardLogic = quiet,
            .inventorySettings = quiet,
            .analytics = quiet,
            .liveOps = quiet })
        , controller(model)
    { }
    PlayerModel model;
    ResourceController controller;
};

// Reports any postcard as built in and already downloaded, so no download has to finish before one
// is used. The event exists for subscribers, but nothing in this class raises it.
class Downloader final : public IPostcardDownloader {
public:
    PostcardReachability GetPostcardReachability(const std::string&) const override
    {
        return PostcardReachability::ReachableBuiltIn;
    }
    bool IsPostcardAssetDownloaded(const std::string&) const override { return true; }
    engine::Event<std::string, bool>& PostcardDownloadCompleted() override { return completed; }
    engine::Event<std::string, bool> completed;
};

// The one postcard "p1" with the given story orders.
class Configs final : public IPostcardConfigs {
public:
    // The preview and the full postcard must carry the same id and position, since they describe
    // one postcard; the story orders go into the full one only.
    explicit Configs(std::vector<OrderConfig> storyOrders)
    {
        PostcardPreviewConfig entry;
        entry.Id = "p1";
        entry.Position = 1;
        previews.push_back(entry);
        postcard.Id = "p1";
        postcard.Position = 1;
        postcard.StoryOrders = std::move(storyOrders);
    }
    const std::vector<PostcardPreviewConfig>& PostcardPreviews() const override { return previews; }
    const PostcardConfig* GetPostcardConfig(const std::string& id) const override
    {
        // Any id but "p1" gives null. The pointer leads into this object and is valid as long as
        // it lives.
        return id == postcard.Id ? &postcard : nullptr;
    }
    std::vector<PostcardPreviewConfig> previews;
    PostcardConfig postcard;
};

// A postcard album over a manual loop, with stand-ins for all it reports to; LoadAlbum loads it.
struct AlbumScene {
    // The items must form a catalogue that Load accepts, because its result is dereferenced at
    // once.
    AlbumScene(ItemCatalogResponse items, std::vector<OrderConfig> storyOrders)
        : catalog(*ItemCatalog::Load(std::move(items)))
        , configs(std::move(storyOrders))
    { }

    void LoadAlbum()
    {
        // The registry comes first because the album was wired to it and should find it loaded.
        registry.Load();
        album.Load();
    }

    // The clock precedes the loop that runs on it, and the loop is made current before any later
    // member is built. It stays current until those members are destroyed.
    engine::ManualClock clock;
    engine::FrameLoop loop { clock };
    engine::FrameLoop::ScopedCurrent current { loop };
    // Installed ahead of the registry, the player and the album, so keys they read or write go to
    // this map, and removed only after they are gone.
    MemoryKeys keys;
    ItemCatalog catalog;
    ItemRegistry registry { catalog, {} };
    Quiet quiet;
    QuietPlayer quietPlayer { quiet, catalog, registry };
    // An alias for the model inside quietPlayer, which therefore has to be declared before it.
    PlayerModel& player = quietPlayer.model;
    NoTargets targets;
    NoBursts bursts;
    Downloader downloader;
    Configs configs;
    // The three factories form a chain: orders are built with the reward factory and postcards
    // with the order factory, so each must be declared after the one it uses.
    Reward::Factory rewardFactory { targets, bursts, player };
    Order::Factory orderFactory { rewardFactory, quiet };
    Postcard::Factory postcardFactory { { &orderFactory, &player, &quiet, &downloader, &configs } };
    // Completing orders goes nowhere: the benchmarks only match.
    BoardLogic completionBoard { 7, 9 };
    LocalStoragePrefs prefs;
    // Declared last because it takes nearly everything above. The first group of services serves
    // the album itself and the second the completing of orders; the one quiet object fills many
    // roles in both.
    PostcardAlbum album { { .postcardFactory = postcardFactory,
                              .orderFactory = orderFactory,
                              .playerModel = player,
                              .itemRegistry = registry,
                              .configs = configs,
                              .downloader = downloader,
                              .bundles = quiet,
                              .liveOps = quiet,
                              .analytics = quiet,
                              .gameSave = quiet },
        { .boardLogic = completionBoard,
            .rewardSequences = quiet,
            .ribbonSockets = nullptr,
            .funnelAttributes = quiet,
            .funnelAnalytics = quiet,
            .sessionSummary = quiet,
            .storagePrefs = prefs,
            .ads = quiet,
            .rewardFactory = rewardFactory,
            .levelTable = quiet } };
};

} // namespace lumvale::bench
