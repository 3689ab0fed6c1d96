/*
 * Checks that Stat survives its binary form, that its JSON form has the expected names, and that
 * Decimal keeps its scale. FullRecord supplies the record that several tests write through a
 * BinaryWriter and read back over the writer's bytes, while the older layouts are written field by
 * field by hand. Bad input is expected to end in an exception: out_of_range for a record cut
 * short, invalid_argument for text that is not UTF-8. The tests share no state and can run in any
 * order.
 */
#include "services/analytics/Stat.h"
#include "services/analytics/BinaryExtensions.h"
#include "services/analytics/Decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

using orvani::BinaryReader;
using orvani::BinaryWriter;
using orvani::Decimal;
using orvani::Stat;
using orvani::analytics::Object;
using orvani::analytics::ObjectMap;

// ScreenName and Subgame stay unset while the other optional texts are filled, so both the null
// and the present branch get written. The round-trip test covers just the payload kinds listed
// here, so a new kind needs an entry.
Stat FullRecord()
{
    Stat stat;
    stat.Id = 77;
    stat.Name = "Currency_Transaction";
    stat.GameType = "merge";
    stat.ScreenName = std::nullopt;
    stat.ArgumentType = "count";
    stat.ArgumentValue = "3";
    stat.Subgame = std::nullopt;
    // The values are picked to show narrowing: 1 << 40 does not fit in 32 bits, 200 does not fit
    // in a signed byte, and 300 characters need a length above 255. 1.5 and 0.25 are exact in
    // binary, so they can be compared for equality.
    stat.Payload = ObjectMap { { "null", std::monostate {} }, { "int", std::int32_t { -5 } },
        { "long", std::int64_t { 1 } << 40 }, { "byte", std::uint8_t { 200 } }, { "float", 1.5f }, { "double", 0.25 },
        { "decimal", Decimal::Parse("-12.3450") }, { "bool", true }, { "text", std::string(300, 'x') } };
    stat.CreatedAt = "2026-01-01T10:00:00.1234567Z";
    stat.AppVersion = "1.2.3";
    stat.Offline = true;
    stat.SessionNumber = 9;
    return stat;
}

TEST(StatTest, BinaryFormRoundTripsEveryValueKind)
{
    const auto stat = FullRecord();
    BinaryWriter writer;
    stat.Serialize(writer);
    // The first byte is the version of the form. Raising it calls for a new case in the test of
    // earlier versions below.
    EXPECT_EQ(writer.Bytes()[0], 6);
    BinaryReader reader(writer.Bytes());
    const auto back = Stat::Deserialize(reader);
    // A field written but not read at the end would leave bytes over and show up here.
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_EQ(back.Id, 77);
    EXPECT_EQ(back.Name, stat.Name);
    EXPECT_EQ(back.GameType, stat.GameType);
    EXPECT_EQ(back.ScreenName, std::nullopt);
    EXPECT_EQ(back.ArgumentValue, "3");
    EXPECT_EQ(back.CreatedAt, stat.CreatedAt);
    EXPECT_TRUE(back.Offline);
    EXPECT_EQ(back.SessionNumber, 9);
    ASSERT_TRUE(back.Payload);
    EXPECT_EQ(*back.Payload, *stat.Payload);
    // The text also pins the scale: -12.345 is the same number but would fail.
    EXPECT_EQ(std::get<Decimal>(back.Payload->at("decimal")).ToString(), "-12.3450");
}

