// The album's current orders on a postcard of 60 story orders (each needing the fifth and the
// seventh before it, a third of them completed) with four active random orders: the matcher's
// list, and the same list in display order.
#include "board/ItemCatalog.h"
#include "board/ItemRegistry.h"
#include "board/PlayerModel.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "progression/PostcardAlbum.h"
#include "shell/MergeSave.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

using namespace lumvale;

namespace {

constexpr int StoryOrders = 60;
constexpr int CompletedOrders = 20;

class MemoryKeys final : public MergeSave::ICloudKeyStore {
public:
    MemoryKeys() { MergeSave::SetCloudKeyStore(this); }
    ~MemoryKeys() override { MergeSave::SetCloudKeyStore(nullptr); }
    void Save(const std::string& key, const nlohmann::json& value) override { keys[key] = value; }
    std::optional<nlohmann::json> Load(const std::string& key) const override
    {
        auto it = keys.find(key);
        return it == keys.end() ? std::nullopt : std::optional(it->second);
    }
    std::map<std::string, nlohmann::json> keys;
};

class NoTargets final : public IItemCollectionConfig {
public:
    std::string GetResourceItemId(ResourceType) const override { return ""; }
    engine::Vector3 GetResourceItemTopBarPosition(ResourceType) const override { return {}; }
    std::optional<engine::Vector3> ItemRewardPosition() const override { return engine::Vector3 {}; }
};

class NoBursts final : public IFlyingItemBurstFactory {
public:
    std::shared_ptr<IFlyingItemBurst> Create(const std::string&, std::int32_t) override { return nullptr; }
};

class Quiet final : public IQuestAnalytics,
                    public IAlbumLiveOps,
                    public IPostcardBundles,
                    public IPostcardExperts,
                    public PlayerModel::IGameSave {
public:
    void LogQuestEvent(const QuestEvent&) override { }
    void LogUserAcquisition(const std::string&) override { }
    void SetAttribute(const std::string&, const nlohmann::json&) override { }
    void SetAttributes(const std::map<std::string, nlohmann::json>&) override { }
    void Trigger(const std::string&, const nlohmann::json&) override { }
    bool HasAttribute(const std::string&) const override { return true; }
    void DeleteBundle(const std::string&) override { }
    std::optional<std::int32_t> GetOrderIndex(const std::string&) const override { return 1; }
    std::optional<std::string> GetExpertIdFromItemId(const std::string&) const override { return std::nullopt; }
    void SaveToCloud() override { }
};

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

class Configs final : public IPostcardConfigs {
public:
    Configs()
    {
        PostcardPreviewConfig entry;
        entry.Id = "p1";
        entry.Position = 1;
        previews.push_back(entry);
        postcard.Id = "p1";
        postcard.Position = 1;
        for (int i = 0; i < StoryOrders; ++i) {
            OrderConfig order;
            order.Id = "story_" + std::to_string(1000 + i * 7 % StoryOrders);
            order.Position = i + 1;
            order.RequiredItems = std::vector<RequiredItemConfig> { { "flower_1", 1 + i % 3 }, { "flower_2", 1 } };
            order.PrerequisiteOrders.emplace();
            for (int back : { 5, 7 })
                if (i >= back)
                    order.PrerequisiteOrders->push_back(postcard.StoryOrders[static_cast<std::size_t>(i - back)].Id);
            postcard.StoryOrders.push_back(std::move(order));
        }
    }
    const std::vector<PostcardPreviewConfig>& PostcardPreviews() const override { return previews; }
    const PostcardConfig* GetPostcardConfig(const std::string& id) const override
    {
        return id == postcard.Id ? &postcard : nullptr;
    }
    std::vector<PostcardPreviewConfig> previews;
    PostcardConfig postcard;
};

ItemCatalog Catalogue()
{
    ItemCatalogResponse response;
    ItemConfig first;
    first.Id = "flower_1";
    first.Level = 1;
    first.MergeInto = "flower_2";
    ItemConfig second;
    second.Id = "flower_2";
    second.Level = 2;
    response.Items = { first, second };
    ItemLineConfig line;
    line.Id = "flowers";
    line.ItemId = "flower_1";
    response.Lines = { line };
    return *ItemCatalog::Load(std::move(response));
}

// An album over the postcard, loaded once; a third of the story done, every order partly matched.
struct Scene {
    Scene()
    {
        registry.Load();
        album.Initialize({ &postcardFactory, &orderFactory, &player, &registry, &configs, &downloader, &quiet, &quiet,
            &quiet, &quiet });
        album.Load();
        auto& postcard = *album.CurrentPostcard();
        for (int i = 0; i < CompletedOrders; ++i) {
            auto& order = *postcard.StoryOrders()[static_cast<std::size_t>(i)];
            order.Data().TaskIndex = order.TaskCount();
            postcard.Data().CompletedOrderIds.push_back(order.Id());
        }
        for (int i = 0; i < 4; ++i) {
            auto config = std::make_shared<OrderConfig>();
            config->RandomOrderId = "random_" + std::to_string(i);
            config->Expert = i % 2 ? "baker" : "potter";
            config->RequiredItems = std::vector<RequiredItemConfig> { { "flower_1", 2 } };
            auto data = std::make_shared<OrderData>(OrderType::Random, config);
            data->StartedAt = 100 - i;
            album.Data().RandomOrders.push_back(data);
        }
        album.Data().PrioritizedTaskOrders->push_back(
            std::make_shared<TaskPrioritizationInformation>(RequiredItemConfig { "flower_1", 1 }, "baker"));
        album.Save();
        album.Load();
        int count = 0;
        for (const auto& order : album.GetCurrentOrders())
            order->CurrentTask().SetMatchedItemState({ "flower_1", count++ % 3 });
    }

    engine::ManualClock clock;
    engine::FrameLoop loop { clock };
    engine::FrameLoop::ScopedCurrent current { loop };
    MemoryKeys keys;
    ItemCatalog catalog = Catalogue();
    ItemRegistry registry { catalog, {} };
    PlayerModel player;
    NoTargets targets;
    NoBursts bursts;
    Quiet quiet;
    Downloader downloader;
    Configs configs;
    Reward::Factory rewardFactory { targets, bursts, player };
    Order::Factory orderFactory { rewardFactory, quiet };
    Postcard::Factory postcardFactory { { &orderFactory, &player, &quiet, &downloader, &configs } };
    PostcardAlbum album;
};

void BM_CurrentOrders(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state) {
        auto orders = scene.album.GetCurrentOrders();
        benchmark::DoNotOptimize(orders);
    }
    state.counters["orders"] = static_cast<double>(scene.album.GetCurrentOrders().size());
}
BENCHMARK(BM_CurrentOrders);

void BM_CurrentOrderedOrders(benchmark::State& state)
{
    Scene scene;
    for (auto _ : state) {
        auto orders = scene.album.GetCurrentOrderedOrders();
        benchmark::DoNotOptimize(orders);
    }
}
BENCHMARK(BM_CurrentOrderedOrders);

} // namespace
