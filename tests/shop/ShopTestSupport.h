/*
 * Builds a shop in memory for tests: models and factories run on a manual clock, scripted answers
 * go in, and recorders note as text what comes out. ShopWorld owns the collaborators and lends
 * them to the shop by pointer, so a world has to outlive the shops it makes. A test scripts the
 * server, the stored catalog or the indices, calls LoadModels and then MakeShop, and moves time
 * with Seconds or SetLocalTime. It can then compare the recorded lines and call counts with what
 * it expects.
 */
#pragma once

#include "board/BoardLogic.h"
#include "board/Inventory.h"
#include "board/PlayerModelTestSupport.h"
#include "progression/OrderTestSupport.h"
#include "services/server/RewardsManager.h"
#include "shell/MergeSave.h"
#include "shop/Shop.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace shoptest {

using namespace lumvale;

// Answers of the platform services a fetch asks, each instant unless held.
class ScriptedCatalogServer final : public IShopCatalogServer {
public:
    // An empty optional is handed on as it stands, so a fresh server answers the init call, the
    // download and the live-ops call with nothing.
    std::optional<orvani::gameserver::InitCallResponse> init;
    std::optional<std::string> productsPath;
    std::optional<orvani::liveops::Catalog> liveOps;
    // Read only when the catalog call returns, so a Serve made while that call is held still
    // decides what it gets.
    orvani::GameServer::Response<CatalogResponse> answer;
    // While set, the catalog call waits for Release.
    std::shared_ptr<engine::TaskCompletionSource<>> hold;
    // Raised on entry, before the wait on hold, so a held call is already counted.
    int catalogCalls = 0;
    int downloads = 0;

    // Fills in the three parts of a successful answer together; a test of a failed call can set
    // the fields of answer itself.
    void Serve(CatalogResponse catalog)
    {
        answer.StatusCode = orvani::network::StatusCode::Completed;
        answer.HttpStatusCode = 200;
        answer.Data = std::move(catalog);
    }
    void Release()
    {
        // Needs hold to be set. It is moved out first so that, if the waiter resumes inside
        // TrySetResult and asks for the catalog again, the new call finds no hold and does not
        // wait.
        auto held = std::move(hold);
        held->TrySetResult();
    }

    engine::Task<std::optional<orvani::gameserver::InitCallResponse>> WaitForInitCall() override { co_return init; }
    engine::Task<std::optional<std::string>> DownloadFile(std::string) override
    {
        // The argument is ignored: whatever is asked for, the call is counted and productsPath
        // comes back.
        ++downloads;
        co_return productsPath;
    }
    engine::Task<std::optional<orvani::liveops::Catalog>> LoadLiveOpsCatalog() override { co_return liveOps; }
    engine::Task<orvani::GameServer::Response<CatalogResponse>> CatalogCall() override
    {
        ++catalogCalls;
        if (hold) {
            // The task is taken before suspending and lives in the coroutine, because Release
            // empties hold while this call is still waiting on it.
            auto wait = hold->GetTask();
            co_await std::move(wait);
        }
        co_return answer;
    }
};

class ScreensRecorder final : public IShopRewardScreens {
public:
    void PushShopRewardScreen(const RewardConfig& reward) override
    {
        // A reward of type "item" with id "wood_2" and quantity 1 becomes "item wood_2 x1";
        // without an id, 500 coins become "coins x500". A missing type leaves the front of the
        // line empty.
        shown.push_back(reward.Type.value_or("") + (reward.InternalId ? " " + *reward.InternalId : "") + " x"
            + std::to_string(reward.Quantity));
    }
    std::vector<std::string> shown;
};