// Records written by earlier versions of the form read back with what they held.
TEST(StatTest, ReadsEveryEarlierVersion)
{
    // Each version appends to the one before: 2 adds the offline flag, 3 the session number, 4
    // five nullable texts and 5 the id. A field the version lacks must read back as its default.
    struct Case {
        std::uint8_t version;
        bool hasOffline, hasSession, hasTexts, hasId;
    };
    for (const auto& c : { Case { 1, false, false, false, false }, Case { 2, true, false, false, false },
             Case { 3, true, true, false, false }, Case { 4, true, true, true, false },
             Case { 5, true, true, true, true } }) {
        BinaryWriter w;
        w.WriteByte(c.version);
        w.WriteByte(0);
        w.WriteString("Old");
        w.WriteString("0.9");
        // The entry count comes before the key and value pairs; here there is one pair.
        w.WriteInt32(1);
        w.WriteString("k");
        w.WriteString("v"); // before version 6 payload values are plain strings
        w.WriteString("2020-01-01T00:00:00.0000000Z");
        if (c.hasOffline)
            w.WriteBool(true);
        if (c.hasSession)
            w.WriteInt32(4);
        if (c.hasTexts) {
            orvani::BinaryExtensions::WriteNullableString(w, "gt");
            for (int i = 0; i < 4; ++i)
                orvani::BinaryExtensions::WriteNullableString(w, std::nullopt);
        }
        if (c.hasId)
            w.WriteInt32(12);
        BinaryReader r(w.Bytes());
        const auto stat = Stat::Deserialize(r);
        // The cast prints the version as a number; a uint8_t would be streamed as a character.
        EXPECT_EQ(r.Remaining(), 0u) << int(c.version);
        EXPECT_EQ(stat.Name, "Old");
        EXPECT_EQ(std::get<std::string>(stat.Payload->at("k")), "v");
        EXPECT_EQ(stat.Offline, c.hasOffline);
        EXPECT_EQ(stat.SessionNumber, c.hasSession ? 4 : 0);
        EXPECT_EQ(stat.GameType, c.hasTexts ? std::optional<std::string>("gt") : std::nullopt);
        EXPECT_EQ(stat.Id, c.hasId ? 12 : 0);
    }
    // A single zero byte is a complete record with no name and no payload, and it must not throw.
    const std::vector<std::uint8_t> empty { 0 };
    BinaryReader r(empty);
    const auto stat = Stat::Deserialize(r);
    EXPECT_TRUE(stat.Name.empty());
    EXPECT_FALSE(stat.Payload);
}

TEST(StatTest, TruncatedRecordThrowsInsteadOfReadingPastIt)
{
    BinaryWriter writer;
    FullRecord().Serialize(writer);
    auto bytes = writer.Bytes();
    // Cutting the tail leaves the version byte and the leading fields readable, so the failure has
    // to come from a bounds check late in the record.
    bytes.resize(bytes.size() - 3);
    BinaryReader reader(bytes);
    EXPECT_THROW(Stat::Deserialize(reader), std::out_of_range);
}

TEST(StatTest, TextThatIsNotUtf8IsRefusedAtReadingWhereverItSits)
{
    // 0xC3 opens a two-byte UTF-8 sequence, and the string ends before its second byte.
    const std::string bad = "caf\xc3";
    const std::pair<const char*, void (*)(Stat&, const std::string&)> places[] = {
        { "name", [](Stat& s, const std::string& t) { s.Name = t; } },
        { "app version", [](Stat& s, const std::string& t) { s.AppVersion = t; } },
        { "created at", [](Stat& s, const std::string& t) { s.CreatedAt = t; } },
        { "screen name", [](Stat& s, const std::string& t) { s.ScreenName = t; } },
        { "payload key",
            [](Stat& s, const std::string& t) {
                s.Payload = ObjectMap { { t, std::string("v") } };
            } },
        { "payload text", [](Stat& s, const std::string& t) { (*s.Payload)["k"] = t; } },
    };
    for (const auto& [place, put] : places) {
        SCOPED_TRACE(place);
        auto stat = FullRecord();
        put(stat, bad);
        EXPECT_FALSE(stat.HasValidText());
        BinaryWriter writer;
        // Writing does not check the text: Serialize must get through here, and the refusal comes
        // from Deserialize.
        stat.Serialize(writer);
        BinaryReader reader(writer.Bytes());
        EXPECT_THROW(Stat::Deserialize(reader), std::invalid_argument);

        // The same setter overwrites the bad text with complete two-byte and four-byte sequences,
        // so the record becomes valid again.
        put(stat, "caf\xc3\xa9 \xf0\x9f\x8e\x89");
        EXPECT_TRUE(stat.HasValidText());
        // By default dump() throws on text that is not UTF-8, so a record that passes HasValidText
        // must also be printable as JSON.
        EXPECT_NO_THROW(nlohmann::json(stat).dump());
    }
}

