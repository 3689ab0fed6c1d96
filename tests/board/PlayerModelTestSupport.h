/*
 * Builds a player model that a test can drive without a real server, cloud or wall clock. The
 * fixture puts remote values and a progress sink into the SDK's shared slots, then hands out
 * models whose collaborators are nearly all one Recorder. A call on the model thus ends up as a
 * text line, counter or map entry in the Recorder, while its saved record goes to the in-memory
 * cloud keys. Models refer to the fixture's catalogue, registry, level table and recorder, so they
 * must not outlive the fixture. SDK state is shared by the whole process, which is why the
 * fixture's destructor resets it.
 */
#pragma once

#include "BoardTestSupport.h"
#include "board/ItemCatalog.h"
#include "board/ItemRegistry.h"
#include "board/PlayerModel.h"
#include "board/ResourceController.h"
#include "platform/device/Paths.h"
#include "services/core/RemoteConfig.h"
#include "services/core/SDK.h"
#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace playertest {

using namespace lumvale;

// Remote values applied in memory, as the init response would bring them.
class AppliedRemoteConfig final : public orvani::RemoteConfig {
public:
    // Opens the base class's loading step to tests, so a value map takes effect without an init
    // response.
    void Apply(ValueMap values) { LoadRemoteConfig(values); }
};

// The cloud save's progress summary, as the conflict check would read it.
class ProgressSummary final : public orvani::ICloudSave {
public:
    // Keeps the latest summary only, in the order level, experience, coins, gems; the counter
    // tells a repeated identical report from a single one.
    void SaveProgress(std::int64_t level, std::int64_t experience, std::int64_t coins, std::int64_t gems) override
    {
        last = { level, experience, coins, gems };
        ++calls;
    }
    void Init(const std::optional<nlohmann::json>&) override { }
    // Empty until the first report, so check calls or the size before indexing.
    std::vector<std::int64_t> last;
    int calls = 0;
};

// A level table of (level, xp) entries whose rewards pay the given coins.
class StandInLevels final : public ILevelTable {
public:
    std::map<std::int32_t, std::int32_t> xp;
    std::map<std::int32_t, std::int32_t> coinsReward;

    // A level outside the table gives nullopt rather than 0. With the fixture's entries for 1 to
    // 3, level 4 has no value.
    std::optional<std::int32_t> LevelReputation(std::int32_t level) const override
    {
        auto it = xp.find(level);
        if (it == xp.end())
            return std::nullopt;
        return it->second;
    }
    // The map is ordered by level, so its last key is the highest one; an empty table reports 0
    // instead of dereferencing rbegin().
    std::int32_t MaxLevel() const override { return xp.empty() ? 0 : xp.rbegin()->first; }
    // Returns a reward object in both cases: a level without an entry in coinsReward gets an empty
    // one, not a null pointer.
    std::shared_ptr<RewardContents> CreateLevelReward(std::int32_t level) const override
    {
        auto reward = std::make_shared<RewardContents>();
        if (auto it = coinsReward.find(level); it != coinsReward.end())
            reward->Collectables.emplace_back(ResourceType::Coins, it->second);
        return reward;
    }
};

