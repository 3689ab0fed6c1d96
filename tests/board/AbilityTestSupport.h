/*
 * Provides the catalog, recorders and fixture for tests of item abilities. AbilityFixture joins a
 * real board, player model and item factory to recorders that stand in for screens, analytics,
 * reminders and flights. A test places items by id, scripts random results in draws and rolls,
 * moves time with Advance and then reads the recorders' fields. The order of the fixture's members
 * matters, because they are constructed in that order and several hold the addresses of others.
 */
#pragma once

#include "BoardLogicFixture.h"
#include "PlayerModelTestSupport.h"
#include "board/BubbleSettings.h"
#include "board/IBoardOrderTask.h"
#include "board/ItemAbilities.h"
#include "board/ItemAbilityServices.h"
#include "board/RewardContents.h"
#include "platform/core/TaskScope.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace abilitytest {

using namespace lumvale;

// A small catalog in which neighbouring items differ by one or two settings, so that a test can
// pick the case it needs. tree_1 has no spawn limit while tree_2 turns into flower_3 after its
// limit of 3; well_1 and spring_1 differ in the same way among passive producers. geyser_1 has
// neither cooldown nor energy cost, and box_1 has a countdown of 0. The chests, like the stones,
// ask for different currencies. Tests may depend on these numbers, so changing one can alter their
// expected results.
inline const char* AbilityCatalogJson = R"({
    "id": 3,
    "items": [
        { "id": "flower_1", "level": 1, "merge_into": "flower_2" },
        { "id": "flower_2", "level": 2, "merge_into": "flower_3" },
        { "id": "flower_3", "level": 3 },
        { "id": "apple_1", "level": 1, "merge_into": "apple_2" },
        { "id": "apple_2", "level": 2 },
        { "id": "tree_1", "level": 1, "merge_into": "tree_2",
          "active_producer": { "capacity": 3, "charge_cooldown": 60, "energy_cost": 1,
              "produce_list": [ { "id": "flower_1", "probability": 1 } ],
              "charge_skip_cost": { "currency": "Gems", "amount": 20 } } },
        { "id": "tree_2", "level": 2,
          "active_producer": { "capacity": 5, "charge_cooldown": 3600, "energy_cost": 1, "spawn_limit": 3,
              "transform_into": "flower_3",
              "produce_list": [ { "id": "flower_1", "probability": 1 } ],
              "charge_skip_cost": { "currency": "Gems", "amount": 20 } } },
        { "id": "well_1", "level": 1,
          "passive_producer": { "capacity": 4, "spawns_between_cooldown": 2, "charge_cooldown": 60, "energy_cost": 1,
              "produce_list": [ { "id": "flower_1", "probability": 1 } ],
              "charge_skip_cost": { "currency": "Coins", "amount": 10 } } },
        { "id": "spring_1", "level": 1,
          "passive_producer": { "capacity": 4, "spawns_between_cooldown": 2, "charge_cooldown": 60, "energy_cost": 1,
              "spawn_limit": 2, "transform_into": "flower_3",
              "produce_list": [ { "id": "flower_1", "probability": 1 } ] } },
        { "id": "geyser_1", "level": 1,
          "passive_producer": { "capacity": 2, "spawns_between_cooldown": 1, "charge_cooldown": 0, "energy_cost": 0,
              "produce_list": [ { "id": "flower_1", "probability": 1 } ] } },
        { "id": "chest_1", "level": 1, "merge_into": "chest_2",
          "lock": { "time_to_countdown": 3600, "transforms_into": "apple_2",
              "skip_cost": { "currency": "Gems", "amount": 30 } } },
        { "id": "chest_2", "level": 2,
          "lock": { "time_to_countdown": 60, "transforms_into": "apple_2",
              "skip_cost": { "currency": "Coins", "amount": 30 } } },
        { "id": "box_1", "level": 1, "lock": { "time_to_countdown": 0, "transforms_into": "apple_1" } },
        { "id": "coins_1", "level": 1, "merge_into": "coins_2",
          "collectable": { "currency": "Coins", "amount": 5 } },
        { "id": "coins_2", "level": 2, "collectable": { "currency": "Coins", "amount": 12 } },
        { "id": "stone_1", "level": 1, "merge_into": "stone_2",
          "break_bubble_cost": { "currency": "Coins", "amount": 50 } },
        { "id": "stone_2", "level": 2, "break_bubble_cost": { "currency": "Gems", "amount": 5 } },
        { "id": "gift_bag_1", "level": 1 }
    ],
    "lines": [
        { "id": "flowers", "item_id": "flower_1" }, { "id": "apples", "item_id": "apple_1" },
        { "id": "trees", "item_id": "tree_1" }, { "id": "wells", "item_id": "well_1" },
        { "id": "springs", "item_id": "spring_1" }, { "id": "geysers", "item_id": "geyser_1" },
        { "id": "chests", "item_id": "chest_1" }, { "id": "boxes", "item_id": "box_1" },
        { "id": "coins", "item_id": "coins_1" }, { "id": "stones", "item_id": "stone_1" },
        { "id": "gift_bags", "item_id": "gift_bag_1" }
    ]
})";