class AnalyticsRecorder final : public IShopAnalytics {
public:
    void LogCollectable(const Collectable& c, const AdditionalAnalyticsEventData& data, const std::string& balance,
        bool spend, const std::string& source, const std::string& button) override
    {
        // The order is direction, type, amount, screen, balance, then source and button joined by
        // a slash. The balance arrives as a string and is noted unchanged, so its formatting is
        // part of what a test compares.
        lines.push_back(std::string(spend ? "spend " : "add ") + std::string(ToString(c.Type)) + " "
            + std::to_string(c.Amount) + " " + data.ScreenName + " balance " + balance + " from " + source + "/"
            + button);
    }
    void LogInventorySlotTransaction(const AdditionalAnalyticsEventData& data, std::int32_t balance) override
    {
        lines.push_back("slot " + data.ScreenName + " balance " + std::to_string(balance));
    }
    // The last two strings are dropped, so a test cannot tell from the line what was passed in
    // them.
    void LogBoardItemTransaction(const AdditionalAnalyticsEventData& data, std::int32_t amount,
        const std::string& itemId, const std::string&, const std::string&) override
    {
        lines.push_back("item " + data.ScreenName + " " + itemId + " x" + std::to_string(amount));
    }
    void LogUserAcquisition(const std::string& eventName) override { lines.push_back("ua " + eventName); }
    // One list for all four kinds of event, so the order between, say, a spend and the item it
    // paid for can be checked too.
    std::vector<std::string> lines;
};

// Indices given in advance; once they run out, 0.
class ScriptedIndices {
public:
    std::deque<int> next;
    std::vector<int> counts;
    int operator()(int count)
    {
        // The count is noted on each call, even when no index is left, so a test can see how many
        // candidates the shop was choosing from.
        counts.push_back(count);
        if (next.empty())
            return 0;
        // The index is used up even if it is too large. With 5 and 1 queued and two calls for a
        // count of 3, the first returns 0 because 5 is out of range, and the second returns 1.
        const auto index = next.front();
        next.pop_front();
        return index < count ? index : 0;
    }
};

// wood_4, tree_2, chest_1 and gift_bag_1 carry no shop_item_product, so they have no price of
// their own. wood_3 is the one item priced in Coins, tree_1 the one producer, and only wood_1 and
// tree_1 have a purchase limit. CatalogJson refers to chest_1 by id, so renaming it here means
// changing it there.
inline const char* ShopItemsJson = R"({
    "id": 1,
    "items": [
        { "id": "wood_1", "level": 1, "merge_into": "wood_2",
          "shop_item_product": { "purchase_price": { "currency": "Gems", "amount": 5 }, "purchase_limit": 2 } },
        { "id": "wood_2", "level": 2, "merge_into": "wood_3",
          "shop_item_product": { "purchase_price": { "currency": "Gems", "amount": 6 } } },
        { "id": "wood_3", "level": 3, "merge_into": "wood_4",
          "shop_item_product": { "purchase_price": { "currency": "Coins", "amount": 70 } } },
        { "id": "wood_4", "level": 4 },
        { "id": "stone_1", "level": 1, "merge_into": "stone_2",
          "shop_item_product": { "purchase_price": { "currency": "Gems", "amount": 5 } } },
        { "id": "stone_2", "level": 2, "merge_into": "stone_3",
          "shop_item_product": { "purchase_price": { "currency": "Gems", "amount": 6 } } },
        { "id": "stone_3", "level": 3,
          "shop_item_product": { "purchase_price": { "currency": "Gems", "amount": 7 } } },
        { "id": "flower_1", "level": 1, "merge_into": "flower_2",
          "shop_item_product": { "purchase_price": { "currency": "Gems", "amount": 5 } } },
        { "id": "flower_2", "level": 2,
          "shop_item_product": { "purchase_price": { "currency": "Gems", "amount": 6 } } },
        { "id": "tree_1", "level": 1, "merge_into": "tree_2",
          "active_producer": { "capacity": 8, "charge_cooldown": 300, "spawn_limit": 0,
              "produce_list": [ { "id": "wood_1", "probability": 1.0 } ], "energy_cost": 1 },
          "shop_item_product": { "purchase_price": { "currency": "Gems", "amount": 25 }, "purchase_limit": 2 } },
        { "id": "tree_2", "level": 2 },
        { "id": "chest_1", "level": 1, "lock": { "time_to_countdown": 300 } },
        { "id": "gift_bag_1", "level": 1 }
    ],
    "lines": [
        { "id": "wood", "item_id": "wood_1" },
        { "id": "stone", "item_id": "stone_1" },
        { "id": "flower", "item_id": "flower_1" },
        { "id": "tree", "item_id": "tree_1" },
        { "id": "chests", "item_id": "chest_1" },
        { "id": "gift_bags", "item_id": "gift_bag_1" }
    ]
})";