// Every collaborator of the player model, recording what it is asked, one line per call.
class Recorder final : public PlayerModel::IAnalytics,
                       public IFunnelAttributes,
                       public PlayerModel::ILiveOps,
                       public IEnergyReminders,
                       public IGameSave,
                       public IStoragePrefs,
                       public ISessionSummary,
                       public PlayerModel::IExpertManager,
                       public PlayerModel::IBoardProducers,
                       public PlayerModel::IInventorySettings {
public:
    // Calls from several interfaces share this list, so it also shows their order relative to each
    // other. Changing the wording of a line breaks the tests that compare it as text.
    std::vector<std::string> events;
    // Holds the last value set for each name; earlier values are overwritten, and setting one adds
    // no line to events.
    std::map<std::string, nlohmann::json> attributes;
    std::map<std::string, std::int32_t> funnel;
    std::vector<std::int64_t> reminders; // scheduled seconds; -1 for a clear
    int uploads = 0;
    int prefsSaves = 0;
    // The first number is the base slot count: with two additional slots the model reports 8 + 2 =
    // 10. It is optional so that a test can also clear it and run the model without settings.
    std::optional<InventorySlotSettings> slotSettings = InventorySlotSettings { 8, 5, 100, 1 };

    void LogCollectable(
        const Collectable& c, const AdditionalAnalyticsEventData& data, const std::string& balance, bool spend) override
    {
        // A spend differs from a grant only by the trailing word; the amount is written just as it
        // was passed.
        events.push_back("collectable " + std::string(ToString(c.Type)) + " " + std::to_string(c.Amount) + " "
            + data.ScreenName + "/" + data.PayloadType + " level " + std::to_string(data.Level) + " balance " + balance
            + (spend ? " spend" : ""));
    }
    void LogEnergyRefreshTransaction(
        const std::string& screen, std::int32_t amount, const std::string&, const std::string& balance) override
    {
        events.push_back("energy_refresh " + screen + " " + std::to_string(amount) + " balance " + balance);
    }
    void LogGiftBagItem(const AdditionalAnalyticsEventData& data, std::int32_t amount) override
    {
        events.push_back("gift_bag " + data.ScreenName + " " + std::to_string(amount));
    }
    void LogBoardItemTransaction(
        const AdditionalAnalyticsEventData& data, std::int32_t amount, const std::string& itemId) override
    {
        events.push_back("item " + data.ScreenName + " " + itemId + " x" + std::to_string(amount));
    }
    void LogUnlockExpert(const std::string& screen, const std::string& expertId, const std::string&) override
    {
        events.push_back("unlock_expert " + screen + " " + expertId);
    }
    void LogUserFunnel(const std::string& screen, const std::string& step, double,
        const std::map<std::string, std::string>& extra) override
    {
        // The duration goes unrecorded, since its parameter has no name. The extra values follow
        // in key order because std::map iterates sorted, which keeps the text stable.
        std::string text = "funnel " + screen + " " + step;
        for (const auto& [key, value] : extra)
            text += " " + key + "=" + value;
        events.push_back(text);
    }
    void LogAdditionalUserFunnel(const std::string& screen, const std::string& type, const std::string& value) override
    {
        events.push_back("game_event " + screen + " " + type + " " + value);
    }
    void LogUserAcquisition(const std::string& name) override { events.push_back("ua " + name); }
    void LogLevelUp(const std::string& level, float progress) override
    {
        // std::to_string writes a float with six decimals, so a progress of 0.5 is recorded as
        // 0.500000.
        events.push_back("level_up " + level + " " + std::to_string(progress));
    }
    void LogUnlock(const std::string& name) override { events.push_back("unlock " + name); }
    // A fixed time, so that nothing derived from it varies between runs.
    double FunnelTime() const override { return 12.5; }

    // An unknown name reads as 0, and operator[] also inserts that 0 into the map.
    std::int32_t GetAttribute(const std::string& name) override { return funnel[name]; }
    void SetAttribute(const std::string& name, std::int32_t value) override { funnel[name] = value; }

    // Shares its name with the integer overload above but belongs to another interface: a
    // std::int32_t goes to funnel, a JSON value to attributes.
    void SetAttribute(const std::string& name, const nlohmann::json& value) override { attributes[name] = value; }
    void SetAttributes(const std::map<std::string, nlohmann::json>& values) override
    {
        for (const auto& [name, value] : values)
            attributes[name] = value;
    }
    void Trigger(const std::string& name, const nlohmann::json& arguments) override
    {
        // dump() writes compact JSON, and nlohmann::json sorts object keys, so the expected text
        // must list the arguments alphabetically.
        events.push_back("trigger " + name + " " + arguments.dump());
    }

    void ScheduleEnergyRefreshedNotification(std::int64_t seconds) override { reminders.push_back(seconds); }
    void ClearAllEnergyRefreshedNotifications() override { reminders.push_back(-1); }

    // Cloud uploads and preference saves are counted apart, so a test can tell which of the two
    // the model asked for.
    void SaveToCloud() override { ++uploads; }
    void Save() override { ++prefsSaves; }
    void SetEnergy(std::int32_t energy) override { events.push_back("session_energy " + std::to_string(energy)); }
    void AddProduceCount() override { events.push_back("session_produce"); }
    void AddStoryOrderCompleted() override { events.push_back("session_story_order"); }
    void AddRandomOrderCompleted() override { events.push_back("session_random_order"); }
    void UnlockExperts(const std::vector<std::string>& expertIds) override
    {
        for (const auto& expertId : expertIds)
            events.push_back("expert " + expertId);
    }
    void RefreshAllProducers() override { events.push_back("refresh_producers"); }
    std::optional<InventorySlotSettings> SlotSettings() const override { return slotSettings; }
};

// The recorder as every collaborator of a model, around its catalogue, registry, level table and
// resource controller; `producers` stands in for the recorder's producer refresh when given.
inline PlayerModel::Services RecordedServices(Recorder& recorder, const ItemCatalog& catalog, ItemRegistry& registry,
    const ILevelTable& table, ResourceController& controller, PlayerModel::IBoardProducers* producers = nullptr)
{
    // One recorder is bound through many interfaces, so the references and the reminder pointer
    // lead to the same object and must not outlast it.
    return { .itemCatalog = catalog,
        .itemRegistry = registry,
        .resourceController = controller,
        .levelTable = table,
        .expertManager = recorder,
        .gameSave = recorder,
        .funnelManager = recorder,
        .storagePrefs = recorder,
        .sessionSummary = recorder,
        .boardLogic = producers ? *producers : static_cast<PlayerModel::IBoardProducers&>(recorder),
        .inventorySettings = recorder,
        .analytics = recorder,
        .liveOps = recorder,
        .energyReminders = &recorder };
}

