/*
 * Exercises loading a catalogue and the registry built on top of it. Catalogues come from a
 * fixture file, from inline JSON or from records put together in code. A registry takes its
 * catalogue when constructed and answers only after Load, which also reads the stored discovery
 * levels, so the tests seed the in-memory cloud before that call. Log output and "new item"
 * reports are captured, so that both the result and its side effects can be compared.
 */
#include "board/ItemRegistry.h"
#include "BoardTestSupport.h"
#include "board/ItemCatalog.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace lumvale;
using Level = ItemRegistry::DiscoveryLevel;

namespace {

// Throws when the fixture does not load, so the calling test fails at once instead of
// dereferencing an empty result.
ItemCatalog FixtureCatalog()
{
    auto catalog = ItemCatalog::Load(boardtest::ReadDataFile("catalog.json"));
    if (!catalog)
        throw std::runtime_error("fixture catalogue refused");
    // Dereferencing gives an lvalue, so without std::move the whole catalogue would be copied.
    return std::move(*catalog);
}

// Leaving out mergeInto makes the entry the end of its merge chain.
ItemConfig Entry(std::string id, std::int32_t level, std::optional<std::string> mergeInto = std::nullopt)
{
    ItemConfig config;
    config.Id = std::move(id);
    config.Level = level;
    config.MergeInto = std::move(mergeInto);
    return config;
}

// Every id gets the same probability of 1, and the limits are the smallest non-zero ones, as the
// tests using this look only at who produces what.
ProducerConfig Produces(std::vector<std::string> ids)
{
    ProducerConfig producer;
    producer.Capacity = 1;
    producer.SpawnLimit = 1;
    for (auto& id : ids)
        producer.ProduceList.push_back({ std::move(id), 1, std::nullopt });
    return producer;
}

struct Recorded {
    std::vector<std::pair<std::string, std::string>> newItems;
    ItemRegistry::NewItemLogger Logger()
    {
        // The callback captures this object, so a Recorded has to outlive the registry that
        // reports to it. The view is copied into a string because it may not last beyond the call.
        return [this](const std::string& id, std::string_view discovery) { newItems.emplace_back(id, discovery); };
    }
};

TEST(ItemCatalogTest, FixtureReadsEveryRecord)
{
    const auto catalog = FixtureCatalog();
    EXPECT_EQ(catalog.Id(), 41);
    EXPECT_EQ(catalog.Items().size(), 9u);
    const auto& tree = catalog.GetItemConfig("tree_1");
    // An ASSERT, because the following lines dereference the producer.
    ASSERT_TRUE(tree.ActiveProducer);
    EXPECT_TRUE(tree.ActiveProducer->IsInfinity());
    EXPECT_EQ(tree.ActiveProducer->GetProduceItems(), (std::vector<std::string> { "flower_1", "flower_2" }));
    EXPECT_EQ(tree.ActiveProducer->ChargeSkipCost->Currency, ResourceType::Gems);
    EXPECT_EQ(tree.ShopProduct->PurchasePrice->Currency, ResourceType::Gems);
    EXPECT_FALSE(catalog.GetItemConfig("tree_2").ActiveProducer->IsInfinity());
    EXPECT_EQ(catalog.GetItemConfig("flower_2").MergeSpawnProbabilityList->at(0).AdditionalAbility, "bubble");
    EXPECT_FALSE(catalog.GetItemConfig("flower_3").MergeInto);
    EXPECT_FALSE(catalog.GetItemConfig("chest_open_1").Lock->TransformsInto);
    EXPECT_EQ(catalog.ItemLines()[1].Category, ItemLineCategory::Tree);
    EXPECT_EQ(catalog.ItemLines()[2].Category, ItemLineCategory::ResourceChest);
    EXPECT_EQ(catalog.ItemLines()[4].Category, ItemLineCategory::None);
    EXPECT_FALSE(catalog.HasItemConfig("ghost"));
    // The inner catch checks the message and then rethrows, which lets EXPECT_THROW check the type
    // as well. Without the rethrow the macro would see no exception and fail.
    EXPECT_THROW(
        {
            try {
                catalog.GetItemConfig("ghost");
            } catch (const std::out_of_range& error) {
                EXPECT_STREQ(error.what(), "Could not find config with id ghost");
                throw;
            }
        },
        std::out_of_range);
}

TEST(ItemCatalogTest, BrokenCatalogueIsRefusedWithEveryFaultInOneError)
{
    testsupport::LogCapture log;
    EXPECT_FALSE(ItemCatalog::Load(boardtest::ReadDataFile("catalog_broken.json")));
    // All the faults have to share a single error entry. The ASSERT also guarantees that front()
    // below has an entry to return.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    const auto& text = log.Lines().front().text;
    for (const char* id : { "\"loner_1\" has no line", "\"ghost_2\"", "\"nowhere_1\"",
             "\"orphan_5\" of producer \"mill_1\"", "\"missing_box_content\"", "\"nobody_1\"", "#5", "\"broken_1\"" })
        EXPECT_NE(text.find(id), std::string::npos) << id << " missing from: " << text;
}

TEST(ItemCatalogTest, NumbersThatFitNoFieldAreFaultsOfTheirRecord)
{
    // Each bad number fails in its own way: 4e34 is far beyond any integer field, 1.5 is not
    // whole, 2147483648 is one more than the largest 32-bit signed value, and -1e19 is below the
    // 64-bit minimum of about -9.22e18. Only a_1 is sound.
    auto file = nlohmann::json::parse(R"({"id":1,"lines":[{"id":"a","item_id":"a_1","category":"Tree"}],"items":[
        {"id":"a_1","level":1},
        {"id":"a_2","level":4e34},
        {"id":"a_3","level":1.5},
        {"id":"p_1","level":1,"active_producer":{"capacity":2147483648,"produce_list":[{"id":"a_1","probability":1}]}},
        {"id":"c_1","level":1,"collectable":{"currency":"Coins","amount":-1e19}}]})");
    testsupport::LogCapture log;
    EXPECT_FALSE(ItemCatalog::Load(file));
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    // Records are numbered from zero, so a_2, second in the list, is reported as #1.
    for (const char* id :
        { "#1 \"a_2\" unreadable", "#2 \"a_3\" unreadable", "#3 \"p_1\" unreadable", "#4 \"c_1\" unreadable" })
        EXPECT_TRUE(log.Contains(id)) << id;
    // A bad neighbour must not make a readable record count as unreadable.
    EXPECT_FALSE(log.Contains("\"a_1\" unreadable"));

    // The same rule at the top level: 1e30 does not fit the catalogue's own id, and with empty
    // lists nothing else is there to be refused.
    file = nlohmann::json::parse(R"({"id":1e30,"items":[],"lines":[]})");
    EXPECT_FALSE(ItemCatalog::Load(file));
    EXPECT_TRUE(log.Contains("\"id\": "));
}