// Reminders that are scheduled and answered like the device's: each gets the next id, unless
// notifications are off; with `deferred` the answer waits until Answer() is called.
class RecordingNotifications final : public IItemNotifications {
public:
    engine::Task<std::optional<std::string>> ScheduleProducerRefreshedNotification(
        std::string itemName, float seconds) override
    {
        return Schedule("producer " + itemName, seconds);
    }
    void CancelProducerRefreshedNotification(const std::string& id) override { Cancel(id); }
    engine::Task<std::optional<std::string>> ScheduleChestOpenedNotification(
        std::string itemName, float seconds) override
    {
        return Schedule("chest " + itemName, seconds);
    }
    void CancelChestOpenedNotification(const std::string& id) override { Cancel(id); }

    // Completes the oldest waiting scheduling.
    void Answer()
    {
        // Needs at least one waiting scheduling. The source is taken off the queue before it is
        // completed, since code resumed by the result may schedule again and alter the queue.
        // NextId runs first, so the reminder is already in active when the awaiting code
        // continues.
        auto source = waiting.front();
        waiting.pop_front();
        source.TrySetResult(std::optional<std::string>(NextId()));
    }

    // When false, scheduling answers at once with an empty optional and adds nothing to active,
    // even if deferred is set.
    bool enabled = true;
    bool deferred = false;
    std::map<std::string, std::string> active; // id -> "kind name seconds"
    // Records each cancelled id in call order, including repeated ids and ids that were not
    // active.
    std::vector<std::string> cancelled;
    std::deque<engine::TaskCompletionSource<std::optional<std::string>>> waiting;

private:
    // Shared by both kinds of reminder; the leading word of the text tells them apart. Off is
    // tested before deferred, so a switched-off scheduling never joins the queue.
    engine::Task<std::optional<std::string>> Schedule(const std::string& what, float seconds)
    {
        // The cast drops the fraction, so 59.9 seconds is recorded as 59.
        lastWhat_ = what + " " + std::to_string(static_cast<long>(seconds));
        if (!enabled)
            return engine::Task<std::optional<std::string>>::FromResult(std::optional<std::string>());
        if (deferred) {
            // The source and its text are queued together, so that Answer can match the oldest
            // source to the oldest text.
            waiting.emplace_back();
            pendingWhat_.push_back(lastWhat_);
            return waiting.back().GetTask();
        }
        return engine::Task<std::optional<std::string>>::FromResult(std::optional<std::string>(NextId()));
    }
    std::string NextId()
    {
        const auto id = "n" + std::to_string(++counter_);
        // Queued texts come first. Answer all waiting schedulings before turning deferred off, or
        // an immediate one would be recorded under an older text. The counter rises before use, so
        // the first id is "n1".
        if (!pendingWhat_.empty()) {
            active[id] = pendingWhat_.front();
            pendingWhat_.pop_front();
        } else {
            active[id] = lastWhat_;
        }
        return id;
    }
    void Cancel(const std::string& id)
    {
        cancelled.push_back(id);
        active.erase(id);
    }

    int counter_ = 0;
    std::string lastWhat_;
    std::deque<std::string> pendingWhat_;
};

