/*
 * Checks the shop's rules without any screens: prices, refresh times, item picks, limited packs,
 * bundles, catalog fetches and the recovery of unfinished grants. Each test works on a ShopWorld
 * with a manual clock, a scripted server and an in-memory cloud store whose writes are counted.
 * Most build a shop from the stored catalog, move the time with At or Seconds so that the shop's
 * check runs, and then compare balances, the saved record and the number of writes. Restarts are
 * played by dropping the shop and loading another over the same world and store.
 */
#include "CommaDecimalLocale.h"
#include "ShopTestSupport.h"
#include "shop/ShopTime.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <fstream>
#include <random>
#include <set>
#include <stdexcept>

namespace shoptest {
namespace {

using engine::DateTime;

class ShopTest : public ::testing::Test {
protected:
    // A player whose models are loaded, with the test catalog stored as the last one received.
    void SetUp() override
    {
        world.StoreCatalog(Catalog());
        world.LoadModels();
    }
    // Loading is finished on return, but no check has run. For a new player the coins, gems and
    // bundle products are there already, while the energy, piggy bank and energy chest products
    // wait for the first Seconds or At.
    std::unique_ptr<Shop> LoadedShop(ShopCatalog::Source source = ShopCatalog::Source::GameServer)
    {
        auto shop = world.MakeShop();
        shop->Load(source);
        return shop;
    }
    // Runs frames until the local time is t, with the shop's check at the last one.
    void At(Shop& shop, DateTime local)
    {
        // At(shop, Day(2)) sets 23:59:59 on 1 January and runs one second, so the check falls
        // exactly on midnight. The clock jumps, so the hours skipped get no checks of their own,
        // and the time may also go backwards, as some tables below need.
        world.SetLocalTime(local.AddSeconds(-1));
        world.Seconds(shop, 1);
    }
    // The month is always January 2026, so Day(3, 20) is 20:00 on the 3rd and Day(4) is the
    // midnight that follows.
    static DateTime Day(int day, int hour = 0, int minute = 0)
    {
        return DateTime::FromParts(2026, 1, day, hour, minute);
    }
    // Reads the store directly rather than through the shop, so it shows what was really saved.
    nlohmann::json& Stored(const char* key) { return cloud.keys[key]; }