// A model over the recorder and its resource controller, which need each other.
struct WiredPlayer {
    // The controller is passed on before it is constructed, because members are initialised in
    // declaration order. That works only while the model's constructor just keeps the reference
    // and calls nothing on it.
    WiredPlayer(Recorder& recorder, const ItemCatalog& catalog, ItemRegistry& registry, const ILevelTable& table)
        : model(RecordedServices(recorder, catalog, registry, table, controller))
        , controller(model)
    { }
    // Keep the model declared before the controller: the controller is constructed from a finished
    // model and is destroyed before it.
    PlayerModel model;
    ResourceController controller;
};

// Two flowers form a merge chain that ends at flower_2, and the chest carries a 300 lock
// countdown. Each line names the first item of its chain, so a new item needs a line only when it
// starts one.
inline const char* CatalogJson = R"({
    "id": 1,
    "items": [
        { "id": "flower_1", "level": 1, "merge_into": "flower_2" },
        { "id": "flower_2", "level": 2 },
        { "id": "chest_1", "level": 1, "lock": { "time_to_countdown": 300 } },
        { "id": "gift_bag_1", "level": 1 }
    ],
    "lines": [
        { "id": "flowers", "item_id": "flower_1" },
        { "id": "chests", "item_id": "chest_1" },
        { "id": "gift_bags", "item_id": "gift_bag_1" }
    ]
})";

// A player model wired to recording stand-ins, on a manual clock, with cloud keys in memory.
// Capacity 100, one energy point per 120 s, a new player gets 50 coins and 10 gems.
class PlayerModelFixture : public ::testing::Test {
protected:
    static constexpr std::int64_t Interval = 120;

    PlayerModelFixture()
    {
        // In-class initialisers have already run here, so remote and progress exist. The values
        // must be applied before a model loads, as a new player's starting balances come from
        // them.
        remote->Apply({ { "energy_capacity", 100 }, { "energy_tick_interval", Interval }, { "init_coins_balance", 50 },
            { "init_gems_balance", 10 } });
        orvani::SDK::SetRemoteConfig(remote);
        orvani::SDK::CloudSaveSlot().Set(progress);
        levels.xp = { { 1, 100 }, { 2, 150 }, { 3, 200 } };
        registry.Load();
    }
    // Clears the SDK slots before the members are destroyed, so the next test does not meet this
    // one's configuration or progress sink.
    ~PlayerModelFixture() override { orvani::SDK::Reset(); }

    using WiredPlayer = playertest::WiredPlayer;

    // A model over whatever "player_data" holds now, loaded, with its resource controller.
    std::shared_ptr<WiredPlayer> MakeWired()
    {
        // Load() is part of the helper; a test that needs a model before loading has to build a
        // WiredPlayer itself.
        auto wired = std::make_shared<WiredPlayer>(recorder, catalog, registry, levels);
        wired->model.Load();
        return wired;
    }
    // The model alone; it lives while the pointer does.
    std::shared_ptr<PlayerModel> MakeModel()
    {
        auto wired = MakeWired();
        // The aliasing constructor points at the model but shares ownership of the whole
        // WiredPlayer, so the controller the model refers to stays alive as well.
        return std::shared_ptr<PlayerModel>(wired, &wired->model);
    }

    // Integer division drops the milliseconds, giving the whole seconds in which the record keeps
    // its energy timestamp.
    std::int64_t Now() const { return engine::DateTime(clockAndLoop.clock.UtcNow()).ToUnixMilliseconds() / 1000; }
    // Returns a reference, so a test can plant a record before making a model as well as read what
    // was stored.
    nlohmann::json& StoredRecord() { return cloud.keys[PlayerModel::PlayerDataKey]; }
    int RecordWrites() { return cloud.writes[PlayerModel::PlayerDataKey]; }

    // Must stay above scopedDataDir, whose initialiser asks it for the path.
    testsupport::TempDir dataDir;
    engine::Paths::ScopedDataDir scopedDataDir { dataDir.Path() };
    boardtest::ClockAndLoop clockAndLoop;
    boardtest::MemoryCloudKeys cloud;
    std::shared_ptr<AppliedRemoteConfig> remote = std::make_shared<AppliedRemoteConfig>();
    std::shared_ptr<ProgressSummary> progress = std::make_shared<ProgressSummary>();
    // The registry below is built from this catalogue, so the order of the two matters. The result
    // of Load is dereferenced unchecked: the JSON above has to stay loadable.
    ItemCatalog catalog = *ItemCatalog::Load(nlohmann::json::parse(CatalogJson));
    ItemRegistry registry { catalog, {} };
    StandInLevels levels;
    Recorder recorder;
};

} // namespace playertest
