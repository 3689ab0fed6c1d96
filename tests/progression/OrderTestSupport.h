#pragma once

#include "board/BoardLogic.h"
#include "board/PlayerModelTestSupport.h"
#include "progression/IBoardPresenter.h"
#include "progression/IPostcardDownloader.h"
#include "progression/Order.h"
#include "progression/OrderCompletionServices.h"
#include "progression/PostcardAlbum.h"
#include "progression/PostcardServices.h"
#include "progression/QuestAnalytics.h"
#include "progression/RandomOrderSpawner.h"
#include "progression/Reward.h"
#include "shell/ISessionSummary.h"
#include "shell/LocalStoragePrefs.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ordertest {

using namespace lumvale;

// Position queries answer with a default vector instead of nullopt, so code that asks for a flight
// target finds one and does not take its path for a missing target.
class NoTargets final : public IItemCollectionConfig {
public:
    std::string GetResourceItemId(ResourceType) const override { return ""; }
    std::optional<engine::Vector3> GetResourceItemTopBarPosition(ResourceType) const override
    {
        return engine::Vector3 {};
    }
    std::optional<engine::Vector3> ItemRewardPosition() const override { return engine::Vector3 {}; }
};

// Returns null in place of a burst, so no flying items are created and the calling code has to
// cope with having none.
class NoBursts final : public IFlyingItemBurstFactory {
public:
    std::shared_ptr<IFlyingItemBurst> Create(const std::string&, std::int32_t) override { return nullptr; }
};

// Quest events as one line each: "<name> <argument type>=<value> <screen> [sub-game] {payload}".
class QuestRecorder final : public IQuestAnalytics {
public:
    // The sub-game and the payload are left out when unset, so a short event reads "Quest_New
    // postcard_id=p1 Home". nlohmann::json sorts object keys, so the payload text does not depend
    // on the order in which it was filled.
    void LogQuestEvent(const QuestReport& event) override
    {
        events.push_back(event);
        std::string line = event.Name + " " + event.ArgumentType + "=" + event.ArgumentValue + " " + event.ScreenName;
        if (event.SubGame)
            line += " " + *event.SubGame;
        if (event.Payload)
            line += " " + nlohmann::json(*event.Payload).dump();
        lines.push_back(line);
    }
    // Adds a line but no event. After such a call, the same index no longer refers to the same
    // report in both lists.
    void LogUserAcquisition(const std::string& eventName) override { lines.push_back("ua " + eventName); }

    std::vector<QuestReport> events;
    std::vector<std::string> lines;
};

// Experts by id with their order index, the item lines they own and whether they are unlocked, as
// both postcards and the random-order spawner ask of them.
class StandInExperts final : public IPostcardExperts, public IRandomOrderExperts {
public:
    // Being unlocked is separate from having an order index: an expert in one container need not
    // be in the other, so a test sets up both as needed.
    bool IsUnlocked(const std::string& expertId) const override { return unlocked.contains(expertId); }
    std::optional<std::int32_t> GetOrderIndex(const std::string& expertId) const override
    {
        auto it = orderIndex.find(expertId);
        return it == orderIndex.end() ? std::nullopt : std::optional(it->second);
    }
    // An item that no expert owns answers nullopt. The lookup uses find, so asking does not add an
    // entry.
    std::optional<std::string> GetExpertIdFromItemId(const std::string& itemId) const override
    {
        auto it = expertOfItem.find(itemId);
        return it == expertOfItem.end() ? std::nullopt : std::optional(it->second);
    }
    std::set<std::string> unlocked;
    std::map<std::string, std::int32_t> orderIndex;
    std::map<std::string, std::string> expertOfItem;
};

