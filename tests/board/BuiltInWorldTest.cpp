/*
 * Checks the item data in the content folder. The default remote config gives the world, the world
 * gives the address of its items file, and the tests read that file in two forms: as the
 * catalogue, whose loading can refuse the file, and as the plain response, whose entries are
 * checked for values that would stall play. No item is made by hand, so a failure points at the
 * data or its readers.
 */
#include "board/BoardRecords.h"
#include "board/ItemCatalog.h"
#include "platform/device/Resources.h"
#include "shell/WorldConfig.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace lumvale;

namespace {

// Built on first use and shared by the tests; it reads from the source tree, whatever folder the
// test runs in.
const engine::Resources& Content()
{
    static const engine::Resources resources(std::filesystem::path(LUMVALE_SOURCE_DIR) / "content");
    return resources;
}

// The built-in file a "world" address names, parsed.
nlohmann::json WorldFile(const std::optional<std::string>& url)
{
    constexpr std::string_view scheme = "resources://";
    // The rest of the address after the scheme names the resource. Throwing fails the test that
    // asked and puts the address in the message.
    if (!url || !url->starts_with(scheme))
        throw std::runtime_error("not a built-in address: " + url.value_or("<none>"));
    const auto text = Content().LoadText(url->substr(scheme.size()));
    if (!text)
        throw std::runtime_error("missing built-in file " + *url);
    return nlohmann::json::parse(*text);
}

WorldConfig DefaultWorld()
{
    const auto remote = nlohmann::json::parse(Content().LoadText("RemoteConfig").value());
    return remote.at("world").get<WorldConfig>();
}

// The applied catalogue; a refused file stops the test that needs it.
ItemCatalog BuiltInCatalog()
{
    auto catalog = ItemCatalog::Load(WorldFile(DefaultWorld().ItemsUrl));
    if (!catalog)
        throw std::runtime_error("the built-in items file is refused");
    return std::move(*catalog);
}

// Reads the file without the whole-file check, so the entries can be inspected as written.
ItemCatalogResponse ItemsFile()
{
    return WorldFile(DefaultWorld().ItemsUrl).get<ItemCatalogResponse>();
}

TEST(BuiltInWorldTest, TheItemsFilePassesTheWholeFileCheckWithoutAWord)
{
    // Set up before Load, so a file that is accepted but draws a logged line still fails, showing
    // that line's text.
    testsupport::LogCapture capture;
    const auto catalog = ItemCatalog::Load(WorldFile(DefaultWorld().ItemsUrl));
    ASSERT_TRUE(catalog.has_value());
    for (const auto& line : capture.Lines())
        ADD_FAILURE() << line.text;
    EXPECT_EQ(catalog->Id(), 1);
}

// Faults the whole-file check lets through but play would meet: a producer that can never release
// again, an empty or weightless spawn list, a chest that opens into nothing, a bonus roll that
// never or always fires.
TEST(BuiltInWorldTest, ProducersChestsAndBonusesAreConfiguredToWork)
{
    const auto file = ItemsFile();
    std::set<std::string> ids;
    // Ids are gathered in a pass of their own, so a chest or bonus may name an item listed later
    // in the file.
    for (const auto& item : file.Items)
        ids.insert(item.Id);
    for (const auto& item : file.Items) {
        SCOPED_TRACE(item.Id);
        for (const auto* producer : { &item.ActiveProducer, &item.PassiveProducer }) {
            if (!*producer)
                continue;
            EXPECT_GT((*producer)->Capacity, 0);
            EXPECT_FALSE((*producer)->ProduceList.empty());
            for (const auto& entry : (*producer)->ProduceList)
                EXPECT_GT(entry.Probability, 0) << entry.Id;
        }
        if (item.PassiveProducer) {
            EXPECT_GT(item.PassiveProducer->ChargeCooldown, 0);
            EXPECT_LE(item.PassiveProducer->SpawnsBetweenCooldown, item.PassiveProducer->Capacity);
            EXPECT_GT(item.PassiveProducer->SpawnsBetweenCooldown, 0);
        }
        if (item.ActiveProducer) {
            EXPECT_GT(item.ActiveProducer->ChargeCooldown, 0);
            EXPECT_GE(item.ActiveProducer->EnergyCost, 0);
        }
        if (item.Lock) {
            // Asserted, not expected, because the next line reads the value; a failure here ends
            // the test.
            ASSERT_TRUE(item.Lock->TransformsInto.has_value());
            EXPECT_TRUE(ids.contains(*item.Lock->TransformsInto));
            EXPECT_GT(item.Lock->TimeToCountdown, 0);
        }
        if (item.MergeSpawnProbabilityList) {
            for (const auto& entry : *item.MergeSpawnProbabilityList) {
                EXPECT_TRUE(ids.contains(entry.Id)) << entry.Id;
                EXPECT_GT(entry.Probability, 0);
                EXPECT_LT(entry.Probability, 100);
            }
        }
    }
}

TEST(BuiltInWorldTest, TheWorldHasTapAndSelfSpawningProducersAndAChestThatGivesItems)
{
    const auto catalog = BuiltInCatalog();
    int tapProducers = 0;
    int selfSpawning = 0;
    int chestsGivingItems = 0;
    for (const auto& item : catalog.Items()) {
        // The condition is a bool and adds 0 or 1.
        tapProducers += item.ActiveProducer && item.ActiveProducer->IsInfinity();
        selfSpawning += item.PassiveProducer.has_value();
        if (item.Lock && item.Lock->TransformsInto) {
            // A chest is counted through the item it opens into, which must have an active
            // producer that isn't infinite.
            const auto& opened = catalog.GetItemConfig(*item.Lock->TransformsInto);
            chestsGivingItems += opened.ActiveProducer && !opened.ActiveProducer->IsInfinity();
        }
    }
    EXPECT_GE(tapProducers, 3);
    EXPECT_GE(selfSpawning, 1);
    EXPECT_GE(chestsGivingItems, 1);
}

} // namespace
