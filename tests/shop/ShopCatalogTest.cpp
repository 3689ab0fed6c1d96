#include "CommaDecimalLocale.h"
#include "ShopTestSupport.h"
#include "platform/core/Log.h"
#include "shop/BundleCatalog.h"
#include "shop/ShopTime.h"
#include "support/LogCapture.h"
#include "support/LoopFixture.h"
#include "support/TempDir.h"

#include <cmath>
#include <fstream>
#include <limits>

namespace shoptest {
namespace {

TEST(ShopRecordsTest, PricesConvertOnlyCoinsAndGems)
{
    EXPECT_EQ(ShopPriceConfig(ResourceType::Gems, 0), ShopPriceConfig::Free());
    EXPECT_EQ(ShopPriceConfig(ResourceType::Coins, 70), ShopPriceConfig("coins", 70));
    EXPECT_EQ(ShopPriceConfig("gems", 12.9f).ToResource(), Collectable(ResourceType::Gems, 12));
    try {
        ShopPriceConfig(ResourceType::Energy, 5);
        ADD_FAILURE() << "an energy price was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Price in Energy isn't supported");
    }
    try {
        (void)ShopPriceConfig::Free().ToResource();
        ADD_FAILURE() << "a free price converted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Not a resource type 'free'");
    }
}

TEST(ShopRecordsTest, StoredTimesAreInvariantAndUnreadableOnesAreTheEarliest)
{
    const auto t = engine::DateTime::FromParts(2026, 3, 7, 9, 5, 3);
    EXPECT_EQ(ShopTime::Format(t), "3/7/2026 09:05:03");
    const struct {
        const char* text;
        engine::DateTime expected;
    } cases[] = {
        { "3/7/2026 09:05:03", t },
        { "12/31/2026 23:59:59", engine::DateTime::FromParts(2026, 12, 31, 23, 59, 59) },
        { "", {} },
        { "2026-03-07T09:05:03Z", {} },
        { "13/1/2026 00:00:00", {} },
        { "3/7/2026 25:00:00", {} },
        { "3/7/2026 09:05", {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShopTime::Parse(c.text), c.expected) << c.text;
    EXPECT_EQ(ShopTime::NextMidnight(t), engine::DateTime::FromParts(2026, 3, 8));
}

TEST(ShopRecordsTest, RuleBoundsReadInvariantUnderACommaLocale)
{
    CommaDecimalLocale comma;
    constexpr float none = -std::numeric_limits<float>::infinity();
    const struct {
        std::optional<std::string> text;
        float expected;
    } cases[] = {
        { "3", 3.0f },
        { "2.5", 2.5f },
        { "-1.25", -1.25f },
        { "2,5", none },
        { "abc", none },
        { "", none },
        { std::nullopt, none },
    };
    for (const auto& c : cases) {
        ShopBundleRule rule;
        rule.From = c.text;
        rule.To = c.text;
        EXPECT_EQ(rule.FromFloat(), c.expected) << c.text.value_or("<none>");
        EXPECT_EQ(rule.ToFloat(), c.expected) << c.text.value_or("<none>");
    }
    if (!CommaDecimalLocale::CLibraryUsesComma())
        GTEST_SKIP() << "no comma locale for the C library on this machine";
}

TEST(ShopRecordsTest, EntriesTheShopMayNotSellAreDroppedWithAnError)
{
    testsupport::LogCapture log;
    auto catalog = Catalog(R"({
        "coins_catalog": [
            { "product_id": 1, "price": { "currency": "gems", "value": 10 },
              "reward": { "reward_type": "coins", "quantity": 5 } },
            { "product_id": 2, "price": { "currency": "dollars", "value": 1 },
              "reward": { "reward_type": "coins", "quantity": 5 } },
            { "product_id": 3, "price": { "currency": "gems", "value": -1 },
              "reward": { "reward_type": "coins", "quantity": 5 } },
            { "product_id": 4, "price": { "currency": "free" },
              "reward": { "reward_type": "coins", "quantity": 0 } }
        ],
        "bundle_catalog": [
            { "product_id": 5, "price": { "currency": "free" }, "reward": { "reward_type": "bundle",
              "content": [ { "reward_type": "coins", "quantity": 1 }, { "reward_type": "gems", "quantity": 0 } ] } }
        ],
        "energy": { "product_id": 6, "price": { "currency": "gems", "value": 1e39 },
            "reward": { "reward_type": "energy", "quantity": 5 } }
    })");
    const auto clean = ShopCatalog::Sanitized(catalog, "test");
    ASSERT_TRUE(clean.CoinsCatalog);
    ASSERT_EQ(clean.CoinsCatalog->size(), 1u);
    EXPECT_EQ(clean.CoinsCatalog->front().ProductId, 1);
    EXPECT_TRUE(clean.BundleCatalog->empty());
    EXPECT_FALSE(clean.Energy);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "dropped"), 5);
}

// ---- Bundle rules --------------------------------------------------------------------------------