    // The order matters: scopedDataDir takes its path from dataDir, and the store and log are
    // built before the world and outlive it.
    testsupport::TempDir dataDir;
    engine::Paths::ScopedDataDir scopedDataDir { dataDir.Path() };
    boardtest::MemoryCloudKeys cloud;
    testsupport::LogCapture log;
    ShopWorld world;
};

TEST_F(ShopTest, ANewPlayerGetsASavedRecordAndTheFirstCheckBuildsTheSingleProducts)
{
    auto shop = LoadedShop();
    ASSERT_TRUE(shop->IsLoaded());
    EXPECT_EQ(cloud.writes["shop"], 2) << "the new record, then the bundle chosen";
    EXPECT_TRUE(Stored("shop")["item_products"].is_array());
    EXPECT_FALSE(shop->EnergyProduct());
    // The file holds the members in the record's own order, not sorted; the purchase mends go last.
    const auto written = nlohmann::ordered_json::parse(cloud.texts["shop"]);
    std::vector<std::string> order;
    for (const auto& [member, value] : written.items())
        order.push_back(member);
    EXPECT_EQ(order,
        (std::vector<std::string> { "item_products", "item_products_refreshed_time", "energy_products",
            "energy_purchase_time", "number_of_energy_purchases_today", "piggy_bank_products",
            "piggy_bank_refreshed_time", "energy_chest_products", "energy_chest_refreshed_time", "bundle_product_data",
            "bundle_refreshed_time", "bundle_index", "prev_liveops_config_ref", "purchased_bundle_ids",
            "purchased_bundle_count", "purchased_bundle_total_spent", "purchased_gems_total_spent",
            "purchased_gems_total_count", "purchased_gems_last_price", "purchased_coins_gems_total_spent",
            "purchased_coins_gems_total_count", "purchased_coins_gems_last_price", "pack_purchases",
            "pending_grants" }));

    world.Seconds(*shop, 1);
    ASSERT_TRUE(shop->EnergyProduct());
    EXPECT_TRUE(shop->EnergyProduct()->Price().IsFree());
    ASSERT_TRUE(shop->PiggyBankProduct());
    ASSERT_TRUE(shop->EnergyChestProduct());
    EXPECT_TRUE(shop->ItemProducts()->empty()) << "the shop feature is locked";

    // The item offers need both discovered items and the unlocked feature. Once both hold, the
    // next check fills the empty list after one second instead of waiting for the items' refresh
    // time.
    world.registry.DiscoverItems(ItemRegistry::DiscoveryLevel::Unlocked, { "wood_3", "stone_3", "flower_2" });
    world.player.UnlockGatedFeature(std::string(GatedFeature::Shop));
    world.Seconds(*shop, 1);
    // Two need-later picks (wood, flower), then the one wood item left for need-now; no producer
    // is discovered yet.
    EXPECT_EQ(shop->ItemProducts()->size(), 3u);
}

TEST_F(ShopTest, EnergyPriceGrowsWithPaidPurchasesAndFallsBackAfterMidnight)
{
    auto shop = LoadedShop();
    world.Seconds(*shop, 1);
    // Each row buys the energy on offer and then gives the price of the next one. The first is
    // free and is not counted; the second costs 10 and raises the price to 15; the third costs 15
    // and raises it to 22, as 15 x 1.5 = 22.5 loses its fraction. The gems paid are therefore 0 +
    // 10 + 15.
    const struct {
        const char* step;
        int expectedPrice; // 0: free
        int countAfter;
    } steps[] = {
        { "first purchase ever, free", 10, 0 },
        { "paid at base", 15, 1 },
        { "paid at base x 1.5", 22, 2 },
    };
    for (const auto& step : steps) {
        EXPECT_EQ(shop->PurchaseProduct(*shop->EnergyProduct()), PurchaseResult::Success) << step.step;
        EXPECT_EQ(shop->EnergyProduct()->Price(), ShopPriceConfig("gems", static_cast<float>(step.expectedPrice)))
            << step.step;
        EXPECT_EQ(shop->Data().NumberOfEnergyPurchasesToday, step.countAfter) << step.step;
    }
    EXPECT_EQ(world.player.Gems.Value(), 500 - 10 - 15);

    // One minute before midnight the raised price still holds; on the stroke of midnight the check
    // sets both price and count back. The free first purchase does not return: the price falls to
    // the base of 10.
    At(*shop, Day(1, 23, 59));
    EXPECT_EQ(shop->EnergyProduct()->Price().Value, 22);
    At(*shop, Day(2, 0, 0));
    EXPECT_EQ(shop->EnergyProduct()->Price(), ShopPriceConfig("gems", 10));
    EXPECT_EQ(shop->Data().NumberOfEnergyPurchasesToday, 0);

    // The rewarded video's energy is free and raises no count; the price stays the base.
    auto video = shop->GetRewardedVideoEnergyProduct();
    EXPECT_EQ(video.Config.Reward.Quantity, 20);
    const auto energy = world.player.Energy.Value();
    EXPECT_EQ(shop->PurchaseProduct(video), PurchaseResult::Success);
    EXPECT_EQ(world.player.Energy.Value(), energy + 20);
    EXPECT_EQ(shop->Data().NumberOfEnergyPurchasesToday, 0);
    EXPECT_EQ(shop->EnergyProduct()->Price().Value, 10);
}

TEST_F(ShopTest, RefreshTimesTakeTheEarlierOfTheirTimerAndLocalMidnight)
{
    auto shop = LoadedShop();
    // The rows show timers of 6 hours for the piggy bank, 12 for the energy chest and 4 for the
    // items. A piggy bank refreshed at 08:00 is due at 14:00, but one refreshed at 20:00 would be
    // due at 02:00, so midnight comes first. Energy has no shorter timer here and waits for
    // midnight.
    const struct {
        const char* product;
        DateTime refreshedAt;
        DateTime expected;
    } cases[] = {
        { "piggy bank", Day(3, 20), Day(4, 0) },
        { "piggy bank", Day(3, 8), Day(3, 14) },
        { "energy chest", Day(3, 8), Day(3, 20) },
        { "energy chest", Day(3, 13), Day(4, 0) },
        { "items", Day(3, 8), Day(3, 12) },
        { "items", Day(3, 22), Day(4, 0) },
        { "energy", Day(3, 15), Day(4, 0) },
    };
    for (const auto& c : cases) {
        At(*shop, c.refreshedAt);
        const std::string product = c.product;
        DateTime next;
        if (product == "piggy bank") {
            shop->RefreshPiggyBankProduct();
            next = shop->PiggyBankNextRefreshTime();
        } else if (product == "energy chest") {
            shop->RefreshEnergyChestProduct();
            next = shop->EnergyChestNextRefreshTime();
        } else if (product == "items") {
            shop->RefreshItemProducts();
            next = shop->ItemProductsNextRefreshTime();
        } else {
            // Energy's time runs from a purchase, so this case buys where the others refresh.
            EXPECT_EQ(shop->PurchaseProduct(*shop->EnergyProduct()), PurchaseResult::Success);
            next = shop->EnergyNextRefreshTime();
        }
        EXPECT_EQ(next, c.expected) << c.product << " at " << ShopTime::Format(c.refreshedAt);
    }
}

TEST_F(ShopTest, ItemProductsNeverOfferWhatACurrentOrderAsks)
{
    world.registry.DiscoverItems(ItemRegistry::DiscoveryLevel::Unlocked, { "wood_3", "stone_3", "flower_2", "tree_1" });
    auto shop = LoadedShop();
    // The fixed seed gives the same choices on every run, so a round that fails can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        // Queues eight choices from 0 to 3 for the world's index source, which varies the picks
        // from round to round.
        for (int i = 0; i < 8; ++i)
            world.indices.next.push_back(static_cast<int>(random() % 4));
        shop->RefreshItemProducts();
        const auto& products = *shop->ItemProducts();
        ASSERT_GE(products.size(), 2u) << "round " << round;
        // Leaves out the last product, the producer, which is checked on its own below. Writing i
        // + 1 < size avoids the unsigned wrap that size - 1 would have on an empty list.
        for (std::size_t i = 0; i + 1 < products.size(); ++i) {
            const auto& id = *products[i].Config.Reward.InternalId;
            EXPECT_NE(id, "wood_2") << "round " << round;
            EXPECT_NE(id, "flower_1") << "round " << round;
        }
        EXPECT_EQ(*products.back().Config.Reward.InternalId, "tree_1") << "the producer comes last";
        // An item offer costs what the item's own config says, not a price kept by the shop.
        EXPECT_EQ(products.front().Price(),
            ShopPriceConfig(
                *world.catalog.GetItemConfig(*products.front().Config.Reward.InternalId).ShopProduct->PurchasePrice));
    }
}

TEST_F(ShopTest, NeedLaterPicksCycleOverTheirPoolsAndDropEmptiedOnes)
{
    world.registry.DiscoverItems(ItemRegistry::DiscoveryLevel::Unlocked, { "wood_3", "stone_3", "flower_2" });
    // Turns off the other two kinds of pick and asks for 7 where the pools hold 6. The first pass
    // takes wood_1, flower_2 and stone_1, which empties flower; the second takes wood_3, which
    // empties wood, and stone_2; the third takes stone_3. Nothing is left for the seventh, so a
    // single error is logged and the six are still offered.
    world.remote->Apply({ { "shop_config",
        { { "item_products_neednow_count", 0 }, { "item_products_needlater_count", 7 },
            { "item_products_producer_count", 0 } } } });
    auto shop = LoadedShop();
    shop->RefreshItemProducts();
    std::vector<std::string> ids;
    for (const auto& product : *shop->ItemProducts())
        ids.push_back(*product.Config.Reward.InternalId);
    // Lines by need: wood (wood_1, wood_3), flower (flower_2), stone (stone_1..3); the first item each time.
    EXPECT_EQ(ids, (std::vector<std::string> { "wood_1", "flower_2", "stone_1", "wood_3", "stone_2", "stone_3" }));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Not enough 'need later' products"), 1);

    // With the config gone, a refresh logs an error and empties the list instead of keeping the
    // six old offers. The log is cleared first so that the count covers this refresh alone.
    world.remote->Apply({ { "shop_config", nullptr } });
    log.Clear();
    shop->RefreshItemProducts();
    EXPECT_TRUE(shop->ItemProducts()->empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "shop_config"), 1);
}