// Postcard "p1": s1 (2 × wood_2) and s3 (flower_1) are on offer; s2 (stone_2) waits for s1.
inline const char* PostcardJson = R"({"id": "p1", "position": 1, "unlock_level": 1, "story_orders": [
    {"id": "s1", "required_items": [{"id": "wood_2", "quantity": 2}]},
    {"id": "s2", "prerequisite_orders": ["s1"], "required_items": [{"id": "stone_2", "quantity": 1}]},
    {"id": "s3", "required_items": [{"id": "flower_1", "quantity": 1}]}]})";

// Base 10 gems, multiplier 1.5; piggy bank every 6 h, energy chest every 12 h; items every 4 h.
inline const char* CatalogJson = R"({
    "coins_catalog": [
        { "product_id": 12, "position": 2, "price": { "currency": "gems", "value": 120 },
          "reward": { "reward_type": "coins", "quantity": 5000 }, "purchase_limit": 2 },
        { "product_id": 11, "position": 1, "price": { "currency": "gems", "value": 10 },
          "reward": { "reward_type": "coins", "quantity": 500 } }
    ],
    "gems_catalog": [
        { "product_id": 21, "position": 1, "price": { "currency": "coins", "value": 100 },
          "reward": { "reward_type": "gems", "quantity": 60 } }
    ],
    "piggy_bank": { "product_id": 31, "price": { "currency": "gems", "value": 30 },
        "reward": { "reward_type": "piggy_bank", "internal_id": "chest_1", "quantity": 1 }, "refresh_time": 6 },
    "energy_chest": { "product_id": 32, "price": { "currency": "gems", "value": 20 },
        "reward": { "reward_type": "energy_chest", "internal_id": "chest_1", "quantity": 1 }, "refresh_time": 12 },
    "energy": { "product_id": 33, "price": { "currency": "gems", "value": 10 }, "cost_multiplier": 1.5,
        "reward": { "reward_type": "energy", "quantity": 100 } },
    "bundle_catalog": [
        { "product_id": 41, "price": { "currency": "gems", "value": 50 }, "priority": 5, "duration": 86400,
          "reward": { "reward_type": "bundle", "quantity": 1, "content": [
              { "reward_type": "coins", "quantity": 1500 },
              { "reward_type": "item", "internal_id": "chest_1", "quantity": 1 },
              { "reward_type": "inventory_slot", "quantity": 1 } ] },
          "rules": [ { "type": "cohort_day", "from": "0", "to": "1000" } ] },
        { "product_id": 42, "price": { "currency": "free", "value": 0 }, "default": true, "duration": 3600,
          "reward": { "reward_type": "bundle", "quantity": 1, "content": [
              { "reward_type": "gems", "quantity": 5 } ] } }
    ],
    "items_randomization_timer": 14400,
    "bundle_catalog_reset_time_after_purchase": 36000
})";

// Malformed text makes parse throw, so a mistake in a test's JSON ends that test here rather than
// as an odd catalog later.
inline CatalogResponse Catalog(const char* json = CatalogJson)
{
    return nlohmann::json::parse(json).get<CatalogResponse>();
}

