/*
 * Exercises the engine's JSON helpers on small records: optional members, enums written as names,
 * records picked by a "type" member, the nesting limit and checked integer reads. The records keep
 * their to_json and from_json in their own namespace, because nlohmann finds these functions by
 * argument-dependent lookup. Reading a record therefore runs from get or JsonTypes into from_json
 * and on to the helpers. The tests share no state: registries and log captures are locals of the
 * test that uses them.
 */
#include "platform/core/Json.h"
#include "support/LogCapture.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace records {

enum class Shade { Light, Dark };
// These names are the text stored in JSON, so renaming one breaks documents already written.
LUMVALE_JSON_ENUM(Shade, { { Shade::Light, "Light" }, { Shade::Dark, "Dark" } })

struct Tile {
    std::string name;
    std::optional<int> level;
    Shade shade = Shade::Light;
};

void to_json(nlohmann::json& json, const Tile& tile)
{
    // The assignment replaces the whole value, so the optional member has to be added after it;
    // the other way round level would be lost.
    json = { { "name", tile.name }, { "shade", tile.shade } };
    engine::WriteOptional(json, "level", tile.level);
}

void from_json(const nlohmann::json& json, Tile& tile)
{
    // at() throws when the member is missing, which makes name and shade required.
    json.at("name").get_to(tile.name);
    json.at("shade").get_to(tile.shade);
    engine::ReadOptional(json, "level", tile.level);
}

struct Reward {
    // Records read by type are held through a pointer to this base, so deleting them needs the
    // virtual destructor, and dynamic_cast needs a virtual member.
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
    // No "type" is written here; JsonTypes adds it, so the record itself does not know the name it
    // is registered under.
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
    // nlohmann::json keeps its keys sorted, so the text can be compared exactly. An unset level
    // leaves no member at all, not a null.
    EXPECT_EQ(json.dump(), R"({"name":"rose","shade":"Dark"})");
    tile.level = 3;
    auto back = nlohmann::json(tile).get<records::Tile>();
    EXPECT_EQ(back.level, 3);
    EXPECT_EQ(back.shade, records::Shade::Dark);
    // An explicit null reads as unset, where a plain conversion to int would throw.
    EXPECT_FALSE(nlohmann::json::parse(R"({"name":"a","shade":"Light","level":null})").get<records::Tile>().level);
}

TEST(JsonTest, UnknownEnumNamesAndTypesAreRejected)
{
    // The library's own enum macro would turn an unknown name into the first entry of its table;
    // here it has to throw.
    EXPECT_THROW(
        nlohmann::json::parse(R"({"name":"a","shade":"Pink"})").get<records::Tile>(), nlohmann::json::exception);
    EXPECT_THROW(nlohmann::json::parse(R"({"name":"a","shade":1})").get<records::Tile>(), nlohmann::json::exception);

    engine::JsonTypes<records::Reward> rewards;
    rewards.Add<records::Coins>("coins").Add<records::Item>("item");
    // A name nobody registered and a missing "type" are both errors, not an empty result.
    EXPECT_THROW(rewards.Read(nlohmann::json::parse(R"({"type":"gems"})")), nlohmann::json::exception);
    EXPECT_THROW(rewards.Read(nlohmann::json::parse(R"({"amount":1})")), nlohmann::json::exception);
}

TEST(JsonTest, PolymorphicRecordsAreChosenByType)
{
    engine::JsonTypes<records::Reward> rewards;
    rewards.Add<records::Coins>("coins").Add<records::Item>("item");
    auto reward = rewards.Read(nlohmann::json::parse(R"({"type":"item","id":"tulip"})"));
    auto* item = dynamic_cast<records::Item*>(reward.get());
    // ASSERT, not EXPECT, because the next check dereferences the pointer.
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->id, "tulip");
    records::Coins coins;
    coins.amount = 5;
    // Both sides are compared as parsed values, so the order of the members does not matter.
    EXPECT_EQ(rewards.Write(coins), nlohmann::json::parse(R"({"type":"coins","amount":5})"));
}

TEST(JsonTest, TryParseJsonLogsOneErrorNamingWhatWasRead)
{
    testsupport::LogCapture log;
    // The text stops after the colon, so it cannot parse. The second argument is the name the log
    // line must contain.
    EXPECT_FALSE(engine::TryParseJson("{\"a\":", "the order file"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "the order file"), 1);
    EXPECT_EQ(engine::TryParseJson("[1,2]", "a list")->size(), 2u);
}

// Builds a document by repeating open and then close: Nested(2) gives [[]]. With "[{\"a\":" each
// repeat opens two levels, so a depth of 100000 nests 200000 deep.
std::string Nested(int depth, const std::string& open = "[", const std::string& close = "]")
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    // An opener that ends in a colon still needs a value, so Nested(2, "{\"a\":", "}") gives
    // {"a":{"a":0}}.
    if (open.ends_with(":"))
        text += "0";
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

