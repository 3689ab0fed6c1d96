/*
 * Checks where display names come from and that the built-in content has a term for each name it
 * needs. One test loads a small terms table and switches languages to follow the fallbacks,
 * another walks the built-in postcards, story orders and experts against the default table. The
 * last covers the handover of experts and their item lines. Because the localization state is
 * process-wide, the fixture restores table and language when a test ends.
 */
#include "OrderTestSupport.h"
#include "platform/device/Resources.h"
#include "progression/ExpertItemLines.h"
#include "progression/PostcardRecords.h"
#include "shell/LocalizationHelper.h"
#include "shell/WorldConfig.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

using namespace lumvale;

namespace {

// The terms and the language are process-wide: put the built-in ones back for the tests after.
class OrderNamesTest : public ordertest::OrderFixture {
protected:
    ~OrderNamesTest() override
    {
        LocalizationHelper::LoadTable(LocalizationHelper::DefaultTable());
        LocalizationHelper::SetLanguage(language);
    }

    // Read while the fixture is constructed, before a test body can switch the language, so the
    // destructor has the earlier value to put back.
    std::string language = LocalizationHelper::Language();
};

nlohmann::json ReadJson(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

TEST_F(OrderNamesTest, OrdersAndPostcardsAreNamedFromTheTermsElseTheId)
{
    testsupport::TempDir dir;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadTable reads it.
    std::ofstream(dir / "terms.json") << R"({"languages":["en-US","de-DE"],"terms":{
        "Orders/fence":{"en-US":"Mend the Fence","de-DE":"Zaun flicken"},
        "Orders/r1":{"en-US":"Not the order's name"},
        "Postcards/harbour":{"en-US":"Harbour Morning","de-DE":"Hafenmorgen"}}})";
    LocalizationHelper::LoadTable(dir / "terms.json");
    LocalizationHelper::SetLanguage("de-DE");

    auto story = MakeOrder(OrderType::Story, R"({"id": "fence"})");
    EXPECT_EQ(story->Data().Config->Name(), "Zaun flicken");
    EXPECT_EQ(story->Name(), "Zaun flicken");
    // A random order goes by its "internal_id" but is named by the configured id.
    auto random = MakeOrder(OrderType::Random, R"({"id": "fence", "internal_id": "r1"})");
    EXPECT_EQ(random->Id(), "r1");
    EXPECT_EQ(random->Name(), "Zaun flicken");
    // With no term for "gate", the id itself serves as the name.
    EXPECT_EQ(MakeOrder(OrderType::Story, R"({"id": "gate"})")->Name(), "gate");

    PostcardPreviewConfig harbour;
    harbour.Id = "harbour";
    PostcardPreviewConfig market;
    market.Id = "market";
    EXPECT_EQ(harbour.Name(), "Hafenmorgen");
    EXPECT_EQ(market.Name(), "market");
    // The table has no pt-BR text, so the name falls back to en-US, the first language listed.
    LocalizationHelper::SetLanguage("pt-BR");
    EXPECT_EQ(harbour.Name(), "Harbour Morning");
}

TEST_F(OrderNamesTest, EveryBuiltInPostcardStoryOrderAndExpertHasATerm)
{
    const engine::Resources content(std::filesystem::path(LUMVALE_SOURCE_DIR) / "content");
    const auto world = nlohmann::json::parse(content.LoadText("RemoteConfig").value()).at("world").get<WorldConfig>();
    // Turns a configured address into parsed JSON from the content folder. An address that is
    // missing or has another scheme throws, so the test fails and never reaches for the network.
    const auto file = [&](const std::optional<std::string>& url) {
        constexpr std::string_view scheme = "resources://";
        if (!url || !url->starts_with(scheme))
            throw std::runtime_error("not a built-in address: " + url.value_or("<none>"));
        return nlohmann::json::parse(content.LoadText(url->substr(scheme.size())).value());
    };
    const auto table = ReadJson(LocalizationHelper::DefaultTable());
    const auto language = table.at("languages").at(0).get<std::string>();
    const auto& terms = table.at("terms");
    // The contains check has to come first: terms is const, and indexing a const JSON object with
    // a missing key is undefined. An empty text in the first language fails just like a missing
    // term.
    const auto expectTerm = [&](const std::string& category, const std::string& id) {
        const auto key = category + "/" + id;
        EXPECT_TRUE(terms.contains(key) && !terms[key].value(language, "").empty()) << key;
    };

    const auto previews = file(world.PostcardPreviewsUrl).get<PostcardPreviewsResponse>();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(previews.Postcards.empty());
    for (const auto& preview : previews.Postcards) {
        expectTerm(LocalizationHelper::Postcards, preview.Id);
        // The loop range is a member of a temporary response, and binding to it keeps the whole
        // response alive until the loop ends.
        for (const auto& order : file(world.PostcardUrl(preview.Id)).get<PostcardResponse>().Postcard.StoryOrders)
            expectTerm(LocalizationHelper::Orders, order.Id);
    }
    for (const auto& expert : file(world.ExpertsUrl).get<ExpertsResponse>().Experts) {
        expectTerm(LocalizationHelper::Characters, expert.Id + "_name");
        expectTerm(LocalizationHelper::Characters, expert.Id + "_description");
    }
}

// Serves experts from a plain vector that the test fills; the contacts stay empty.
class FileExperts final : public ICharacterConfigs {
public:
    const std::vector<ContactConfig>& Contacts() const override { return contacts; }
    const std::vector<ExpertConfig>& Experts() const override { return experts; }
    std::vector<ContactConfig> contacts;
    std::vector<ExpertConfig> experts;
};

TEST(ExpertItemLinesTest, HandsTheExpertsFileToTheItemRegistryInOrder)
{
    FileExperts configs;
    configs.experts = nlohmann::json::parse(R"([{"id": "hilda", "item_line_id": "bread"}, {"id": "idle"},
        {"id": "oswin", "item_line_id": "tool"}])")
                          .get<std::vector<ExpertConfig>>();
    const ExpertItemLines lines(configs);
    const auto expertLines = lines.ExpertLines();
    ASSERT_EQ(expertLines.size(), 3u);
    EXPECT_EQ(expertLines[0].ExpertId, "hilda");
    EXPECT_EQ(expertLines[0].ItemLineId, "bread");
    // An expert without an "item_line_id" is not skipped but listed with an empty line id, so the
    // positions match the file.
    EXPECT_EQ(expertLines[1].ItemLineId, "");
    EXPECT_EQ(expertLines[2].ExpertId, "oswin");
}

} // namespace