ShopBundleRule Rule(std::string type, std::optional<std::string> from, std::optional<std::string> to)
{
    ShopBundleRule rule;
    rule.Type = std::move(type);
    rule.From = std::move(from);
    rule.To = std::move(to);
    return rule;
}

TEST(BundleCatalogTest, RulesCompareTheirValuesWithBothEndsIncluded)
{
    CommaDecimalLocale comma;
    ShopData shop;
    shop.PurchasedGemsTotalSpent = 300;
    shop.PurchasedGemsTotalCount = 0;
    shop.PurchasedCoinsGemsTotalSpent = 100;
    shop.PurchasedCoinsGemsTotalCount = 4;
    shop.PurchasedBundleIds = std::vector<std::int32_t> { 7 };
    BundlePlayerState player;
    player.CohortDay = 3;
    player.GemsBalance = 500;
    player.CurrentPostcardPosition = 2;
    player.PreviewPosition = [](const std::string& id) -> std::optional<std::int32_t> {
        if (id == "p1")
            return 1;
        if (id == "p3")
            return 3;
        return std::nullopt;
    };
    BundleCatalog catalog({}, shop, player, [](int) { return 0; });

    auto specific = [](std::string operation, std::vector<std::int32_t> ids) {
        ShopBundleRule rule;
        rule.Type = "bundles_purchases_specific_bundles";
        rule.Operation = std::move(operation);
        rule.BundleIds = std::move(ids);
        return rule;
    };
    const struct {
        ShopBundleRule rule;
        bool passes;
    } cases[] = {
        { Rule("cohort_day", "3", std::nullopt), false },
        { Rule("cohort_day", "3", "1000"), true },
        { Rule("cohort_day", "3.5", "1000"), false },
        { Rule("cohort_day", "0", "2.5"), false },
        { Rule("current_gems_balance", std::nullopt, "500"), true },
        { Rule("current_gems_balance", std::nullopt, "499.5"), false },
        { Rule("gems_purchase_history_average_price", std::nullopt, "1000"), false },
        { Rule("coins_gems_purchase_history_average_price", "25", "25"), true },
        { Rule("current_postcard", "p1", "p3"), true },
        { Rule("current_postcard", "p1", "p9"), false },
        { Rule("level", "0", "10"), false },
        { specific("inclusive", { 7 }), true },
        { specific("inclusive", { 7, 8 }), false },
        { specific("exclusive", { 7 }), false },
        { specific("exclusive", {}), true },
        { specific("other", { 8 }), true },
    };
    testsupport::LogCapture log;
    for (const auto& c : cases)
        EXPECT_EQ(catalog.CheckRule(c.rule), c.passes)
            << c.rule.Type << " " << c.rule.From.value_or("-") << ".." << c.rule.To.value_or("-");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Unknown rule `level`"), 1);
}

TEST(BundleCatalogTest, TheHighestPriorityWinsThenDefaultsThatMayStillBeOffered)
{
    auto bundle = [](std::int32_t id, std::int32_t priority, bool withRule, bool isDefault, bool repeatable) {
        ShopProductConfig config;
        config.ProductId = id;
        config.Priority = priority;
        config.Default = isDefault;
        config.Repeatable = repeatable;
        if (withRule)
            config.Rules = std::vector { Rule("cohort_day", "0", "10") };
        return config;
    };
    ShopData shop;
    std::vector<int> counts;
    auto pickLast = [&](int count) {
        counts.push_back(count);
        return count - 1;
    };
    BundleCatalog ranked(
        { bundle(1, 5, true, false, false), bundle(2, 2, true, false, false), bundle(3, 5, true, false, false) }, shop,
        {}, pickLast);
    EXPECT_EQ(ranked.GetNextBundle()->ProductId, 3);
    EXPECT_EQ(counts, std::vector<int> { 2 });

    shop.PurchasedBundleIds = std::vector<std::int32_t> { 1, 2, 3, 4 };
    BundleCatalog bought({ bundle(1, 5, true, false, false), bundle(4, 0, false, true, false),
                             bundle(5, 0, false, true, true), bundle(2, 9, true, false, true) },
        shop, {}, pickLast);
    EXPECT_EQ(bought.GetNextBundle()->ProductId, 2);
    EXPECT_EQ(bought.GetDefaultBundles().size(), 1u);

    testsupport::LogCapture log;
    BundleCatalog none({ bundle(1, 5, true, false, false), bundle(4, 0, false, true, false) }, shop, {}, pickLast);
    EXPECT_FALSE(none.GetNextBundle());
    EXPECT_TRUE(log.Contains("No Bundle Available!"));
}

// ---- Catalog fetch -------------------------------------------------------------------------------