TEST(JsonTest, DocumentsDeeperThanTheLimitAreRefusedBeforeAnythingCopiesThem)
{
    // The limit is inclusive: exactly MaxJsonDepth levels parse and one more is refused. The size
    // is 1 because the outermost level holds just the next one.
    EXPECT_EQ(engine::ParseJson(Nested(engine::MaxJsonDepth)).size(), 1u);
    EXPECT_EQ(engine::ParseJson<nlohmann::ordered_json>(Nested(engine::MaxJsonDepth, "{\"a\":", "}")).size(), 1u);
    for (const auto& deep :
        { Nested(engine::MaxJsonDepth + 1), Nested(10000, "{\"a\":", "}"), Nested(100000, "[{\"a\":", "}]") }) {
        EXPECT_THROW(engine::ParseJson(deep), nlohmann::json::exception);
        EXPECT_THROW(engine::ParseJson<nlohmann::ordered_json>(deep), nlohmann::json::exception);

        // A fresh capture for each document keeps the count at one. It is checked before
        // TryParseJson runs, which logs failures of its own.
        testsupport::LogCapture log;
        EXPECT_TRUE(engine::ParseJsonOrDiscarded(deep).is_discarded());
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "deeper than 128 levels"), 1);
        EXPECT_FALSE(engine::TryParseJson(deep, "a deep file"));
    }
    testsupport::LogCapture log;
    // Text that is merely malformed is discarded without an error line, unlike text that is too
    // deep.
    EXPECT_TRUE(engine::ParseJsonOrDiscarded("{").is_discarded());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(JsonTest, IntegersAreReadCheckedAgainstTheirField)
{
    struct Case {
        const char* json;
        std::optional<std::int64_t> asInt64; // none: refused
        std::optional<std::int32_t> asInt32;
        std::optional<std::uint32_t> asUInt32;
    };
    // A number with a fraction part passes only if it is whole and in range: 7.0 reads as 7, 2.5
    // is refused. 2147483648 is one past INT32_MAX, so only the int32 read refuses it.
    // 9223372036854775807 passes as an integer, but written with an exponent it parses as a double
    // and rounds up to 2^63, one past INT64_MAX.
    const Case cases[] = {
        { "7", 7, 7, 7u },
        { "-3", -3, -3, std::nullopt },
        { "7.0", 7, 7, 7u },
        { "2.5", std::nullopt, std::nullopt, std::nullopt },
        { "1e23", std::nullopt, std::nullopt, std::nullopt },
        { "-1e51", std::nullopt, std::nullopt, std::nullopt },
        { "4294967295", 4294967295, std::nullopt, 4294967295u },
        { "2147483648", 2147483648, std::nullopt, 2147483648u },
        { "-2147483648", -2147483648LL, INT32_MIN, std::nullopt },
        { "18446744073709551615", std::nullopt, std::nullopt, std::nullopt },
        { "9223372036854775807", INT64_MAX, std::nullopt, std::nullopt },
        { "9.223372036854775807e18", std::nullopt, std::nullopt, std::nullopt },
        { "\"5\"", std::nullopt, std::nullopt, std::nullopt },
        { "true", std::nullopt, std::nullopt, std::nullopt },
    };
    // The argument only selects the field type. Just the library's exceptions count as a refusal;
    // another type would escape and fail the test.
    const auto read = [](const nlohmann::json& j, auto field) -> std::optional<decltype(field)> {
        try {
            engine::GetValue(j, field);
            return field;
        } catch (const nlohmann::json::exception&) {
            return std::nullopt;
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto j = nlohmann::json::parse(c.json);
        EXPECT_EQ(read(j, std::int64_t {}), c.asInt64);
        EXPECT_EQ(read(j, std::int32_t {}), c.asInt32);
        EXPECT_EQ(read(j, std::uint32_t {}), c.asUInt32);
    }

    // Inside lists, maps and optionals every entry is checked; other members convert as before.
    std::optional<std::map<std::string, std::int32_t>> steps;
    // The check reaches through the optional and the map: 2.0 becomes 2, while 1e10 below is
    // outside int32 and makes the whole read throw.
    engine::GetValue(nlohmann::json::parse(R"({"a":1,"b":2.0})"), steps);
    EXPECT_EQ(steps, (std::map<std::string, std::int32_t> { { "a", 1 }, { "b", 2 } }));
    EXPECT_THROW(engine::GetValue(nlohmann::json::parse(R"({"a":1,"b":1e10})"), steps), nlohmann::json::exception);
    std::vector<std::int32_t> list;
    EXPECT_THROW(engine::GetValue(nlohmann::json::parse("[1,2,3e30]"), list), nlohmann::json::exception);
    std::optional<std::int32_t> level;
    EXPECT_THROW(
        engine::ReadOptional(nlohmann::json::parse(R"({"level":4e34})"), "level", level), nlohmann::json::exception);
    // Float fields take whole and fractional numbers alike. Both values are exact in binary, so
    // comparing for equality works.
    std::vector<float> weights;
    engine::GetValue(nlohmann::json::parse("[0.5,2]"), weights);
    EXPECT_EQ(weights, (std::vector<float> { 0.5f, 2.0f }));
}

} // namespace