// Every other collaborator of the abilities, recording one line per call.
class AbilityRecorder final : public IItemScreens,
                              public IItemRemoteSettings,
                              public ISessionSummary,
                              public IProducerCooldowns,
                              public IItemAnalytics,
                              public IItemTexts,
                              public IBoardFlights {
public:
    void OpenShopScreen(const ShopIntent& intent) override
    {
        // The fields follow in a fixed order, with "none" in place of an absent resource; tests
        // that compare whole lines depend on this order and spacing.
        lines.push_back("shop " + (intent.Resource ? std::string(ToString(*intent.Resource)) : std::string("none"))
            + " " + intent.ArgumentValue + " " + intent.SourceScreen + " " + intent.Button);
    }
    void ShowBuyEnergyPopup() override { lines.push_back("buy_energy_popup"); }
    void ShowTutorial(TutorialType kind) override { lines.push_back("tutorial " + std::string(ToString(kind))); }

    float ProducerResetTimeMultiplier() const override { return resetMultiplier; }
    std::optional<float> RewardedVideoPlacementProbability(std::string_view placement) const override
    {
        // The map is keyed by std::string and its default comparison cannot look up a string_view,
        // hence the conversion. An unlisted placement gives nullopt, which is distinct from a
        // listed probability of 0.
        auto it = placements.find(std::string(placement));
        if (it == placements.end())
            return std::nullopt;
        return it->second;
    }

    void SetEnergy(std::int32_t) override { }
    // Counted in produced instead of written to lines, so production does not add entries between
    // the lines a test compares.
    void AddProduceCount() override { ++produced; }
    void AddStoryOrderCompleted() override { }
    void AddRandomOrderCompleted() override { }
    void OnProducerCooldown() override { lines.push_back("producer_cooldown"); }

    void LogCollectable(const lumvale::Collectable& c, const AdditionalAnalyticsEventData& data,
        const std::string& balance, bool spend) override
    {
        // The optional flag has three outcomes, true, false and unset, so a flag that was not
        // filled in can be told from false. Only an earning gets a suffix; a spending ends with
        // the balance.
        lines.push_back("spend " + std::string(ToString(c.Type)) + " " + std::to_string(c.Amount) + " " + data.ItemType
            + " " + data.ItemId + " rv=" + (data.RewardedVideo ? (*data.RewardedVideo ? "true" : "false") : "unset")
            + " balance " + balance + (spend ? "" : " earn"));
    }
    void LogUserFunnel(const std::string& screen, const std::string& step, double,
        const std::map<std::string, std::string>& payload) override
    {
        // The time argument is left out of the line. The payload is a std::map, so its pairs come
        // in key order however the caller filled it.
        std::string text = "funnel " + screen + " " + step;
        for (const auto& [key, value] : payload)
            text += " " + key + "=" + value;
        lines.push_back(text);
    }
    void LogAdditionalUserFunnel(const std::string& screen, const std::string& type, const std::string& value,
        const std::map<std::string, std::string>& payload) override
    {
        std::string text = "game_event " + screen + " " + type + " " + value;
        for (const auto& [key, v] : payload)
            text += " " + key + "=" + v;
        lines.push_back(text);
    }
    void LogUnlockItem(const std::string& itemId, const std::string& method) override
    {
        lines.push_back("unlock_item " + itemId + " " + method);
    }
    // A constant, so that funnel times do not vary between runs.
    double FunnelTime() const override { return 7; }

    std::string GetItemName(const std::string& itemId) const override
    {
        auto it = names.find(itemId);
        // An item without a scripted name goes by its id.
        return it == names.end() ? itemId : it->second;
    }
    std::string Localize(const std::string& text) const override { return text; }

    Vector3 GetSlotPosition(Cell cell) const override
    {
        // A slot's position is its own cell, so cell 2,3 becomes 2,3,0 and can be recognised in a
        // recorded flight.
        return Vector3 { static_cast<float>(cell.x), static_cast<float>(cell.y), 0 };
    }
    bool FlyItem(const std::string& itemId, Vector3, Vector3, std::function<void()> arrived) override
    {
        lines.push_back("fly " + itemId);
        // The arrival callback is stored, not called. A test must run it from flights to see what
        // happens on landing, and can check the state in between.
        flights.push_back(std::move(arrived));
        return true;
    }
    void SpawnRewardFlights(const RewardContents& reward, Vector3 from) override
    {
        // Writes one line for each collectable, so a reward without collectables leaves no trace
        // here.
        for (const auto& c : reward.Collectables)
            lines.push_back("reward_flight " + std::string(ToString(c.Type)) + " " + std::to_string(c.Amount) + " from "
                + std::to_string(static_cast<int>(from.x)) + "," + std::to_string(static_cast<int>(from.y)));
    }

    std::vector<std::string> lines;
    float resetMultiplier = 2;
    std::map<std::string, float> placements;
    std::map<std::string, std::string> names;
    int produced = 0;
    std::vector<std::function<void()>> flights;
};