TEST_F(ShopTest, PacksAreSortedAndALimitedPackStaysUsedAcrossFetchAndRestart)
{
    world.server.init.emplace();
    world.server.init->configs.emplace();
    world.server.Serve(Catalog());
    auto shop = LoadedShop();
    const auto& coins = *shop->CoinsProducts();
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_EQ(coins[0].ProductId(), 11);
    EXPECT_EQ(coins[1].ProductId(), 12);

    // Pack 12 costs 120 gems, so two purchases leave 260 of the 500. The third could be paid for,
    // which shows that it is refused because the pack is used up.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(shop->PurchaseProduct((*shop->CoinsProducts())[1]), PurchaseResult::Success);
    const auto writes = cloud.writes["shop"];
    EXPECT_EQ(shop->PurchaseProduct((*shop->CoinsProducts())[1]), PurchaseResult::NotEnoughItems);
    EXPECT_EQ(cloud.writes["shop"], writes) << "a refused purchase writes nothing";

    // The server sends the same catalog, in which the pack is unused; the purchases in the shop's
    // record have to be applied to it again, or the fetch would refill the pack.
    auto fetched = shop->FetchRemoteCatalog();
    ASSERT_TRUE(fetched.IsCompleted());
    EXPECT_TRUE(fetched.Result());
    EXPECT_EQ((*shop->CoinsProducts())[1].PurchaseLeft, 0);

    // The first shop is gone before the second loads, so the used count can only come from what
    // was saved. The player stays the same, hence the coins of exactly two purchases at the end.
    shop.reset();
    auto restarted = LoadedShop();
    EXPECT_EQ((*restarted->CoinsProducts())[1].PurchaseLeft, 0);
    EXPECT_EQ(restarted->PurchaseProduct((*restarted->CoinsProducts())[1]), PurchaseResult::NotEnoughItems);
    EXPECT_EQ(world.player.Coins.Value(), 1000 + 2 * 5000);
}