// Postcard files held in memory; a postcard without a file answers null, as an unloaded one does.
class StandInConfigs final : public IPostcardConfigs {
public:
    const std::vector<PostcardPreviewConfig>& PostcardPreviews() const override { return previews; }
    // The pointer refers to the map's own element. A std::map does not move its elements, so
    // adding other postcards leaves it valid, and a test that edits an element changes what a
    // holder of the pointer reads.
    const PostcardConfig* GetPostcardConfig(const std::string& postcardId) const override
    {
        auto it = postcards.find(postcardId);
        return it == postcards.end() ? nullptr : &it->second;
    }
    void Add(const std::string& postcardJson)
    {
        auto config = nlohmann::json::parse(postcardJson).get<PostcardConfig>();
        // The id is copied out first because the config that holds it is moved into the map on the
        // next line. Adding an id that is already there replaces its config.
        auto id = config.Id;
        postcards.insert_or_assign(id, std::move(config));
    }
    std::vector<PostcardPreviewConfig> previews;
    std::map<std::string, PostcardConfig> postcards;
};

// What the downloader knows: the postcards whose art ships or was fetched, and those in bundles.
class StandInDownloader final : public IPostcardDownloader {
public:
    PostcardReachability GetPostcardReachability(const std::string& postcardId) const override
    {
        // Built-in is tested first, so an id in both sets counts as built in. The downloaded set
        // plays no part here: an id found just there is NotReachable, although its art counts as
        // downloaded.
        if (builtIn.contains(postcardId))
            return PostcardReachability::ReachableBuiltIn;
        if (bundled.contains(postcardId))
            return PostcardReachability::ReachableAssetBundle;
        return PostcardReachability::NotReachable;
    }
    bool IsPostcardAssetDownloaded(const std::string& postcardId) const override
    {
        return builtIn.contains(postcardId) || downloaded.contains(postcardId);
    }
    bool IsPostcardAssetDownloading(const std::string&) const override { return false; }
    float GetPostcardAssetDownloadingProgress(const std::string&) const override { return 1.0f; }
    engine::Event<std::string, bool>& PostcardDownloadCompleted() override { return completed; }

    // A download attempt ends.
    void Finish(const std::string& postcardId, bool success)
    {
        // The set is updated before the event is raised, so a listener that asks at once whether
        // the art is downloaded gets the new answer. A failed attempt leaves the set alone but
        // still raises the event.
        if (success)
            downloaded.insert(postcardId);
        completed.Invoke(postcardId, success);
    }

    std::set<std::string> builtIn;
    std::set<std::string> bundled;
    std::set<std::string> downloaded;
    engine::Event<std::string, bool> completed;
};

// Attributes keep the last value per name, while triggers keep each call in order. A test can
// therefore check the final state and the sequence of announcements separately.
class LiveOpsRecorder final : public IAlbumLiveOps {
public:
    void SetAttribute(const std::string& name, const nlohmann::json& value) override { attributes[name] = value; }
    void SetAttributes(const std::map<std::string, nlohmann::json>& values) override
    {
        for (const auto& [name, value] : values)
            attributes[name] = value;
    }
    void Trigger(const std::string& name, const nlohmann::json& arguments) override
    {
        triggers.push_back(name + " " + arguments.dump());
    }
    bool HasAttribute(const std::string& name) const override { return attributes.contains(name); }

    std::map<std::string, nlohmann::json> attributes;
    std::vector<std::string> triggers;
};

class BundleRecorder final : public IPostcardBundles {
public:
    void DeleteBundle(const std::string& bundleId) override { deleted.push_back(bundleId); }
    std::vector<std::string> deleted;
};

