#pragma once

#include "services/analytics/BinaryStream.h"
#include "services/analytics/Event.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orvani {

// The nullable-string and tagged-value encodings of the analytics record.
class BinaryExtensions {
public:
    enum class ByteType : std::uint8_t {
        Null = 0,
        Int = 1,
        Float = 2,
        Double = 3,
        Decimal = 4,
        String = 5,
        Long = 6,
        Byte = 7,
        Bool = 8
    };

    static void WriteNullableString(BinaryWriter& writer, const std::optional<std::string>& text);
    // A leading 1 means a string follows; any other byte means null.
    static std::optional<std::string> ReadNullableString(BinaryReader& reader);
    static void WriteObject(BinaryWriter& writer, const analytics::Object& value);
    // An unknown tag is read as a string.
    static analytics::Object ReadObject(BinaryReader& reader);
};

} // namespace orvani