TEST_F(ShopTest, BuyingCoinsForGemsCountsTheCoinsStatisticsAndGemsReachTheirMilestones)
{
    auto shop = LoadedShop();
    EXPECT_EQ(shop->PurchaseProduct((*shop->CoinsProducts())[1]), PurchaseResult::Success);
    // TotalCount adds up the coins received, not the number of purchases: one pack gives 5000. The
    // statistics for gems stay untouched, as gems were the price here and not the goods.
    EXPECT_EQ(shop->Data().PurchasedCoinsGemsTotalCount, 5000);
    EXPECT_EQ(shop->Data().PurchasedCoinsGemsTotalSpent, 120);
    EXPECT_EQ(shop->Data().PurchasedCoinsGemsLastPrice, 120);
    EXPECT_EQ(shop->Data().PurchasedGemsTotalCount, 0);

    // Starting at 40, each purchase adds 60 gems, giving 100, 160 and 220. The first passes the
    // milestones 50 and 100 together, the second passes none and the third passes 200. The flag
    // ends at 7, three set bits for the three milestones, and 180 counts just the gems bought
    // here.
    world.player.SetGemsPurchased(40);
    auto& gems = (*shop->GemsProducts())[0];
    const struct {
        std::vector<std::string> events;
    } steps[] = { { { "ua gem_purchase_50", "ua gem_purchase_100" } }, { {} }, { { "ua gem_purchase_200" } } };
    for (const auto& step : steps) {
        world.analytics.lines.clear();
        EXPECT_EQ(shop->PurchaseProduct(gems), PurchaseResult::Success);
        EXPECT_EQ(world.analytics.lines, step.events);
    }
    EXPECT_EQ(world.player.GemsPurchased(), 220);
    EXPECT_EQ(world.player.GemsPurchasedFlag(), 7);
    EXPECT_EQ(shop->Data().PurchasedGemsTotalCount, 180);
}

// A refused price still saves the shop's record and asks for an upload, as a purchase does; a reward
// naming an unknown item is refused before anything is touched.
TEST_F(ShopTest, ARefusedPurchaseSpendsAndGrantsNothing)
{
    auto shop = LoadedShop();
    std::vector<PurchaseResult> events;
    auto subscription = shop->PurchaseCompleted.Subscribe(
        [&](const BaseShopProduct&, PurchaseResult result) { events.push_back(result); });
    const auto shopWrites = cloud.writes["shop"];
    const auto playerWrites = cloud.writes["player_data"];

    // A copy, so the catalog's own product keeps its price. 501 is one more than the player's 500
    // gems.
    auto expensive = (*shop->CoinsProducts())[1];
    expensive.ProductPrice = ShopPriceConfig("gems", 501);
    const auto uploads = world.recorder.uploads;
    EXPECT_EQ(shop->PurchaseProduct(expensive), PurchaseResult::NotEnoughResources);
    EXPECT_EQ(cloud.writes["shop"], shopWrites + 1);
    EXPECT_EQ(world.recorder.uploads, uploads + 1);

    ShopProductConfig unknown;
    unknown.Price = ShopPriceConfig("gems", 1);
    // The coins come before the unknown item, so granting entry by entry would hand out 5 coins
    // before failing. The balance of 1000 at the end shows that the whole reward is checked first.
    unknown.Reward = nlohmann::json::parse(R"({"reward_type": "bundle", "content": [
        {"reward_type": "coins", "quantity": 5}, {"reward_type": "item", "internal_id": "ghost_1", "quantity": 1}]})")
                         .get<RewardConfig>();
    auto ghost = ShopProduct::CreateProduct(unknown);
    EXPECT_EQ(shop->PurchaseProduct(ghost), PurchaseResult::Failed);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "ghost_1"), 1);

    // Uses a valid reward with a currency the shop cannot charge, so the price alone makes it
    // fail. Unlike the unknown item, this refusal does write the shop's record.
    auto dollars = ShopProduct::CreateProduct((*shop->CoinsProducts())[0].Config, ShopPriceConfig("dollars", 1));
    EXPECT_EQ(shop->PurchaseProduct(dollars), PurchaseResult::Failed);

    // Listeners hear about refused purchases too, once for each and in order.
    EXPECT_EQ(
        events, (std::vector { PurchaseResult::NotEnoughResources, PurchaseResult::Failed, PurchaseResult::Failed }));
    EXPECT_EQ(world.player.Gems.Value(), 500);
    EXPECT_EQ(world.player.Coins.Value(), 1000);
    EXPECT_EQ(cloud.writes["shop"], shopWrites + 2) << "the refused prices, not the unknown item";
    EXPECT_EQ(cloud.writes["player_data"], playerWrites);
    EXPECT_TRUE(world.screens.shown.empty());
}