// The board service, a real player model and the item abilities, wired as the composition root
// wires them, on a manual clock. Draws of the shared generator and of the rewarded-video roll are
// scripted. A new player holds 100 energy, 50 coins and 10 gems.
class AbilityFixture : public ::testing::Test {
protected:
    // All members exist by the time this body runs. It installs the remote settings and save slot
    // first, then loads the registry and the player, and last completes the ability services and
    // registers the abilities with the factory.
    AbilityFixture()
    {
        orvani::SDK::SetRemoteConfig(remote);
        orvani::SDK::CloudSaveSlot().Set(progress);
        registry.Load();

        levels.xp = { { 1, 100 }, { 2, 150 } };
        player.Load();
        // Set after Load so that loading cannot replace the value; it equals the energy_capacity
        // in MakeRemote.
        player.Energy.SetValue(100);

        abilities.bubbleSettings = &bubbleSettings;
        abilities.screens = &recorder;
        abilities.notifications = &notifications;
        abilities.remoteSettings = &recorder;
        abilities.session = &recorder;
        abilities.producerCooldowns = &recorder;
        abilities.analytics = &recorder;
        // These three report to playerRecorder, so their calls do not appear in recorder.lines.
        abilities.liveOps = &playerRecorder;
        abilities.funnel = &playerRecorder;
        abilities.gameSave = &playerRecorder;
        abilities.texts = &recorder;
        abilities.flights = &recorder;
        abilities.tasks = &tasks;
        // Rolls have a queue of their own, so scripting a rewarded-video roll does not disturb the
        // order of the board's draws.
        abilities.nextRandom = [this] { return Draw(rolls, "rewarded-video roll"); };
        RegisterItemAbilities(factory);
    }
    // Called while boardLogic is being constructed, when the factory, player and inventory
    // declared after it do not exist yet. Their addresses may be stored at that point but not
    // used. The lambda reads draws only when it is called.
    BoardServices BoardCollaborators()
    {
        BoardServices board;
        board.itemFactory = &factory;
        board.itemRegistry = &registry;
        board.catalog = &catalog;
        board.playerModel = &player;
        board.inventory = &inventory;
        board.flights = &recorder;
        board.nextRandom = [this] { return Draw(draws, "board draw"); };
        return board;
    }
    // Clears the SDK's shared state so that it does not carry over to the next test. The body runs
    // before the members are destroyed, so they are still alive during the reset.
    ~AbilityFixture() override { orvani::SDK::Reset(); }

    static double Draw(std::deque<double>& queue, const char* what)
    {
        // An unscripted draw fails the test but returns 0.0, which lets the test run on and report
        // its other failures.
        if (queue.empty()) {
            ADD_FAILURE() << "a " << what << " nobody scripted";
            return 0.0;
        }
        const double draw = queue.front();
        queue.pop_front();
        return draw;
    }

    // The record is built on the address of the catalog's config, so it relies on the fixture's
    // catalog staying alive. extra adds abilities beyond those of the config.
    ItemData Record(const std::string& id, std::vector<std::string> extra = {}) const
    {
        ItemData data(&catalog.GetItemConfig(id));
        data.AddAbilities(extra);
        return data;
    }

    // Puts a new item straight into the cell, as a load does.
    std::shared_ptr<Item> Place(const std::string& id, Cell cell, std::vector<std::string> extra = {})
    {
        return PlaceRecord(Record(id, std::move(extra)), cell);
    }
    std::shared_ptr<Item> PlaceRecord(ItemData record, Cell cell)
    {
        auto item = factory.Create(std::move(record));
        // The item enters its cell before OnCreate, so anything OnCreate starts already finds it
        // on the board.
        boardLogic.GetBoard().Item(cell, item);
        item->OnCreate();
        return item;
    }