TEST(ItemCatalogTest, RepeatedIdsAndAStrayProducerAreFaults)
{
    // Built as a response directly, so the checks on ids and lines are reached without any JSON
    // parsing.
    ItemCatalogResponse response;
    response.Items = { Entry("a_1", 1), Entry("a_1", 1), Entry("p_9", 9) };
    // Index 2 is p_9. The only line starts at a_1, which merges into nothing, so p_9 cannot be
    // reached from it.
    response.Items[2].PassiveProducer = Produces({ "a_1" });
    response.Lines = { { "a", "a_1", ItemLineCategory::None } };
    testsupport::LogCapture log;
    EXPECT_FALSE(ItemCatalog::Load(response));
    EXPECT_TRUE(log.Contains("\"a_1\" is listed more than once"));
    EXPECT_TRUE(log.Contains("producer \"p_9\" lies on no line"));
}

TEST(ItemCatalogTest, MissingMergeBonusIdIsOnlyAWarning)
{
    ItemCatalogResponse response;
    response.Items = { Entry("a_1", 1) };
    // "gone" is in no record. As a merge bonus it costs only a warning and the catalogue still
    // loads, unlike the faults above, which refuse it.
    response.Items[0].MergeSpawnProbabilityList = std::vector<ItemProduceProbability> { { "gone", 5, std::nullopt } };
    response.Lines = { { "a", "a_1", ItemLineCategory::None } };
    testsupport::LogCapture log;
    EXPECT_TRUE(ItemCatalog::Load(response));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "\"gone\""), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(ItemRegistryTest, LinesFollowMergeIntoWhileTheLevelRises)
{
    boardtest::MemoryCloudKeys cloud;
    ItemCatalogResponse response;
    // a3 has the same level as a2. The walk goes from a1 (level 1) to a2 (level 2) and stops
    // before a3, because 2 does not rise above 2, although a2 names a3 as its merge result.
    response.Items = { Entry("a1", 1, "a2"), Entry("a2", 2, "a3"), Entry("a3", 2) };
    response.Lines = { { "line_a", "a1", ItemLineCategory::Cake } };
    auto catalog = ItemCatalog::Load(response);
    ASSERT_TRUE(catalog);
    ItemRegistry registry(*catalog, {});
    registry.Load();
    ASSERT_EQ(registry.ItemLines().size(), 1u);
    EXPECT_EQ(registry.ItemLines()[0].Items, (std::vector<std::string> { "a1", "a2" }));
    EXPECT_EQ(registry.GetItemLine("a2").Id, "line_a");
    EXPECT_EQ(registry.GetItemLine("a2").Config().Category, ItemLineCategory::Cake);
    // Caught by hand so that the message can be compared. FAIL covers the case where nothing is
    // thrown, and another exception type would escape and fail the test.
    try {
        registry.GetItemLine("a3");
        FAIL() << "a3 lies on no line";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "Could not find item line for a3");
    }
}

