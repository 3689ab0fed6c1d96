#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gameserver {

// Lower-case hexadecimal HMAC-SHA256 (64 characters) of message keyed with key.
std::string HmacSha256Hex(std::string_view key, std::string_view message);
// Lower-case hexadecimal SHA-256 of the bytes.
std::string Sha256Hex(std::string_view bytes);
// Compares two texts in time independent of where they differ.
bool EqualsConstantTime(std::string_view a, std::string_view b);

// Standard Base64 with padding (RFC 4648, section 4).
std::string Base64Encode(std::string_view bytes);
// Strict decoding: nullopt for anything that is not canonical padded standard Base64.
std::optional<std::string> Base64Decode(std::string_view text);

// Hexadecimal text of byteCount random bytes from the system's secure generator.
std::string RandomHex(std::size_t byteCount);
// A random GUID in the 36-character lower-case hyphenated form.
std::string RandomGuid();

} // namespace gameserver