    std::string IdAt(Cell cell) const
    {
        const auto& item = boardLogic.GetBoard().Item(cell);
        // An empty cell reads as "-", which lets a test compare cells without checking for null.
        return item ? item->Id() : std::string("-");
    }

    // Every cell but the listed ones holds a flower_3.
    void FillExcept(const std::vector<Cell>& open)
    {
        // The bounds repeat the 7 by 9 size given to boardLogic and must change with it. Occupied
        // cells keep their items: an empty board with one open cell receives 62 flowers. flower_3
        // has no merge_into, so the filler is the end of its line.
        for (std::int32_t y = 0; y < 9; ++y)
            for (std::int32_t x = 0; x < 7; ++x)
                if (std::find(open.begin(), open.end(), Cell { x, y }) == open.end()
                    && boardLogic.GetBoard().IsEmpty(x, y))
                    Place("flower_3", { x, y });
    }

    std::int32_t CountOnBoard(const std::string& id) const
    {
        return static_cast<std::int32_t>(
            boardLogic.GetItemsByPredicate([&](const Item& item) { return item.Id() == id; }).size());
    }

    void Advance(double seconds)
    {
        // The clock moves first so that the frame sees the new time. Only one frame runs however
        // long the step, so work that needs several frames needs several calls.
        time.clock.Advance(seconds);
        time.loop.RunFrame();
    }

    testsupport::TempDir dataDir;
    // Must follow dataDir, whose path it uses, and precede the members that may read or write
    // files.
    engine::Paths::ScopedDataDir scopedDataDir { dataDir.Path() };
    boardtest::ClockAndLoop time;
    boardtest::MemoryCloudKeys cloud;
    // Static because it runs in a member's initializer, before the rest of the fixture exists. The
    // two bubble outcomes have equal weight, so a scripted draw decides between coins_1 and
    // apple_1.
    static std::shared_ptr<playertest::AppliedRemoteConfig> MakeRemote()
    {
        auto remote = std::make_shared<playertest::AppliedRemoteConfig>();
        remote->Apply({ { "energy_capacity", 100 }, { "energy_tick_interval", 120 }, { "init_coins_balance", 50 },
            { "init_gems_balance", 10 },
            { "world", nlohmann::json::parse(R"({"unbubbling_configuration":{"id":1,"bubbling_timeout":3600,
                "transforms_into":[{"id":"coins_1","probability":1},{"id":"apple_1","probability":1}]}})") } });
        return remote;
    }

    // Declared ahead of bubbleSettings, which is built from it.
    std::shared_ptr<playertest::AppliedRemoteConfig> remote = MakeRemote();
    std::shared_ptr<playertest::ProgressSummary> progress = std::make_shared<playertest::ProgressSummary>();
    ItemCatalog catalog = *ItemCatalog::Load(nlohmann::json::parse(AbilityCatalogJson));
    ItemRegistry registry { catalog, {} };
    playertest::StandInLevels levels;
    playertest::Recorder playerRecorder;
    AbilityRecorder recorder;
    RecordingNotifications notifications;
    BubbleSettings bubbleSettings { *remote };
    engine::TaskScope tasks;
    // Built before the player, factory and inventory that its services point to; moving it changes
    // what exists when its constructor runs.
    BoardLogic boardLogic { 7, 9, BoardCollaborators() };
    // The board refreshes the producers.
    PlayerModel player { playertest::RecordedServices(
        playerRecorder, catalog, registry, levels, resources, &boardLogic) };
    ResourceController resources { player };
    // Only the two references are set here; the constructor fills in the rest.
    ItemAbilityServices abilities { .playerModel = player, .boardLogic = boardLogic };
    // Holds the address of abilities, so the fields that the constructor sets later are visible to
    // the factory without rebuilding it.
    Item::Factory factory { ItemServices { &catalog, &registry, &boardLogic, nullptr, &time.loop, &abilities } };
    boardtest::StandInPlayer stockPlayer;
    Inventory inventory { stockPlayer, factory, nullptr };
    // Results for the board's generator, taken from the front; a test pushes them in the order it
    // expects them to be used.
    std::deque<double> draws;
    std::deque<double> rolls;
};

} // namespace abilitytest