TEST(ItemRegistryTest, FixtureLinesAndProducers)
{
    boardtest::MemoryCloudKeys cloud;
    const auto catalog = FixtureCatalog();
    ItemRegistry registry(catalog, {});
    registry.Load();
    std::vector<std::string> ids;
    for (const auto& line : registry.ItemLines())
        ids.push_back(line.Id);
    EXPECT_EQ(ids, (std::vector<std::string> { "flowers", "trees", "chests", "opened_chests", "coins", "wells" }));
    EXPECT_EQ(registry.GetItemLine("tree_2").Items, (std::vector<std::string> { "tree_1", "tree_2" }));
    // tree_2 itself is not endless but tree_1 is, so the flag describes the whole line, whichever
    // of its items is asked about.
    EXPECT_TRUE(registry.GetItemLine("tree_2").HasPermanentProducer);
    EXPECT_FALSE(registry.GetItemLine("flower_1").HasPermanentProducer);
    EXPECT_TRUE(registry.GetItemLine("well_1").HasPermanentProducer);

    // flower_1 and flower_2 come from the lowest tree; the coins from the well.
    for (const char* flower : { "flower_1", "flower_2", "flower_3" }) {
        // tree_1 yields only flower_1 and flower_2, yet flower_3 has the same producer list: the
        // list belongs to the line and is shared by its items.
        ASSERT_TRUE(registry.GetProducerList(flower)) << flower;
        EXPECT_EQ(*registry.GetProducerList(flower), (std::vector<std::string> { "tree_1" })) << flower;
    }
    EXPECT_EQ(*registry.GetProducerList("coins_1"), (std::vector<std::string> { "well_1" }));
    // An item whose line nothing produces gets an empty result, not an empty list.
    EXPECT_FALSE(registry.GetProducerList("tree_1"));

    // flower_2 and flower_1 lie on one line, so three ids give two lines, in the order in which
    // each line is first met.
    auto lines = registry.GetItemLines({ "flower_2", "tree_1", "flower_1" });
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->Id, "flowers");
    EXPECT_EQ(lines[1]->Id, "trees");
    EXPECT_EQ(registry.GetItemLineByLineId("wells")->Items.front(), "well_1");
    // Asking by line id gives null for an unknown id, whereas GetItemLine throws for an item
    // without a line.
    EXPECT_FALSE(registry.GetItemLineByLineId("nothing"));
}

