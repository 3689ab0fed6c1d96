#include "ServicesFixture.h"

#include "services/core/RemoteConfig.h"
#include "services/storage/SimpleStorage.h"

#include <gmock/gmock.h>

#include <limits>
#include <variant>

namespace {

using orvani::RemoteConfig;
using servicestest::ScopedContentDir;
using servicestest::ServicesTest;
using Json = nlohmann::json;

class RemoteConfigTest : public ServicesTest {
protected:
    RemoteConfigTest()
    {
        Defaults("{}");
        orvani::SDK::SetRemoteConfig(shared);
    }
    void Defaults(std::string_view document) { content.Write("resources/RemoteConfig.txt", document); }

    testsupport::TempDir content;
    ScopedContentDir scopedContent { content.Path() };
    // The facade's instance, so file writes read their switch from the one under test.
    std::shared_ptr<RemoteConfig> shared = std::make_shared<RemoteConfig>();
    RemoteConfig& config = *shared;
};

struct Conversion {
    const char* name;
    Json value;
    std::optional<bool> asBool; // none: the explicit default
    std::optional<int> asInt;
    std::optional<std::int64_t> asLong;
    std::optional<float> asFloat;
};

TEST_F(RemoteConfigTest, ScalarGettersConvertOrFallBackToTheExplicitDefault)
{
    const auto none = std::nullopt;
    const std::vector<Conversion> cases {
        { "true", true, true, 1, 1, 1.0f },
        { "false", false, false, 0, 0, 0.0f },
        { "int", 12, true, 12, 12, 12.0f },
        { "zero", 0, false, 0, 0, 0.0f },
        { "half down to even", 2.5, true, 2, 2, 2.5f },
        { "half up to even", 3.5, true, 4, 4, 3.5f },
        { "negative half", -2.5, true, -2, -2, -2.5f },
        { "text int", "12", none, 12, 12, 12.0f },
        { "text with blanks", " 12 ", none, 12, 12, 12.0f },
        { "text real", "2.5", none, none, none, 2.5f },
        { "text TRUE", "TRUE", true, none, none, none },
        { "text false blanks", "  False ", false, none, none, none },
        { "text word", "abc", none, none, none, none },
        { "null", nullptr, false, 0, 0, 0.0f },
        { "object", Json { { "x", 1 } }, none, none, none, none },
        { "array", Json::array({ 1 }), none, none, none, none },
        { "beyond int", 3000000000LL, true, none, 3000000000LL, 3.0e9f },
        { "beyond long", 1.0e19, true, none, none, 1.0e19f },
        { "beyond float", 1.0e39, true, none, none, none },
        { "text beyond int", "3000000000", none, none, 3000000000LL, 3.0e9f },
    };
    RemoteConfig::ValueMap fetched;
    for (const auto& c : cases)
        fetched[c.name] = c.value;
    config.NewValuesFetched(fetched);

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(config.GetBoolWithExplicitDefaultValue(c.name, true), c.asBool.value_or(true));
        EXPECT_EQ(config.GetBoolWithExplicitDefaultValue(c.name, false), c.asBool.value_or(false));
        EXPECT_EQ(config.GetIntWithExplicitDefaultValue(c.name, -77), c.asInt.value_or(-77));
        EXPECT_EQ(config.GetLongWithExplicitDefaultValue(c.name, -77), c.asLong.value_or(-77));
        EXPECT_FLOAT_EQ(config.GetFloatWithExplicitDefaultValue(c.name, -77.0f), c.asFloat.value_or(-77.0f));
    }
    EXPECT_EQ(config.GetInt("missing"), 0);
    EXPECT_EQ(config.GetIntWithExplicitDefaultValue("missing", 5), 5);
    EXPECT_FALSE(config.GetBool("missing"));
}