TEST_F(ShopTest, ABundleGrantsEveryEntryOnceAndIsSoldOutAfterwards)
{
    auto shop = LoadedShop();
    auto bundle = shop->BundleProduct();
    ASSERT_TRUE(bundle);
    ASSERT_EQ(bundle->ProductId(), 41);
    int completed = 0;
    auto subscription = shop->PurchaseCompleted.Subscribe([&](const BaseShopProduct&, PurchaseResult) { ++completed; });
    const auto playerWrites = cloud.writes["player_data"];

    // The price of 50 gems and all three rewards reach the player in one write, so a saved player
    // never has paid without receiving, or the reverse. The screens list each entry in turn and
    // the bundle as a whole last. PendingGrants is empty again because the grant is complete.
    EXPECT_EQ(shop->PurchaseBundle(*bundle), PurchaseResult::Success);
    EXPECT_EQ(world.player.Gems.Value(), 450);
    EXPECT_EQ(world.player.Coins.Value(), 2500);
    EXPECT_EQ(world.player.AdditionalSlots(), 1);
    EXPECT_EQ(world.player.ItemStock(), (std::vector<std::pair<std::string, std::int32_t>> { { "chest_1", 1 } }));
    EXPECT_EQ(cloud.writes["player_data"], playerWrites + 1) << "price and rewards in one write";
    EXPECT_EQ(world.screens.shown,
        (std::vector<std::string> { "coins x1500", "item chest_1 x1", "inventory_slot x1", "bundle x1" }));
    EXPECT_EQ(*shop->Data().PurchasedBundleIds, std::vector<std::int32_t> { 41 });
    EXPECT_TRUE(shop->Data().PendingGrants.empty());

    // The purchased id blocks a second sale, and a product built separately with the same id 41
    // does not get round it. All three calls raise PurchaseCompleted, though just one succeeds.
    EXPECT_EQ(shop->PurchaseBundle(*bundle), PurchaseResult::NotEnoughItems);
    ShopBundleProduct copy(ShopBundleProductData { 41, false, 0 }, bundle->Config);
    EXPECT_EQ(shop->PurchaseBundle(copy), PurchaseResult::NotEnoughItems) << "not the offer";
    EXPECT_EQ(world.player.Gems.Value(), 450);
    EXPECT_EQ(completed, 3);
}