// Line A's level-3 item yields level 2 of line B and its level-5 item level 1; the order of the
// two producers in the file decides which one B lists.
TEST(ItemRegistryTest, ProducerMapDependsOnCatalogueOrder)
{
    for (bool levelThreeFirst : { true, false }) {
        boardtest::MemoryCloudKeys cloud;
        ItemCatalogResponse response;
        const std::vector<std::string> a { "a1", "a2", "a3", "a4", "a5" };
        // Id a[level - 1] belongs to this level and a[level] is its merge result; level 5 has
        // none, which also keeps the index within the five ids.
        for (int level = 1; level <= 5; ++level)
            response.Items.push_back(
                Entry(a[level - 1], level, level < 5 ? std::optional<std::string>(a[level]) : std::nullopt));
        response.Items.push_back(Entry("b1", 1, "b2"));
        response.Items.push_back(Entry("b2", 2));
        // Index 2 holds a3 and index 4 holds a5 at this point, so the producers have to be set
        // before the swap below.
        response.Items[2].ActiveProducer = Produces({ "b2" });
        response.Items[4].ActiveProducer = Produces({ "b1" });
        // Swaps whole records, so levels and merge links go along and line A still runs from a1 to
        // a5. Only the positions of the two producers change.
        if (!levelThreeFirst)
            std::swap(response.Items[2], response.Items[4]);
        response.Lines = { { "A", "a1", ItemLineCategory::None }, { "B", "b1", ItemLineCategory::None } };
        auto catalog = ItemCatalog::Load(response);
        ASSERT_TRUE(catalog);
        ItemRegistry registry(*catalog, {});
        registry.Load();
        // The producer later in the list wins for the whole of line B. Unswapped, a3 comes before
        // a5 and the result is a5; swapped, a5 comes first and the result is a3. Both b1 and b2
        // then name that one producer, even though each is yielded by a different one.
        const std::vector<std::string> expected { levelThreeFirst ? "a5" : "a3" };
        EXPECT_EQ(*registry.GetProducerList("b1"), expected) << levelThreeFirst;
        EXPECT_EQ(*registry.GetProducerList("b2"), expected) << levelThreeFirst;
    }
}

TEST(ItemRegistryTest, DiscoveryRisesLogsAndSavesOnlyOnChange)
{
    boardtest::MemoryCloudKeys cloud;
    // Seeded before Load, which reads it. Writing to keys directly does not add to the write
    // count, so the counts below are the registry's own.
    cloud.keys["item_discovery"] = { { "flower_1", 1 } };
    const auto catalog = FixtureCatalog();
    Recorded recorded;
    ItemRegistry registry(catalog, recorded.Logger());
    registry.Load();
    EXPECT_EQ(registry.GetDiscoveryLevel("flower_1"), 1);
    EXPECT_EQ(registry.GetDiscoveryLevel("tree_1"), 0);

    registry.DiscoverItems(Level::Unlocked, { "flower_1" });
    // Going from 1 to Unlocked is reported under the word "full".
    EXPECT_EQ(recorded.newItems, (std::vector<std::pair<std::string, std::string>> { { "flower_1", "full" } }));
    // Items still at level 0 are left out of the stored record.
    EXPECT_EQ(cloud.keys["item_discovery"], nlohmann::json({ { "flower_1", 2 } }));
    EXPECT_EQ(cloud.writes["item_discovery"], 1);

    // Neither a level below the one already held nor an empty list of ids may log or write
    // anything.
    registry.DiscoverItems(Level::Silhouette, { "flower_1" });
    registry.DiscoverItems(Level::Unlocked, {});
    EXPECT_EQ(recorded.newItems.size(), 1u);
    EXPECT_EQ(cloud.writes["item_discovery"], 1);

    // flower_1 is already at 2 and is passed over, while the two trees are reported in call order.
    // The three ids together cost one write, taking the count from 1 to 2.
    registry.DiscoverItems(Level::Silhouette, { "tree_1", "flower_1", "tree_2" });
    EXPECT_EQ(recorded.newItems,
        (std::vector<std::pair<std::string, std::string>> {
            { "flower_1", "full" }, { "tree_1", "silhouette" }, { "tree_2", "silhouette" } }));
    EXPECT_EQ(cloud.writes["item_discovery"], 2);

    // tree_1 rises again and is saved, but a silhouette going straight to Full adds no report.
    registry.DiscoverItems(Level::Full, { "tree_1" });
    EXPECT_EQ(recorded.newItems.size(), 3u);
    EXPECT_EQ(cloud.keys["item_discovery"]["tree_1"], 3);
    EXPECT_EQ(cloud.writes["item_discovery"], 3);
}