// A reward sequence the test drives: ShowTask raises TaskComplete, Finish raises Complete.
class ScriptedSequence final : public IOrderRewardSequence {
public:
    // The sequence shares ownership of the order but merely refers to the task, so the task has to
    // outlive the sequence.
    ScriptedSequence(std::shared_ptr<lumvale::Order> order, lumvale::OrderTask& task, bool waitForBoardItems)
        : waitForBoardItems(waitForBoardItems)
        , order_(std::move(order))
        , task_(task)
    { }
    lumvale::Order& Order() const override { return *order_; }
    lumvale::OrderTask& OrderTask() const override { return task_; }
    engine::Event<IOrderRewardSequence&, const CompletionEventArgs&>& TaskComplete() override { return taskComplete_; }
    engine::Event<IOrderRewardSequence&>& Complete() override { return complete_; }
    // Just notes the call. Nothing completes on its own; a test that wants progress calls ShowTask
    // and then Finish.
    void Begin() override { begun = true; }

    // The completion argument is true for story orders and false for the other types.
    void ShowTask() { taskComplete_.Invoke(*this, { order_->Data().Type == OrderType::Story }); }
    void Finish() { complete_.Invoke(*this); }

    bool waitForBoardItems;
    bool begun = false;

private:
    std::shared_ptr<lumvale::Order> order_;
    lumvale::OrderTask& task_;
    engine::Event<IOrderRewardSequence&, const CompletionEventArgs&> taskComplete_;
    engine::Event<IOrderRewardSequence&> complete_;
};

class ScriptedSequences final : public IOrderRewardSequenceFactory {
public:
    std::shared_ptr<IOrderRewardSequence> Create(
        std::shared_ptr<lumvale::Order> order, lumvale::OrderTask& task, bool waitForBoardItems) override
    {
        // The factory keeps its own share of each sequence, so a test can still drive or inspect
        // one after the code that requested it has let it go.
        made.push_back(std::make_shared<ScriptedSequence>(std::move(order), task, waitForBoardItems));
        return made.back();
    }
    std::vector<std::shared_ptr<ScriptedSequence>> made;
};

// Interstitials by placement: asked placements are recorded, `shown` ones answer true.
class StandInAds final : public IInterstitialAds {
public:
    bool ShowInterstitial(const std::string& placement) override
    {
        asked.push_back(placement);
        return shown.contains(placement);
    }
    std::vector<std::string> asked;
    std::set<std::string> shown;
};

// Counts completed orders by kind and ignores the energy and produce calls.
class SessionCounts final : public ISessionSummary {
public:
    void SetEnergy(std::int32_t) override { }
    void AddProduceCount() override { }
    void AddStoryOrderCompleted() override { ++story; }
    void AddRandomOrderCompleted() override { ++random; }
    int story = 0;
    int random = 0;
};

// The album's completion collaborators standing in, and the services that wire them to a board; the
// recorder stands in for the funnel.
struct CompletionStandIns {
    OrderCompletionServices CompletionServices(BoardLogic& boardLogic, playertest::Recorder& funnel,
        const Reward::Factory& rewardFactory, const ILevelTable& levelTable)
    {
        // One recorder serves as both funnel attributes and funnel analytics, so the two kinds of
        // call meet in one place. Ribbon sockets are null, as on a screen without a carousel.
        // Designated initializers must follow the order in which the struct declares its members.
        return { .boardLogic = boardLogic,
            .rewardSequences = sequences,
            .ribbonSockets = nullptr,
            .funnelAttributes = funnel,
            .funnelAnalytics = funnel,
            .sessionSummary = session,
            .storagePrefs = prefs,
            .ads = ads,
            .rewardFactory = rewardFactory,
            .levelTable = levelTable };
    }

    ScriptedSequences sequences;
    StandInAds ads;
    SessionCounts session;
    LocalStoragePrefs prefs;
};