TEST_F(ShopTest, ABundleEndsAfterItsDurationOrAtTheResetPointAfterItsPurchase)
{
    CommaDecimalLocale comma;
    // The reset is in seconds after local midnight: 0 is midnight and 36000 is 10:00. An unbought
    // bundle lasts its 24 hours. After a purchase it ends at the next reset point: bought at 12:00
    // it waits for 10:00 the next day, but bought at 09:00 it ends one hour later.
    const struct {
        int reset;
        DateTime chosen;
        std::optional<DateTime> bought;
        DateTime end;
    } cases[] = {
        { 0, Day(2, 10), std::nullopt, Day(3, 10) },
        { 0, Day(2, 10), Day(2, 12), Day(3, 0) },
        { 36000, Day(2, 10), Day(2, 12), Day(3, 10) },
        { 36000, Day(2, 8), Day(2, 9), Day(2, 10) },
    };
    for (const auto& c : cases) {
        auto catalog = Catalog();
        catalog.BundleCatalogResetTimeAfterPurchase = c.reset;
        world.StoreCatalog(catalog);
        // Without this the record would still hold the purchase from an earlier row, and the
        // bundle would be sold out.
        cloud.keys.erase("shop");
        world.SetLocalTime(c.chosen);
        auto shop = LoadedShop();
        At(*shop, c.chosen);
        // Chooses the bundle again at exactly the row's time, so that the end can be worked out
        // from it.
        shop->RefreshBundleProduct(true);
        if (c.bought) {
            At(*shop, *c.bought);
            ASSERT_EQ(shop->PurchaseBundle(*shop->BundleProduct()), PurchaseResult::Success);
        }
        EXPECT_EQ(shop->BundleNextRefreshTime(), c.end) << c.reset << " " << ShopTime::Format(c.chosen);
        // The end itself still belongs to the old bundle. The check one second later replaces it,
        // and the new refresh time is the time of that check, not the end that was due.
        At(*shop, c.end);
        EXPECT_EQ(shop->Data().BundleRefreshedTime, ShopTime::Format(c.chosen)) << "not yet at the end";
        world.Seconds(*shop, 1);
        EXPECT_EQ(shop->Data().BundleRefreshedTime, ShopTime::Format(c.end.AddSeconds(1)));
    }
}

TEST_F(ShopTest, TheLiveOpsRotationOffersBundlesInTurnAndStartsOverOnANewConfigRef)
{
    world.remote->Apply({ { "shop_config_from_liveops", true } });
    CatalogResponse liveOps;
    liveOps.BundleCatalog.emplace();
    // Four free bundles lasting an hour each. Being free, they can only be refused for having been
    // bought before.
    for (int id = 1; id <= 4; ++id) {
        ShopProductConfig bundle;
        bundle.ProductId = id;
        bundle.Price = ShopPriceConfig::Free();
        bundle.Duration = 3600;
        bundle.Reward = nlohmann::json::parse(R"({"reward_type": "bundle", "content": [
            {"reward_type": "coins", "quantity": 1}]})")
                            .get<RewardConfig>();
        liveOps.BundleCatalog->push_back(bundle);
    }
    MergeSave::LocalSave(ShopCatalog::LiveOpsCatalogKey, liveOps);
    ShopData record;
    // The index counts from 0 and names the next bundle to offer, so 3 brings up id 4. Offering it
    // moves the index on, and after the last of four it wraps to 0.
    record.BundleIndex = 3;
    record.PurchasedBundleIds = std::vector<std::int32_t> { 4 };
    MergeSave::CloudSave(Shop::ShopKey, record);

    auto shop = LoadedShop(ShopCatalog::Source::LiveOps);
    EXPECT_EQ(shop->BundleProduct()->ProductId(), 4);
    EXPECT_EQ(shop->Data().BundleIndex, 0);
    EXPECT_EQ(shop->PurchaseBundle(*shop->BundleProduct()), PurchaseResult::NotEnoughItems)
        << "bought before and not repeatable";
    // One minute past the hour, so the 3600 seconds of the offer are over. The rotation moves on
    // by time although bundle 4 was never bought in this run.
    At(*shop, Day(1, 1, 1));
    ASSERT_EQ(shop->BundleProduct()->ProductId(), 1) << "the next in turn once the offer's hour is over";
    EXPECT_EQ(shop->PurchaseBundle(*shop->BundleProduct()), PurchaseResult::Success);
    EXPECT_EQ(shop->BundleProduct()->ProductId(), 2) << "a live-ops purchase moves on at once";

    // A fetch with a new config_ref starts the rotation again; the same one again does not.
    const auto path = dataDir.Path() / "products.json";
    // The product details come from this file, while the live-ops answer below only lists which
    // products to offer. The two are matched by id, a number in the file and text such as "1" in
    // the live-ops items.
    std::ofstream(path) << nlohmann::json { { "products", *liveOps.BundleCatalog } }.dump();
    world.server.init.emplace();
    world.server.init->configs.emplace();
    (*world.server.init->configs)["products"] = orvani::gameserver::InitCallResponse::Config { "https://cdn/p" };
    world.server.productsPath = path.string();
    world.server.liveOps.emplace();
    world.server.liveOps->config_ref = "ref-2";
    for (int id = 1; id <= 4; ++id) {
        orvani::liveops::CatalogItem item;
        item.product_id = std::to_string(id);
        item.price_type = "in_game_currency";
        world.server.liveOps->sections["bundles"].items.push_back(item);
    }
    world.server.Serve(Catalog());
    // Without a restart the offer would still be bundle 2. Going back to 1 shows that the new ref
    // resets the turn, even though bundle 1 has been bought already. The ref is saved so that the
    // next fetch can compare against it.
    EXPECT_TRUE(shop->FetchRemoteCatalog().Result());
    EXPECT_EQ(shop->BundleProduct()->ProductId(), 1);
    EXPECT_EQ(shop->Data().PrevLiveopsConfigRef, "ref-2");
    // The ref is now the saved one, so the offer stays where it is and does not move on to bundle
    // 2.
    EXPECT_TRUE(shop->FetchRemoteCatalog().Result());
    EXPECT_EQ(shop->BundleProduct()->ProductId(), 1);
}