TEST_F(RemoteConfigTest, TextAndArrayGetters)
{
    config.NewValuesFetched(RemoteConfig::ValueMap { { "s", "hi" }, { "n", 3 }, { "null", nullptr },
        { "ints", Json::array({ 1, 2.5, "3" }) }, { "mixed", Json::array({ 1, "x" }) } });

    EXPECT_EQ(config.GetString("s"), "hi");
    EXPECT_EQ(config.GetStringWithExplicitDefaultValue("n", "d"), "d");
    EXPECT_EQ(config.GetStringWithExplicitDefaultValue("null", "d"), std::nullopt);
    EXPECT_EQ(config.GetStringWithExplicitDefaultValue("missing", "d"), "d");
    EXPECT_EQ(config.GetIntArray("ints", {}), (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(config.GetIntArray("mixed", { 9 }), std::vector<int> { 9 });
    EXPECT_EQ(config.GetIntArray("s", { 9 }), std::vector<int> { 9 });
}

TEST_F(RemoteConfigTest, FetchedKeyReplacesItsDefaultWholeAndMissingKeysReturnToDefaults)
{
    Defaults(R"({"a": 1, "b": {"x": 1, "y": 2}, "c": 3})");
    int updates = 0;
    auto subscription = config.Updated.Subscribe([&] { ++updates; });

    config.NewValuesFetched(RemoteConfig::ValueMap { { "b", Json { { "x", 5 } } }, { "c", 30 } });
    EXPECT_EQ(config.GetInt("a"), 1);
    EXPECT_EQ(config.GetObject<Json>("b"), (Json { { "x", 5 } }));
    EXPECT_EQ(config.GetInt("c"), 30);

    config.NewValuesFetched(RemoteConfig::ValueMap { { "b", Json { { "x", 6 } } } });
    EXPECT_EQ(config.GetInt("c"), 3);
    EXPECT_EQ(updates, 2);

    // A later process starts from the stored map.
    RemoteConfig restarted;
    EXPECT_EQ(restarted.GetObject<Json>("b"), (Json { { "x", 6 } }));
    EXPECT_EQ(restarted.GetInt("c"), 3);
    EXPECT_TRUE(data.Exists("SimpleStorage/OVSAnalytics/remote_config.json"));
}

TEST_F(RemoteConfigTest, NoSettingsChangesNothing)
{
    Defaults(R"({"a": 1})");
    int updates = 0;
    auto subscription = config.Updated.Subscribe([&] { ++updates; });
    config.NewValuesFetched(std::nullopt);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(config.GetInt("a"), 1);
    EXPECT_FALSE(data.Exists("SimpleStorage/OVSAnalytics/remote_config.json"));
}

TEST_F(RemoteConfigTest, DefaultsThatAreNotAnObjectLogOnceAndGettersStillAnswer)
{
    for (const char* document : { "[1, 2]", "{not json", "42" }) {
        SCOPED_TRACE(document);
        Defaults(document);
        log.Clear();
        auto fresh = std::make_shared<RemoteConfig>();
        orvani::SDK::SetRemoteConfig(fresh);
        auto& config = *fresh;
        EXPECT_EQ(config.GetIntWithExplicitDefaultValue("a", 4), 4);
        EXPECT_TRUE(config.GetBoolWithExplicitDefaultValue("b", true));
        config.NewValuesFetched(RemoteConfig::ValueMap { { "a", 8 } });
        EXPECT_EQ(config.GetInt("a"), 8);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "[OVSSDK][RemoteConfig]"), 1);
        orvani::SimpleStorage::Instance().Delete(RemoteConfig::SimpleStorageKey);
    }
}

TEST_F(RemoteConfigTest, UnreadableStoredMapIsIgnored)
{
    Defaults(R"({"a": 1})");
    data.Write("SimpleStorage/OVSAnalytics/remote_config.json", R"({"value": [1], "savedAt": "x"})");
    EXPECT_EQ(config.GetInt("a"), 1);
}

struct Record {
    int x = 0;
};
void from_json(const Json& j, Record& r)
{
    r.x = j.at("x").get<int>();
}

TEST_F(RemoteConfigTest, ObjectGettersLogOnlyValuesThatDoNotConvert)
{
    config.NewValuesFetched(RemoteConfig::ValueMap {
        { "good", Json { { "x", 2 } } }, { "bad", Json { { "y", 2 } } }, { "list", Json::array({ { { "x", 1 } } }) } });

    EXPECT_EQ(config.GetObject<Record>("good")->x, 2);
    EXPECT_EQ(config.GetObject<Record>("missing"), std::nullopt);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(config.GetObject<Record>("bad"), std::nullopt);
    EXPECT_EQ(
        log.Count(engine::LogLevel::Error, "[OVSSDK][RemoteConfig] Failed to deserialize json object for key \"bad\""),
        1);
    EXPECT_EQ(config.GetObjectsArray<Record>("list")->at(0).x, 1);
    EXPECT_EQ(config.GetObjectsArray<Record>("missing"), std::nullopt);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    // A value that is not an array does not convert either.
    EXPECT_EQ(config.GetObjectsArray<Record>("good"), std::nullopt);
    EXPECT_EQ(
        log.Count(engine::LogLevel::Error, "[OVSSDK][RemoteConfig] Failed to deserialize json object for key \"good\""),
        1);
}

TEST_F(RemoteConfigTest, ObjectGettersRefuseNumbersThatDoNotFit)
{
    for (const char* text : { "1e30", "-1e30", "2147483648", "18446744073709551615", "-9223372036854775809", "1.5" }) {
        SCOPED_TRACE(text);
        const auto number = Json::parse(text);
        config.NewValuesFetched(RemoteConfig::ValueMap {
            { "n", number }, { "map", Json { { "a", number } } }, { "list", Json::array({ number }) } });
        const auto errors = log.Count(engine::LogLevel::Error);
        EXPECT_EQ(config.GetObject<int>("n"), std::nullopt);
        EXPECT_EQ((config.GetObject<std::map<std::string, int>>("map")), std::nullopt);
        EXPECT_EQ(config.GetObjectsArray<int>("list"), std::nullopt);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), errors + 3);
    }
    config.NewValuesFetched(RemoteConfig::ValueMap { { "n", 2147483647 } });
    EXPECT_EQ(config.GetObject<int>("n"), 2147483647);
}

TEST_F(RemoteConfigTest, FileWritesFollowTheMoveSwitchInForce)
{
    config.NewValuesFetched(RemoteConfig::ValueMap { { "json_move_serialized_files", true } });
    // The map itself was written before the switch came into force.
    EXPECT_TRUE(data.Exists("SimpleStorage/OVSAnalytics/remote_config.json.temp"));

    orvani::SimpleStorage::Instance().Save("k", 1);
    EXPECT_FALSE(data.Exists("SimpleStorage/k.json.temp"));
}

} // namespace