TEST(StatTest, JsonFormUsesTheWireNamesAndNulls)
{
    const nlohmann::json j = FullRecord();
    EXPECT_EQ(j.at("id"), 77);
    // SessionNumber goes out under the name session_id. Unset optionals are present as null, and
    // at() would throw if the key were left out.
    EXPECT_EQ(j.at("session_id"), 9);
    EXPECT_TRUE(j.at("screen_name").is_null());
    EXPECT_TRUE(j.at("subgame").is_null());
    EXPECT_EQ(j.at("argument_type"), "count");
    EXPECT_EQ(j.at("created_at"), "2026-01-01T10:00:00.1234567Z");
    EXPECT_EQ(j.at("app_version"), "1.2.3");
    EXPECT_EQ(j.at("offline"), true);
    const auto& payload = j.at("payload");
    EXPECT_TRUE(payload.at("null").is_null());
    EXPECT_EQ(payload.at("byte"), 200);
    EXPECT_EQ(payload.at("bool"), true);
    // A decimal becomes a plain JSON number, so the trailing zero of -12.3450 is not kept.
    EXPECT_DOUBLE_EQ(payload.at("decimal").get<double>(), -12.345);
    Stat bare;
    EXPECT_TRUE(nlohmann::json(bare).at("payload").is_null());
}

TEST(StatTest, DatesHaveSevenFractionDigits)
{
    const auto at = engine::DateTime::FromParts(2026, 3, 4, 5, 6, 7);
    EXPECT_EQ(Stat::FormatDate(at), "2026-03-04T05:06:07.0000000Z");
    // One TimeSpan unit is the last of the seven digits, so 1234 is padded to .0001234.
    EXPECT_EQ(Stat::FormatDate(at + engine::TimeSpan { 1234 }), "2026-03-04T05:06:07.0001234Z");
}

TEST(DecimalTest, KeepsScaleAndCutsDownToDecimals)
{
    struct Case {
        const char* value;
        int decimals;
        const char* floor;
        const char* fixed;
    };
    // Floor goes towards minus infinity and ToFixed to the nearest value: 12.345678 at 2 decimals
    // gives 12.34 and 12.35, and -0.000004 at 5 gives -0.00001 and 0.00000 without a sign. Floor
    // leaves 1.5 as it is, while ToFixed pads it to 1.50000.
    for (const auto& c : { Case { "0.000004", 5, "0.00000", "0.00000" }, Case { "0.000011", 5, "0.00001", "0.00001" },
             Case { "1.5", 5, "1.5", "1.50000" }, Case { "-0.000004", 5, "-0.00001", "0.00000" },
             Case { "12.345678", 2, "12.34", "12.35" } }) {
        const auto d = Decimal::Parse(c.value);
        EXPECT_EQ(d.ToString(), c.value);
        EXPECT_EQ(d.Floor(c.decimals).ToString(), c.floor) << c.value;
        EXPECT_EQ(d.ToFixed(c.decimals), c.fixed) << c.value;
    }
    EXPECT_EQ((Decimal::Parse("0.000011") - Decimal::Parse("0.00001")).ToString(), "0.000001");
    EXPECT_EQ((Decimal::Parse("0.000004") + Decimal::Parse("0.0")).ToString(), "0.000004");
    // The last text is well formed but has more than 28 fraction digits, and it must be refused,
    // not rounded.
    for (const char* bad : { "", "-", "1.2.3", "abc", "1e5", "0.0000000000000000000000000001234" })
        EXPECT_ANY_THROW(Decimal::Parse(bad)) << bad;

    std::uint32_t lo, mid, hi, flags;
    // This is -(2^96 - 1), which fills all three 32-bit words; the sign is the top bit of flags
    // and the scale is zero. The middle word is checked through the round trip.
    Decimal::Parse("-79228162514264337593543950335").GetBits(lo, mid, hi, flags);
    EXPECT_EQ(lo, 0xFFFFFFFFu);
    EXPECT_EQ(hi, 0xFFFFFFFFu);
    EXPECT_EQ(flags, 0x80000000u);
    EXPECT_EQ(Decimal::FromBits(lo, mid, hi, flags).ToString(), "-79228162514264337593543950335");
}

} // namespace