// An album over stand-ins that is never loaded, for code that only needs one to exist.
struct UnloadedAlbum {
    // Members are built from top to bottom, each from those above it: the player from the
    // recorder, catalog, registry and levels, the factories from the player's model, and the album
    // last. Moving one up would hand over an object that is not constructed yet. Destruction runs
    // the other way, so the album goes first.
    playertest::Recorder recorder;
    // An empty response is enough for a catalog. The result is dereferenced at once, so loading
    // has to yield one.
    ItemCatalog catalog = *ItemCatalog::Load(ItemCatalogResponse {});
    ItemRegistry registry { catalog, {} };
    playertest::StandInLevels levels;
    playertest::WiredPlayer player { recorder, catalog, registry, levels };
    NoTargets targets;
    NoBursts bursts;
    Reward::Factory rewardFactory { targets, bursts, player.model };
    QuestRecorder quests;
    Order::Factory orderFactory { rewardFactory, quests };
    StandInExperts experts;
    StandInConfigs configs;
    StandInDownloader downloader;
    LiveOpsRecorder liveOps;
    BundleRecorder bundles;
    Postcard::Factory postcardFactory { { &orderFactory, &player.model, &experts, &downloader, &configs } };
    CompletionStandIns completion;
    BoardLogic board { 7, 9 };
    PostcardAlbum album { { .postcardFactory = postcardFactory,
                              .orderFactory = orderFactory,
                              .playerModel = player.model,
                              .itemRegistry = registry,
                              .configs = configs,
                              .downloader = downloader,
                              .bundles = bundles,
                              .liveOps = liveOps,
                              .analytics = quests,
                              .gameSave = recorder },
        completion.CompletionServices(board, recorder, rewardFactory, levels) };
};

// A player model on a manual clock, with a reward factory and an order factory over it.
class OrderFixture : public playertest::PlayerModelFixture {
protected:
    // Declared before the reward factory, which is built from the model this points to.
    std::shared_ptr<PlayerModel> player = MakeModel();
    NoTargets targets;
    NoBursts bursts;
    Reward::Factory rewardFactory { targets, bursts, *player };
    QuestRecorder quests;
    Order::Factory orderFactory { rewardFactory, quests };

    // Malformed JSON or a member of the wrong type makes nlohmann::json throw, so a mistake in a
    // test's literal fails that test instead of giving a half-filled order.
    static std::shared_ptr<OrderConfig> ParseOrder(const char* json)
    {
        return std::make_shared<OrderConfig>(nlohmann::json::parse(json).get<OrderConfig>());
    }
    std::shared_ptr<Order> MakeOrder(OrderType type, const char* configJson)
    {
        // The type comes from the argument and not from the JSON, so the same text can serve as a
        // story or a random order.
        return orderFactory.Create(std::make_shared<OrderData>(type, ParseOrder(configJson)));
    }
    void Advance(std::int64_t seconds) { clockAndLoop.clock.Advance(static_cast<double>(seconds)); }
};

// The postcards' collaborators standing in over the order fixture: postcards come from `configs`;
// completing orders goes to a board of its own.
class PostcardFixture : public OrderFixture, protected CompletionStandIns {
protected:
    PostcardAlbum::Services AlbumServices()
    {
        // The same quest recorder is given to the order factory and to the album, so order, task
        // and postcard events end up in one list in the order they are raised.
        return { .postcardFactory = postcardFactory,
            .orderFactory = orderFactory,
            .playerModel = *player,
            .itemRegistry = registry,
            .configs = configs,
            .downloader = downloader,
            .bundles = bundles,
            .liveOps = liveOps,
            .analytics = quests,
            .gameSave = recorder };
    }
    std::unique_ptr<PostcardAlbum> NewAlbum()
    {
        return std::make_unique<PostcardAlbum>(
            AlbumServices(), CompletionServices(completionBoard, recorder, rewardFactory, levels));
    }

    StandInExperts experts;
    StandInConfigs configs;
    StandInDownloader downloader;
    LiveOpsRecorder liveOps;
    BundleRecorder bundles;
    // Takes the player and the order factory from the base fixture, which is fully constructed
    // before the members of this class.
    Postcard::Factory postcardFactory { { &orderFactory, player.get(), &experts, &downloader, &configs } };
    BoardLogic completionBoard { 7, 9 };
};

} // namespace ordertest