TEST_F(ShopTest, CallersWhileAFetchIsPendingShareItAndItsResult)
{
    world.server.init.emplace();
    world.server.init->configs.emplace();
    world.server.Serve(Catalog());
    // Keeps the server's answer back, so both calls below are made while the first is still
    // waiting.
    world.server.hold = std::make_shared<engine::TaskCompletionSource<>>();
    auto shop = LoadedShop();
    int failures = 0;
    auto failed = shop->FetchingFailed.Subscribe([&] { ++failures; });
    auto first = shop->FetchRemoteCatalog();
    auto second = shop->FetchRemoteCatalog();
    EXPECT_FALSE(first.IsCompleted());
    // One answer completes both tasks. The single catalog call shows that the second caller joined
    // the first fetch, and also that loading the shop made no call of its own.
    world.server.Release();
    ASSERT_TRUE(first.IsCompleted());
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_TRUE(first.Result());
    EXPECT_TRUE(second.Result());
    EXPECT_EQ(world.server.catalogCalls, 1);

    // A fetch that ends before the call returns hands back its real result.
    auto instant = shop->FetchRemoteCatalog();
    ASSERT_TRUE(instant.IsCompleted());
    EXPECT_TRUE(instant.Result());
    // A refused fetch completes with false rather than leaving its caller waiting. It raises
    // FetchingFailed once, and the successful fetches before it raised nothing.
    world.server.answer.HttpStatusCode = 500;
    world.server.answer.Data.reset();
    auto refused = shop->FetchRemoteCatalog();
    ASSERT_TRUE(refused.IsCompleted());
    EXPECT_FALSE(refused.Result());
    EXPECT_EQ(failures, 1);
}

TEST_F(ShopTest, APendingGrantIsAppliedOnceAtLoadingUnlessThePlayerRecordHoldsIt)
{
    // Sets up the state left when a purchase is cut off: the shop's record still lists the grant
    // with its price and reward, and the player may or may not have received it.
    ShopData record;
    record.PurchasedBundleIds.emplace();
    record.PendingGrants.push_back({ "p-1", ShopPriceConfig("gems", 20),
        nlohmann::json::parse(R"({"reward_type": "coins", "quantity": 300})").get<RewardConfig>(), 0 });
    record.PendingGrants.push_back({ "p-0", ShopPriceConfig("gems", 99),
        nlohmann::json::parse(R"({"reward_type": "coins", "quantity": 999})").get<RewardConfig>(), 0 });
    // The player record already knows p-0, so its 99 gems and 999 coins must not move again. Only
    // p-1 is applied: 500 - 20 = 480 gems and 1000 + 300 = 1300 coins.
    world.player.RecordShopPurchase("p-0");
    MergeSave::CloudSave(Shop::ShopKey, record);

    auto shop = LoadedShop();
    EXPECT_EQ(world.player.Gems.Value(), 480);
    EXPECT_EQ(world.player.Coins.Value(), 1300);
    // Both entries leave the list, the applied one and the one that was done before, in memory and
    // in the saved record.
    EXPECT_TRUE(shop->Data().PendingGrants.empty());
    EXPECT_TRUE(Stored("shop")["pending_grants"].empty());
    EXPECT_TRUE(world.player.HasAppliedShopPurchase("p-1"));

    // A second load finds nothing pending and p-1 marked as applied, so the coins stay at 1300.
    shop.reset();
    auto again = LoadedShop();
    EXPECT_EQ(world.player.Coins.Value(), 1300);
}

// Key files that can be moved aside, as the cloud-save folder's are, or whose reads fail.
class AsideCloudKeys final : public boardtest::MemoryCloudKeys {
public:
    // Copies the raw value before erasing the key, without going through Load, so it also works
    // for a key whose reads throw. The returned name tells the caller where the value went.
    std::optional<std::string> KeepAside(const std::string& key) override
    {
        aside[key] = keys[key];
        keys.erase(key);
        return key + ".corrupt";
    }
    // Throws for a key marked unusable, like a file that cannot be read, and otherwise behaves as
    // the plain store.
    std::optional<nlohmann::json> Load(const std::string& key) const override
    {
        if (unusable.contains(key))
            throw std::runtime_error("unusable");
        return MemoryCloudKeys::Load(key);
    }