TEST(ItemRegistryTest, UnreadableDiscoveryRecordStartsEverythingAtNone)
{
    boardtest::MemoryCloudKeys cloud;
    // An array where an object of levels is expected. Load must survive it, log a single error and
    // treat every item as undiscovered.
    cloud.keys["item_discovery"] = nlohmann::json::array({ 1, 2 });
    const auto catalog = FixtureCatalog();
    testsupport::LogCapture log;
    ItemRegistry registry(catalog, {});
    registry.Load();
    EXPECT_EQ(registry.GetDiscoveryLevel("flower_1"), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "item_discovery"), 1);
}

TEST(ItemRegistryTest, LastDiscoveredIndexAndPurchasableItems)
{
    boardtest::MemoryCloudKeys cloud;
    // The levels along the flower line are 2, 3 and 1. The last index counted is 1, so a level of
    // 1 is not enough to be counted as discovered.
    cloud.keys["item_discovery"] = { { "flower_1", 2 }, { "flower_2", 3 }, { "flower_3", 1 } };
    const auto catalog = FixtureCatalog();
    ItemRegistry registry(catalog, {});
    registry.Load();
    EXPECT_EQ(registry.GetItemLine("flower_1").GetLastDiscoveredIndex(), 1);
    // -1 stands for a line on which nothing has been discovered.
    EXPECT_EQ(registry.GetItemLine("tree_1").GetLastDiscoveredIndex(), -1);
    EXPECT_TRUE(registry.GetPurchasableProducers().empty());

    // Only the higher tree is named here, and that is what makes tree_1, one step below it,
    // purchasable.
    registry.DiscoverItems(Level::Unlocked, { "tree_2" });
    EXPECT_EQ(registry.GetItemLine("tree_1").GetPurchasableItems(), (std::vector<std::string> { "tree_1" }));
    EXPECT_EQ(registry.GetPurchasableProducers(), (std::vector<std::string> { "tree_1" }));
}

class ListedExperts final : public IItemExperts {
public:
    // Returns a copy of the public list on each call, so a test can change the list between two
    // queries.
    std::vector<ExpertLine> ExpertLines() const override { return lines; }
    std::vector<ExpertLine> lines;
};

TEST(ItemRegistryTest, ExpertQueriesFollowTheExpertsItemLines)
{
    boardtest::MemoryCloudKeys cloud;
    const auto catalog = FixtureCatalog();
    ListedExperts experts;
    // Covers the awkward entries: two experts on one line, one with an empty line id and one whose
    // line does not exist.
    experts.lines = { { "hilda", "trees" }, { "idle", "" }, { "oswin", "flowers" }, { "twin", "trees" },
        { "ghost", "vanished" } };
    // The registry keeps a plain pointer to the experts, so they must outlive it.
    ItemRegistry registry(catalog, {}, &experts);
    registry.Load();

    // "trees" is listed once despite its two experts and the empty id is dropped, but "vanished"
    // stays, because line ids are not checked against the catalogue here.
    EXPECT_EQ(registry.GetAllExpertLineIds(), (std::vector<std::string> { "trees", "flowers", "vanished" }));
    testsupport::LogCapture log;
    EXPECT_EQ(registry.GetAllExpertItems(),
        (std::vector<std::string> { "tree_1", "tree_2", "flower_1", "flower_2", "flower_3" }));
    // Collecting items does need the line itself, so the unknown one is logged once and skipped
    // while the others are still returned.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"vanished\""), 1);

    // Of the two experts on "trees", hilda is listed first and is the answer. An unknown item
    // gives no expert instead of throwing.
    const std::vector<std::pair<const char*, std::optional<std::string>>> owners { { "tree_2", "hilda" },
        { "flower_3", "oswin" }, { "coins_1", std::nullopt }, { "ghost_item", std::nullopt } };
    for (const auto& [item, expert] : owners)
        EXPECT_EQ(registry.GetExpertIdFromItemId(item), expert) << item;

    // The experts are read on every question, so a changed file is seen without a reload.
    experts.lines = { { "oswin", "flowers" } };
    EXPECT_EQ(registry.GetExpertIdFromItemId("tree_2"), std::nullopt);

    // Experts are optional: without them the queries give empty answers.
    ItemRegistry withoutExperts(catalog, {});
    withoutExperts.Load();
    EXPECT_TRUE(withoutExperts.GetAllExpertItems().empty());
    EXPECT_EQ(withoutExperts.GetExpertIdFromItemId("tree_2"), std::nullopt);
}

} // namespace
