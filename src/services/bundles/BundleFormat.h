#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvani::bundles {

// A 128-bit version hash, written as 32 lower-case hexadecimal digits.
struct Hash128 {
    std::array<std::uint8_t, 16> bytes {};

    std::string ToString() const;
    // Exactly 32 hexadecimal digits (either case); none otherwise.
    static std::optional<Hash128> Parse(std::string_view text);
    // The MD5 digest of the bytes.
    static Hash128 Of(std::string_view bytes);
    bool operator==(const Hash128&) const = default;
};

std::uint32_t Crc32(std::string_view bytes);

// What the packer wrote: the bundle's CRC-32 and version hash, both over the archive's bytes.
struct PackedBundle {
    std::uint32_t crc = 0;
    Hash128 hash;
    std::vector<std::string> assets;
};

// The ".manifest" text of a bundle. Its second line is the CRC line and its sixth the hash line,
// the positions the manifest reader relies on.
std::string ManifestText(const std::string& bundleName, const PackedBundle& packed);

// Packs every regular file below folder (names relative to it, "/"-separated, sorted) into the
// archive at output and writes "<output>.manifest" beside it. Throws std::runtime_error naming
// the file on failure.
PackedBundle PackFolder(const std::filesystem::path& folder, const std::filesystem::path& output);

} // namespace orvani::bundles
