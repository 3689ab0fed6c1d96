/*
 * Holds a pair of little-endian codecs: the writer appends to a buffer it owns, and the reader
 * moves a position through bytes it only borrows. Integers on both sides go through one raw
 * routine each, so the byte order is decided in a single place per direction. A writer can be
 * reused for many records by clearing it between them.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvani {

// Little-endian writer into a growing byte buffer.
class BinaryWriter {
public:
    void WriteByte(std::uint8_t value) { bytes_.push_back(value); }
    void WriteBool(bool value) { bytes_.push_back(value ? 1 : 0); }
    void WriteInt32(std::int32_t value) { WriteRaw(static_cast<std::uint32_t>(value), 4); }
    void WriteUInt32(std::uint32_t value) { WriteRaw(value, 4); }
    void WriteInt64(std::int64_t value) { WriteRaw(static_cast<std::uint64_t>(value), 8); }
    void WriteFloat(float value);
    void WriteDouble(double value);
    // The UTF-8 byte count as a 7-bit variable-length integer, then the bytes.
    void WriteString(std::string_view text);

    // The reference shows the live buffer, so a later write or Clear changes what the caller sees.
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    void Clear() { bytes_.clear(); }

private:
    // Puts out the low size bytes, lowest first: 0x01020304 with size 4 gives 04 03 02 01.
    void WriteRaw(std::uint64_t value, int size)
    {
        for (int i = 0; i < size; ++i)
            bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }

    std::vector<std::uint8_t> bytes_;
};

// Little-endian reader over one record's bytes; reading past the end throws std::out_of_range.
class BinaryReader {
public:
    explicit BinaryReader(std::span<const std::uint8_t> bytes)
        : bytes_(bytes)
    { }

    std::uint8_t ReadByte();
    // A byte other than zero reads as true, not just the 1 that WriteBool puts out.
    bool ReadBool() { return ReadByte() != 0; }
    std::int32_t ReadInt32() { return static_cast<std::int32_t>(ReadRaw(4)); }
    std::uint32_t ReadUInt32() { return static_cast<std::uint32_t>(ReadRaw(4)); }
    std::int64_t ReadInt64() { return static_cast<std::int64_t>(ReadRaw(8)); }
    float ReadFloat();
    double ReadDouble();
    std::string ReadString();

    std::size_t Position() const { return position_; }
    std::size_t Remaining() const { return bytes_.size() - position_; }

private:
    std::uint64_t ReadRaw(int size);
    void Need(std::size_t count) const;

    // The span does not own the bytes; their buffer must outlive the reader.
    std::span<const std::uint8_t> bytes_;
    // Stays at or below bytes_.size(), or the subtraction in Remaining would wrap.
    std::size_t position_ = 0;
};

} // namespace orvani
