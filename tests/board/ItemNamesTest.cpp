/*
 * Checks how items and item lines get their display names from a table of terms. One test writes a
 * small table to a temporary directory and walks the fallbacks, while the other reads the built-in
 * table and the built-in catalogue and looks for gaps. Both work on the process-wide table and
 * language, so the fixture restores these once a test ends.
 */
#include "board/ItemConfig.h"
#include "shell/LocalizationHelper.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

using namespace lumvale;

namespace {

// The terms and the language are process-wide: put the built-in ones back for the tests after.
class ItemNamesTest : public ::testing::Test {
protected:
    ~ItemNamesTest() override
    {
        LocalizationHelper::LoadTable(LocalizationHelper::DefaultTable());
        LocalizationHelper::SetLanguage(language);
    }

    // Captured while the fixture is constructed, before the test body can change the language.
    std::string language = LocalizationHelper::Language();
};

nlohmann::json ReadJson(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

TEST_F(ItemNamesTest, NamesComeFromTheTermsInTheChosenLanguageElseTheId)
{
    testsupport::TempDir dir;
    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // closed before LoadTable opens the file. "Lines/wood_1" is a decoy: looking a line up by its
    // item id would find it.
    std::ofstream(dir / "terms.json") << R"({"languages":["en-US","de-DE"],"terms":{
        "Items/wood_1":{"en-US":"Plank","de-DE":"Brett"},"Lines/wood":{"en-US":"Timber","de-DE":"Holz"},
        "Items/wood_2":{"de-DE":""},"Lines/wood_1":{"en-US":"Not a line of that item"}}})";
    LocalizationHelper::LoadTable(dir / "terms.json");

    const auto item = [](const char* id) {
        ItemConfig config;
        config.Id = id;
        return config;
    };
    const auto plank = item("wood_1");
    const auto beam = item("wood_2");
    const auto stone = item("stone_1");
    const ItemLineConfig wood { "wood", "wood_1", ItemLineCategory::Tree };
    const ItemLineConfig stones { "stone", "stone_1", ItemLineCategory::None };

    LocalizationHelper::SetLanguage("de-DE");
    EXPECT_EQ(plank.Name(), "Brett");
    EXPECT_EQ(wood.Name(), "Holz");
    EXPECT_EQ(beam.Name(), "wood_2") << "an empty translation";
    EXPECT_EQ(stone.Name(), "stone_1") << "no term";
    EXPECT_EQ(stones.Name(), "stone");

    LocalizationHelper::SetLanguage("fr-FR");
    EXPECT_EQ(plank.Name(), "Plank") << "the table's first language stands in";
    EXPECT_EQ(wood.Name(), "Timber");
}

TEST_F(ItemNamesTest, EveryBuiltInItemAndLineHasATerm)
{
    const std::filesystem::path source(LUMVALE_SOURCE_DIR);
    const auto table = ReadJson(LocalizationHelper::DefaultTable());
    // Only the first language is checked, because it is the one that stands in for the others.
    const auto language = table.at("languages").at(0).get<std::string>();
    const auto& terms = table.at("terms");
    // The contains check must come first, since operator[] on a const object has undefined
    // behaviour for an absent key.
    const auto hasTerm
        = [&](const std::string& key) { return terms.contains(key) && !terms[key].value(language, "").empty(); };
    const auto items = ReadJson(source / "content/resources/World/Items.txt").get<ItemCatalogResponse>();
    // With an empty catalogue the loop over the items would pass without checking anything.
    ASSERT_FALSE(items.Items.empty());
    for (const auto& item : items.Items)
        EXPECT_TRUE(hasTerm(std::string(LocalizationHelper::Items) + "/" + item.Id)) << item.Id;
    for (const auto& line : items.Lines)
        EXPECT_TRUE(hasTerm(std::string(LocalizationHelper::Lines) + "/" + line.Id)) << line.Id;

    LocalizationHelper::LoadTable(LocalizationHelper::DefaultTable());
    LocalizationHelper::SetLanguage(language);
    EXPECT_NE(items.Items.front().Name(), items.Items.front().Id);
}

} // namespace