class ShopCatalogFetchTest : public ::testing::Test {
protected:
    ShopCatalogFetchTest()
    {
        orvani::gameserver::InitCallResponse response;
        response.configs.emplace();
        (*response.configs)["products"] = orvani::gameserver::InitCallResponse::Config { "https://cdn/products.json" };
        server.init = response;
        const auto path = data.Path() / "products.json";
        std::ofstream(path) << R"({"products": [
            { "product_id": 7, "price": { "currency": "coins", "value": 1 },
              "reward": { "reward_type": "gems", "quantity": 10 } },
            { "product_id": 8, "price": { "currency": "coins", "value": 1 },
              "reward": { "reward_type": "gems", "quantity": 30 } },
            { "product_id": 9, "price": { "currency": "coins", "value": 1 },
              "reward": { "reward_type": "coins", "quantity": 99 } }
        ]})";
        server.productsPath = path.string();
        orvani::liveops::Catalog offers;
        offers.config_ref = "ref-1";
        auto item = [](std::string id, std::string label, std::string type, float price) {
            orvani::liveops::CatalogItem entry;
            entry.product_id = std::move(id);
            entry.label = std::move(label);
            entry.price_type = std::move(type);
            entry.price.value = price;
            return entry;
        };
        offers.sections["gems"].items
            = { item("7", "best_value", "in_game_currency", 12.7f), item("404", "none", "in_game_currency", 1),
                  item("8", "none", "in_game_currency", 0), item("8", "none", "real_money", 3) };
        offers.sections["coins"].items = { item("9", "most_popular", "in_game_currency", 4) };
        server.liveOps = offers;
        server.Serve(Catalog());
    }

    testsupport::TempDir data;
    engine::Paths::ScopedDataDir scoped { data.Path() };
    testsupport::ManualLoop loop;
    ScriptedCatalogServer server;
};

bool Instant(engine::Task<bool> task)
{
    EXPECT_TRUE(task.IsCompleted());
    return task.Result();
}

TEST_F(ShopCatalogFetchTest, AFetchAssemblesTheLiveOpsCatalogAndStoresBothCopies)
{
    ShopCatalog catalog(server);
    catalog.Init(ShopCatalog::Source::LiveOps);
    EXPECT_TRUE(catalog.GemsCatalog()->empty() || !catalog.GemsCatalog());
    EXPECT_TRUE(Instant(catalog.Fetch()));

    const auto& gems = *catalog.GemsCatalog();
    ASSERT_EQ(gems.size(), 2u);
    EXPECT_EQ(gems[0].ProductId, 7);
    EXPECT_EQ(gems[0].Price, ShopPriceConfig("gems", 12));
    EXPECT_EQ(gems[0].Position, 1);
    EXPECT_EQ(gems[0].Label, "best_value");
    // The unknown id leaves a gap; a 0 price is free; another price type is never offered.
    EXPECT_EQ(gems[1].ProductId, 8);
    EXPECT_EQ(gems[1].Position, 3);
    EXPECT_TRUE(gems[1].Price.IsFree());
    EXPECT_EQ(catalog.CoinsCatalog()->size(), 1u);
    EXPECT_TRUE(catalog.BundlesCatalog()->empty());
    EXPECT_EQ(catalog.LiveOpsConfigRef(), "ref-1");

    ShopCatalog later(server);
    later.Init(ShopCatalog::Source::LiveOps);
    EXPECT_EQ(later.GemsCatalog()->size(), 2u);
    later.Init(ShopCatalog::Source::GameServer);
    ASSERT_TRUE(later.GameServerCatalog());
    EXPECT_EQ(later.CoinsCatalog()->size(), 2u);
    EXPECT_EQ(later.GameServerCatalog()->ItemsRandomizationTimer, 14400);
}

TEST_F(ShopCatalogFetchTest, TheGameServerSourceFetchesItsCatalogWithoutTheLiveOpsParts)
{
    testsupport::LogCapture log;
    server.productsPath.reset();
    ShopCatalog gameServer(server);
    gameServer.Init(ShopCatalog::Source::GameServer);
    EXPECT_TRUE(Instant(gameServer.Fetch()));
    EXPECT_EQ(server.catalogCalls, 1);

    ShopCatalog liveOps(server);
    liveOps.Init(ShopCatalog::Source::LiveOps);
    EXPECT_FALSE(Instant(liveOps.Fetch()));
    EXPECT_EQ(server.catalogCalls, 1);

    server.init.reset();
    EXPECT_FALSE(Instant(gameServer.Fetch()));
    EXPECT_EQ(server.catalogCalls, 1);
}

TEST_F(ShopCatalogFetchTest, AFailedCallKeepsThePreviousCatalog)
{
    testsupport::LogCapture log;
    ShopCatalog catalog(server);
    catalog.Init(ShopCatalog::Source::GameServer);
    const auto builtIn = catalog.GameServerCatalog();
    ASSERT_TRUE(builtIn) << "the built-in asset ShopCatalog is missing";
    for (const int status : { 0, 404, 500 }) {
        server.answer = {};
        server.answer.HttpStatusCode = status;
        EXPECT_FALSE(Instant(catalog.Fetch())) << status;
        EXPECT_EQ(nlohmann::json(*catalog.GameServerCatalog()), nlohmann::json(*builtIn)) << status;
    }
    EXPECT_FALSE(MergeSave::LocalLoad<std::optional<CatalogResponse>>(ShopCatalog::GameServerCatalogKey, {}));
}

} // namespace
} // namespace shoptest