// The collaborators a shop needs, over a player model, an album and an inventory on a manual clock
// two hours ahead of UTC, with cloud keys in memory (or in the cloud-save folder when a test
// installs a store of its own).
class ShopWorld {
public:
    // Local midnight, 1 January 2026.
    static engine::DateTime LocalStart() { return engine::DateTime::FromParts(2026, 1, 1); }

    ShopWorld()
    {
        // The offset and the UTC time belong together: local midnight on 1 January 2026 is 22:00
        // UTC on 31 December 2025. The two dates differ at the start, so code that mixes up local
        // and UTC days shows it.
        clock.SetLocalOffset(std::chrono::hours(2));
        clock.SetUtcNow(LocalStart() - engine::TimeSpan::FromSeconds(7200));
        remote->Apply({ { "energy_capacity", 100 }, { "energy_tick_interval", 120 }, { "init_coins_balance", 1000 },
            { "init_gems_balance", 500 },
            { "shop_config",
                { { "item_products_neednow_count", 2 }, { "item_products_needlater_count", 2 },
                    { "item_products_producer_count", 1 }, { "default_tab", 0 } } },
            { "shop_config_from_liveops", false },
            { "ad_remote_config",
                { { "rewarded_video_placements", { { { "type", "energy" }, { "rewarded_units", 20 } } } } } } });
        // The config is filled before it is installed, so nothing reads it empty through the SDK.
        // This slot and the cloud-save one are static, so two worlds alive at once would share
        // them.
        orvani::SDK::SetRemoteConfig(remote);
        orvani::SDK::CloudSaveSlot().Set(progress);
        levels.xp = { { 1, 100 }, { 2, 150 } };
        registry.Load();
        // Two postcards have previews and count as built in, but a full configuration is added for
        // p1 alone.
        configs.previews.push_back(Preview("p1", 1));
        configs.previews.push_back(Preview("p2", 2));
        configs.Add(PostcardJson);
        downloader.builtIn = { "p1", "p2" };
    }
    // Runs before the members are destroyed, so their destructors already find the SDK reset.
    ~ShopWorld() { orvani::SDK::Reset(); }

    static PostcardPreviewConfig Preview(std::string id, int position)
    {
        PostcardPreviewConfig entry;
        entry.Id = std::move(id);
        entry.Position = position;
        entry.UnlockLevel = 1;
        return entry;
    }

    void StoreCatalog(const CatalogResponse& catalog)
    {
        // Saved under the key ShopCatalog itself defines, as if an earlier session had left it
        // there. It has to be written before the shop reads that key.
        MergeSave::LocalSave(ShopCatalog::GameServerCatalogKey, catalog);
    }

    // Loads the player and the album once; a second call is a restart of the shop only.
    void LoadModels()
    {
        // The album works on this player model, so the player's state is loaded first.
        player.Load();
        album.Load();
    }

    // Each call gives a new shop over the same models, clock and recorders, which is how a test
    // restarts the shop while its surroundings keep their state.
    std::unique_ptr<Shop> MakeShop()
    {
        auto shop = std::make_unique<Shop>();
        Shop::Services services;
        services.playerModel = &player;
        services.inventory = &inventory;
        services.itemRegistry = &registry;
        services.itemCatalog = &catalog;
        services.resourceController = &resources;
        services.postcardAlbum = &album;
        services.postcardConfigs = &configs;
        services.rewardFactory = &rewardFactory;
        services.gameSave = &recorder;
        services.catalogServer = &server;
        services.rewardsManager = &rewards;
        // Chosen once, here: setting rewardScreens after this call does not affect a shop already
        // made.
        services.rewardScreens = rewardScreens ? rewardScreens : &screens;
        services.analytics = &analytics;
        services.clock = &clock;
        // Goes through this instead of handing over a copy of indices, so the test can queue more
        // indices later and read the counts the shop asked with.
        services.randomIndex = [this](int count) { return indices(count); };
        shop->Initialize(services);
        // The call without arguments has only the services handed over just before to work with,
        // so the two cannot be swapped.
        shop->Initialize();
        return shop;
    }

