/*
 * Encodes and decodes optional strings and variant values as one leading byte followed by the
 * payload. For strings that byte says whether text follows; for variants it is a ByteType tag that
 * tells the reader which read call to make. Nothing else describes the data, so each writer and
 * its reader must agree on tags, field order and widths.
 */
#include "services/analytics/BinaryExtensions.h"

#include <type_traits>

namespace orvani {

void BinaryExtensions::WriteNullableString(BinaryWriter& writer, const std::optional<std::string>& text)
{
    if (!text) {
        writer.WriteByte(0);
        return;
    }
    // The marker keeps an empty string apart from a missing one: empty text is written as 1 and
    // then a string of no characters.
    writer.WriteByte(1);
    writer.WriteString(*text);
}

std::optional<std::string> BinaryExtensions::ReadNullableString(BinaryReader& reader)
{
    if (reader.ReadByte() != 1)
        return std::nullopt;
    return reader.ReadString();
}

void BinaryExtensions::WriteObject(BinaryWriter& writer, const analytics::Object& value)
{
    // The branch is picked at compile time from the alternative's exact type, so an int32 of 7 is
    // written as tag 1 and then WriteInt32(7), while an int64 of 7 gets tag 6 and WriteInt64.
    std::visit(
        [&writer](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                writer.WriteByte(static_cast<std::uint8_t>(ByteType::Null));
            } else if constexpr (std::is_same_v<T, std::int32_t>) {
                writer.WriteByte(static_cast<std::uint8_t>(ByteType::Int));
                writer.WriteInt32(v);
            } else if constexpr (std::is_same_v<T, float>) {
                writer.WriteByte(static_cast<std::uint8_t>(ByteType::Float));
                writer.WriteFloat(v);
            } else if constexpr (std::is_same_v<T, double>) {
                writer.WriteByte(static_cast<std::uint8_t>(ByteType::Double));
                writer.WriteDouble(v);
            } else if constexpr (std::is_same_v<T, Decimal>) {
                writer.WriteByte(static_cast<std::uint8_t>(ByteType::Decimal));
                std::uint32_t lo, mid, hi, flags;
                // The decimal travels as its raw bits, so scale and sign survive without rounding.
                v.GetBits(lo, mid, hi, flags);
                writer.WriteUInt32(lo);
                writer.WriteUInt32(mid);
                writer.WriteUInt32(hi);
                writer.WriteUInt32(flags);
            } else if constexpr (std::is_same_v<T, std::string>) {
                writer.WriteByte(static_cast<std::uint8_t>(ByteType::String));
                writer.WriteString(v);
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                writer.WriteByte(static_cast<std::uint8_t>(ByteType::Long));
                writer.WriteInt64(v);
            } else if constexpr (std::is_same_v<T, std::uint8_t>) {
                writer.WriteByte(static_cast<std::uint8_t>(ByteType::Byte));
                writer.WriteByte(v);
            } else {
                // A new alternative in the variant stops the build here until it has a branch; it
                // then needs a tag and a case in ReadObject too.
                static_assert(std::is_same_v<T, bool>);
                writer.WriteByte(static_cast<std::uint8_t>(ByteType::Bool));
                writer.WriteBool(v);
            }
        },
        value);
}

analytics::Object BinaryExtensions::ReadObject(BinaryReader& reader)
{
    // Each case returns the type its tag was written from, so the value comes back in the same
    // variant alternative.
    switch (static_cast<ByteType>(reader.ReadByte())) {
    case ByteType::Null:
        return std::monostate {};
    case ByteType::Int:
        return reader.ReadInt32();
    case ByteType::Float:
        return reader.ReadFloat();
    case ByteType::Double:
        return reader.ReadDouble();
    case ByteType::Decimal: {
        // Read into locals one by one because C++ does not fix the order in which function
        // arguments are evaluated; reads inside the call could swap the words.
        const auto lo = reader.ReadUInt32();
        const auto mid = reader.ReadUInt32();
        const auto hi = reader.ReadUInt32();
        const auto flags = reader.ReadUInt32();
        return Decimal::FromBits(lo, mid, hi, flags);
    }
    case ByteType::Long:
        return reader.ReadInt64();
    case ByteType::Byte:
        return reader.ReadByte();
    case ByteType::Bool:
        return reader.ReadBool();
    // The String tag has no case of its own and lands here as well.
    default:
        return reader.ReadString();
    }
}

} // namespace orvani
