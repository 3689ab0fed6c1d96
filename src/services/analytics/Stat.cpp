/*
 * Turns an analytics record into its binary form and back, and into the JSON object used for
 * upload. The binary form opens with a version byte, and the reader uses it to stop where an older
 * layout ended, so writer and reader must keep the same field order. Records read back are checked
 * for UTF-8 before they are handed out, because the JSON library refuses other bytes when it
 * writes text. The date formatter supplies the fixed-width text kept in a record.
 */
#include "services/analytics/Stat.h"

#include "services/analytics/BinaryExtensions.h"

#include "platform/core/Utf8.h"

#include <stdexcept>

#include <type_traits>

namespace orvani {

void Stat::Serialize(BinaryWriter& writer) const
{
    // The version goes first because the reader must know the layout before it reads anything
    // else. A change to the fields below needs a new version number and a matching branch in
    // ReadFields.
    writer.WriteByte(BinaryVersion);
    writer.WriteByte(Type);
    writer.WriteString(Name);
    writer.WriteString(AppVersion);
    // A missing payload and an empty one both store a count of 0, so an empty payload comes back
    // as a missing one.
    writer.WriteInt32(Payload ? static_cast<std::int32_t>(Payload->size()) : 0);
    if (Payload) {
        for (const auto& [key, value] : *Payload) {
            writer.WriteString(key);
            BinaryExtensions::WriteObject(writer, value);
        }
    }
    writer.WriteString(CreatedAt);
    writer.WriteBool(Offline);
    writer.WriteInt32(SessionNumber);
    BinaryExtensions::WriteNullableString(writer, GameType);
    BinaryExtensions::WriteNullableString(writer, ScreenName);
    BinaryExtensions::WriteNullableString(writer, ArgumentType);
    BinaryExtensions::WriteNullableString(writer, ArgumentValue);
    BinaryExtensions::WriteNullableString(writer, Subgame);
    // WarningEvent is not written, so a record read back has it false.
    writer.WriteInt32(Id);
}

namespace {

// Later versions mostly append fields, so each early return leaves the newer fields at their
// defaults. A version 3 record, for example, ends after SessionNumber: its GameType stays empty
// and its Id stays 0.
Stat ReadFields(BinaryReader& reader)
{
    Stat stat;
    const auto version = reader.ReadByte();
    // A version 0 record is this one byte alone and yields a default record.
    if (version == 0)
        return stat;
    stat.Type = reader.ReadByte();
    stat.Name = reader.ReadString();
    stat.AppVersion = reader.ReadString();
    const auto count = reader.ReadInt32();
    if (count > 0) {
        stat.Payload.emplace();
        // Before version 6 payload values were plain strings; from 6 on each is read by
        // ReadObject, the counterpart of WriteObject. A key that occurs twice keeps its last
        // value.
        for (std::int32_t i = 0; i < count; ++i) {
            auto key = reader.ReadString();
            analytics::Object value
                = version < 6 ? analytics::Object(reader.ReadString()) : BinaryExtensions::ReadObject(reader);
            (*stat.Payload)[std::move(key)] = std::move(value);
        }
    }
    stat.CreatedAt = reader.ReadString();
    if (version <= 1)
        return stat;
    stat.Offline = reader.ReadBool();
    if (version == 2)
        return stat;
    stat.SessionNumber = reader.ReadInt32();
    if (version <= 3)
        return stat;
    stat.GameType = BinaryExtensions::ReadNullableString(reader);
    stat.ScreenName = BinaryExtensions::ReadNullableString(reader);
    stat.ArgumentType = BinaryExtensions::ReadNullableString(reader);
    stat.ArgumentValue = BinaryExtensions::ReadNullableString(reader);
    stat.Subgame = BinaryExtensions::ReadNullableString(reader);
    if (version == 4)
        return stat;
    stat.Id = reader.ReadInt32();
    return stat;
}

bool IsText(const std::optional<std::string>& text)
{
    return !text || engine::IsValidUtf8(*text);
}

} // namespace

Stat Stat::Deserialize(BinaryReader& reader)
{
    // The record is read to its end before its texts are checked, so when the check throws, the
    // reader already stands behind the record.
    auto stat = ReadFields(reader);
    if (!stat.HasValidText())
        throw std::invalid_argument("a text of the record is not UTF-8");
    return stat;
}

// Payload values that are not strings pass unchecked, since only text can break the encoding. An
// absent optional text counts as valid.
bool Stat::HasValidText() const
{
    if (!engine::IsValidUtf8(Name) || !engine::IsValidUtf8(CreatedAt) || !engine::IsValidUtf8(AppVersion)
        || !IsText(GameType) || !IsText(ScreenName) || !IsText(ArgumentType) || !IsText(ArgumentValue)
        || !IsText(Subgame))
        return false;
    if (Payload) {
        for (const auto& [key, value] : *Payload) {
            const auto* text = std::get_if<std::string>(&value);
            if (!engine::IsValidUtf8(key) || (text && !engine::IsValidUtf8(*text)))
                return false;
        }
    }
    return true;
}

std::string Stat::FormatDate(engine::DateTime utc)
{
    // Written by hand: every record carries one, so this sits on the logging path.
    std::string text = "0000-00-00T00:00:00.0000000Z";
    // Fills a field from its last digit leftwards: put(3, 2026, 4) writes 6, 2, 0, 2 at positions
    // 3, 2, 1, 0. Shorter numbers keep leading zeros, so month 1 becomes "01", and the separators
    // of the template are never touched.
    const auto put = [&text](std::size_t end, std::int64_t value, int digits) {
        for (int i = 0; i < digits; ++i, value /= 10)
            text[end - static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
    };
    put(3, utc.Year(), 4);
    put(6, utc.Month(), 2);
    put(9, utc.Day(), 2);
    put(12, utc.Hour(), 2);
    put(15, utc.Minute(), 2);
    put(18, utc.Second(), 2);
    // The ticks left over within the second are the fraction: a remainder of 5000 gives "0005000"
    // at positions 20 to 26.
    put(26, utc.ticks % engine::TimeSpan::TicksPerSecond, 7);
    return text;
}

namespace {

nlohmann::json ToJson(const analytics::Object& value)
{
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            using T = std::decay_t<decltype(v)>;
            // An empty value becomes JSON null, and a Decimal goes out as a double, so digits
            // beyond a double's precision are lost. The other types convert directly.
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<T, Decimal>)
                return v.ToDouble();
            else
                return v;
        },
        value);
}

nlohmann::json ToJson(const std::optional<std::string>& text)
{
    return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

} // namespace

// The JSON library finds this function by its name and the namespace of Stat, so it must stay in
// orvani under this name. Absent texts are sent as null instead of being left out, which keeps the
// set of keys the same for every record.
void to_json(nlohmann::json& j, const Stat& stat)
{
    nlohmann::json payload = nullptr;
    if (stat.Payload) {
        // Starting from an object makes an empty payload "{}", while a missing one stays null.
        payload = nlohmann::json::object();
        for (const auto& [key, value] : *stat.Payload)
            payload[key] = ToJson(value);
    }
    j = nlohmann::json { { "id", stat.Id }, { "name", stat.Name }, { "game_type", ToJson(stat.GameType) },
        { "screen_name", ToJson(stat.ScreenName) }, { "argument_type", ToJson(stat.ArgumentType) },
        { "argument_value", ToJson(stat.ArgumentValue) }, { "subgame", ToJson(stat.Subgame) },
        { "payload", std::move(payload) }, { "created_at", stat.CreatedAt }, { "app_version", stat.AppVersion },
        { "offline", stat.Offline }, { "session_id", stat.SessionNumber } };
}

} // namespace orvani