    // Frames of one second each, so every frame runs the shop's check.
    void Seconds(Shop& shop, int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            // The frame comes before Tick, so the shop's check sees the time already moved on.
            // Seconds(shop, 3) gives three frames and three ticks, while 0 gives none.
            loop.RunFrames(1, 1.0);
            shop.Tick();
        }
    }
    // Takes off the same 7200 seconds the constructor sets as offset: midnight on 2 January
    // becomes 22:00 UTC on 1 January. This is a bare jump with no frame or tick, so the shop must
    // be run afterwards to notice it.
    void SetLocalTime(engine::DateTime local) { clock.SetUtcNow(local - engine::TimeSpan::FromSeconds(7200)); }
    engine::DateTime LocalNow() const { return clock.LocalNow(); }

    // Members are built in the order they stand and destroyed in reverse. The clock precedes the
    // loop that drives it, and the loop is made current before the models, so it stays current
    // until they are gone.
    engine::ManualClock clock;
    engine::FrameLoop loop { clock };
    engine::FrameLoop::ScopedCurrent current { loop };
    std::shared_ptr<playertest::AppliedRemoteConfig> remote = std::make_shared<playertest::AppliedRemoteConfig>();
    std::shared_ptr<playertest::ProgressSummary> progress = std::make_shared<playertest::ProgressSummary>();
    // The loaded result is dereferenced straight away, so ShopItemsJson has to be a catalog that
    // loads.
    ItemCatalog catalog = *ItemCatalog::Load(nlohmann::json::parse(ShopItemsJson));
    ItemRegistry registry { catalog, {} };
    playertest::StandInLevels levels;
    // The player, the album and the shop all report to this one recorder, so its contents mix
    // calls from the three.
    playertest::Recorder recorder;
    // resources is built only after player and takes player in turn. Whatever receives it here may
    // keep a reference but must not use it during construction.
    PlayerModel player { playertest::RecordedServices(recorder, catalog, registry, levels, resources) };
    ResourceController resources { player };
    ordertest::NoTargets targets;
    ordertest::NoBursts bursts;
    Reward::Factory rewardFactory { targets, bursts, player };
    ordertest::QuestRecorder quests;
    Order::Factory orderFactory { rewardFactory, quests };
    ordertest::StandInExperts experts;
    ordertest::StandInConfigs configs;
    ordertest::StandInDownloader downloader;
    ordertest::LiveOpsRecorder liveOps;
    ordertest::BundleRecorder bundles;
    Postcard::Factory postcardFactory { { &orderFactory, &player, &experts, &downloader, &configs } };
    ordertest::CompletionStandIns completion;
    PostcardAlbum album { { .postcardFactory = postcardFactory,
                              .orderFactory = orderFactory,
                              .playerModel = player,
                              .itemRegistry = registry,
                              .configs = configs,
                              .downloader = downloader,
                              .bundles = bundles,
                              .liveOps = liveOps,
                              .analytics = quests,
                              .gameSave = recorder },
        completion.CompletionServices(boardLogic, recorder, rewardFactory, levels) };
    // Already handed to the album's completion services above, before it is constructed, so the
    // album's constructor must not call into it.
    BoardLogic boardLogic { 7, 9 };
    Item::Factory itemFactory { ItemServices { &catalog, &registry, &boardLogic, nullptr, &loop } };
    Inventory inventory { player, itemFactory };
    orvani::RewardsManager rewards;
    ScriptedCatalogServer server;
    ScreensRecorder screens;
    // Replaces the recorder when set.
    IShopRewardScreens* rewardScreens = nullptr;
    AnalyticsRecorder analytics;
    ScriptedIndices indices;
};

} // namespace shoptest
