#include "platform/core/Json.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace records {

enum class Shade { Light, Dark };
LUMVALE_JSON_ENUM(Shade, { { Shade::Light, "Light" }, { Shade::Dark, "Dark" } })

struct Tile {
    std::string name;
    std::optional<int> level;
    Shade shade = Shade::Light;
};

void to_json(nlohmann::json& json, const Tile& tile)
{
    json = { { "name", tile.name }, { "shade", tile.shade } };
    engine::WriteOptional(json, "level", tile.level);
}

void from_json(const nlohmann::json& json, Tile& tile)
{
    json.at("name").get_to(tile.name);
    json.at("shade").get_to(tile.shade);
    engine::ReadOptional(json, "level", tile.level);
}

struct Reward {
    virtual ~Reward() = default;
};
struct Coins : Reward {
    int amount = 0;
};
struct Item : Reward {
    std::string id;
};
void to_json(nlohmann::json& json, const Coins& coins)
{
    json = { { "amount", coins.amount } };
}
void from_json(const nlohmann::json& json, Coins& coins)
{
    json.at("amount").get_to(coins.amount);
}
void to_json(nlohmann::json& json, const Item& item)
{
    json = { { "id", item.id } };
}
void from_json(const nlohmann::json& json, Item& item)
{
    json.at("id").get_to(item.id);
}

} // namespace records

namespace {

TEST(JsonTest, OptionalMembersAreOmittedWhenUnsetAndEnumsTravelAsNames)
{
    records::Tile tile { "rose", std::nullopt, records::Shade::Dark };
    nlohmann::json json = tile;
    EXPECT_EQ(json.dump(), R"({"name":"rose","shade":"Dark"})");
    tile.level = 3;
    auto back = nlohmann::json(tile).get<records::Tile>();
    EXPECT_EQ(back.level, 3);
    EXPECT_EQ(back.shade, records::Shade::Dark);
    EXPECT_FALSE(nlohmann::json::parse(R"({"name":"a","shade":"Light","level":null})").get<records::Tile>().level);
}

TEST(JsonTest, UnknownEnumNamesAndTypesAreRejected)
{
    EXPECT_THROW(
        nlohmann::json::parse(R"({"name":"a","shade":"Pink"})").get<records::Tile>(), nlohmann::json::exception);
    EXPECT_THROW(nlohmann::json::parse(R"({"name":"a","shade":1})").get<records::Tile>(), nlohmann::json::exception);

    engine::JsonTypes<records::Reward> rewards;
    rewards.Add<records::Coins>("coins").Add<records::Item>("item");
    EXPECT_THROW(rewards.Read(nlohmann::json::parse(R"({"type":"gems"})")), nlohmann::json::exception);
    EXPECT_THROW(rewards.Read(nlohmann::json::parse(R"({"amount":1})")), nlohmann::json::exception);
}

TEST(JsonTest, PolymorphicRecordsAreChosenByType)
{
    engine::JsonTypes<records::Reward> rewards;
    rewards.Add<records::Coins>("coins").Add<records::Item>("item");
    auto reward = rewards.Read(nlohmann::json::parse(R"({"type":"item","id":"tulip"})"));
    auto* item = dynamic_cast<records::Item*>(reward.get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->id, "tulip");
    records::Coins coins;
    coins.amount = 5;
    EXPECT_EQ(rewards.Write(coins), nlohmann::json::parse(R"({"type":"coins","amount":5})"));
}

TEST(JsonTest, TryParseJsonLogsOneErrorNamingWhatWasRead)
{
    testsupport::LogCapture log;
    EXPECT_FALSE(engine::TryParseJson("{\"a\":", "the order file"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "the order file"), 1);
    EXPECT_EQ(engine::TryParseJson("[1,2]", "a list")->size(), 2u);
}

} // namespace
