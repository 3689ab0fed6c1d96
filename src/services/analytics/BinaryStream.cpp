/*
 * Encodes strings, floats and doubles as little-endian bytes and decodes them again under bounds
 * checks. Floating-point values travel as their bit patterns through the same raw integer path as
 * the integers. Reads start with a length check that throws before a byte outside the record is
 * touched. Values carry no type tags, so a reader must ask for them in the order they were
 * written.
 */
#include "services/analytics/BinaryStream.h"

#include <bit>
#include <stdexcept>

namespace orvani {

void BinaryWriter::WriteFloat(float value)
{
    WriteRaw(std::bit_cast<std::uint32_t>(value), 4);
}

void BinaryWriter::WriteDouble(double value)
{
    WriteRaw(std::bit_cast<std::uint64_t>(value), 8);
}

void BinaryWriter::WriteString(std::string_view text)
{
    // The length is written low seven bits first, and the top bit of a byte says that another
    // follows: 300 becomes 0xAC, 0x02.
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
        bytes_.push_back(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    bytes_.push_back(static_cast<std::uint8_t>(length));
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void BinaryReader::Need(std::size_t count) const
{
    // Comparing with the bytes left, not adding count to position_, keeps a huge count from
    // wrapping round and passing.
    if (count > Remaining())
        throw std::out_of_range("record ends before its data");
}

std::uint8_t BinaryReader::ReadByte()
{
    Need(1);
    return bytes_[position_++];
}

std::uint64_t BinaryReader::ReadRaw(int size)
{
    // The check covers the whole value first, so a failed read leaves position_ where it was.
    Need(static_cast<std::size_t>(size));
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i)
        value |= static_cast<std::uint64_t>(bytes_[position_ + static_cast<std::size_t>(i)]) << (8 * i);
    position_ += static_cast<std::size_t>(size);
    return value;
}

float BinaryReader::ReadFloat()
{
    return std::bit_cast<float>(static_cast<std::uint32_t>(ReadRaw(4)));
}

double BinaryReader::ReadDouble()
{
    return std::bit_cast<double>(ReadRaw(8));
}

std::string BinaryReader::ReadString()
{
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        // Shifts 0 to 28 allow five length bytes; a sixth is refused, which also ends a run of
        // continuation bytes.
        if (shift > 28)
            throw std::out_of_range("string length is malformed");
        const auto byte = ReadByte();
        length |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            break;
    }
    // The length comes from the data, so it is checked before the string is allocated.
    Need(length);
    std::string text(reinterpret_cast<const char*>(bytes_.data() + position_), length);
    position_ += length;
    return text;
}

} // namespace orvani