    std::map<std::string, nlohmann::json> aside;
    std::set<std::string> unusable;
};

// A record the shop cannot read is never replaced by the bare new one: it is kept aside with the
// grants it holds; the only write at loading is the bundle chosen.
TEST_F(ShopTest, AnUnreadableRecordIsNotOverwrittenByTheNewOne)
{
    ShopData record;
    record.PendingGrants.push_back({ "p-1", ShopPriceConfig("gems", 20),
        nlohmann::json::parse(R"({"reward_type": "coins", "quantity": 300})").get<RewardConfig>(), 0 });
    // Turns a good record into one of the wrong shape: item_products becomes text where a list
    // belongs. The grant inside is still intact, which is why losing the record would matter.
    auto corrupt = nlohmann::json(record);
    corrupt["item_products"] = "none";
    // The first round reads JSON that does not fit the record; in the second the read itself
    // throws. Both must end the same way.
    for (const bool unusable : { false, true }) {
        SCOPED_TRACE(unusable ? "unusable file" : "not the record");
        // Each round has its own store, which takes the shop's saves in place of the fixture's, so
        // the expectations read keys and not cloud.
        AsideCloudKeys keys;
        keys.keys[Shop::ShopKey] = corrupt;
        if (unusable)
            keys.unusable.insert(Shop::ShopKey);

        auto shop = LoadedShop();

        // The grant in the damaged record is not applied by guesswork: the shop starts with an
        // empty list and the coins stay at 1000.
        EXPECT_TRUE(shop->Data().PendingGrants.empty());
        EXPECT_EQ(world.player.Coins.Value(), 1000);
        EXPECT_EQ(keys.writes[Shop::ShopKey], 1);
        EXPECT_FALSE(keys.keys[Shop::ShopKey]["bundle_product_data"].is_null());
        // Kept aside before that write, also when it could not be read at all.
        EXPECT_EQ(keys.aside[Shop::ShopKey], corrupt);
    }
}

// Builds a reward as the server sends it. The id is what the shop uses to tell a repeated delivery
// from a new reward.
orvani::UserReward ServerReward(std::int64_t id, const char* rewardJson)
{
    orvani::UserReward reward;
    reward.Id = id;
    reward.Reward = nlohmann::json::parse(rewardJson).get<orvani::rewards::Reward>();
    return reward;
}

TEST_F(ShopTest, ServerRewardsAreGrantedOnceByIdAndOnesThatCannotBeStayUnconsumed)
{
    // Not loaded yet on purpose: the shop already listens for rewards from its construction and
    // has to hold them until its own and the player's records can be used.
    auto shop = world.MakeShop();
    const auto gems = ServerReward(7, R"({"reward_type": "gems", "quantity": 25})");
    const auto ghost = ServerReward(8, R"({"reward_type": "item", "internal_id": "ghost_1", "quantity": 1})");
    world.rewards.RewardReceived.Invoke(gems);
    world.rewards.RewardReceived.Invoke(ghost);
    EXPECT_EQ(world.player.Gems.Value(), 500) << "queued until the shop has loaded";

    shop->Load(ShopCatalog::Source::GameServer);
    EXPECT_TRUE(shop->IsLoaded());
    EXPECT_EQ(world.player.Gems.Value(), 525);
    // Only reward 7 is reported. Number 8 names an unknown item, so it logs an error and is
    // neither reported nor marked as consumed, and the server can hand it over again.
    EXPECT_EQ(world.rewards.UnreportedIds(), std::vector<std::int64_t> { 7 });
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "ghost_1"), 1);

    // Handed over again (its report was cut off): reported only.
    world.rewards.RewardReceived.Invoke(gems);
    // The consumed id stops a second grant, so the gems stay at 525, yet the id is queued for
    // reporting again; without that the server would keep sending it.
    EXPECT_EQ(world.player.Gems.Value(), 525);
    EXPECT_EQ(world.rewards.UnreportedIds(), (std::vector<std::int64_t> { 7, 7 }));
    EXPECT_TRUE(world.player.HasConsumedServerReward(7));
    EXPECT_FALSE(world.player.HasConsumedServerReward(8));
}

} // namespace
} // namespace shoptest
