/*
 * Wraps OpenSSL digests, constant-time comparison and random bytes, and adds Base64 and GUID text
 * on top. Digests and random bytes share one hexadecimal writer. The digest and random functions
 * throw std::runtime_error when OpenSSL reports failure, while undecodable Base64 is an ordinary
 * nullopt result.
 */
#include "gameserver/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <stdexcept>
#include <vector>

namespace gameserver {

namespace {

std::string ToHex(const unsigned char* bytes, std::size_t length)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (std::size_t i = 0; i < length; ++i) {
        // High four bits first, so byte 0x3f becomes "3f".
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 0x0f]);
    }
    return text;
}

bool IsBase64Char(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

} // namespace

std::string HmacSha256Hex(std::string_view key, std::string_view message)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest {};
    unsigned int length = 0;
    const unsigned char* result = HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()),
        reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest.data(), &length);
    if (result == nullptr)
        throw std::runtime_error("HMAC-SHA256 failed");
    // Only the length bytes OpenSSL reported are converted, since the array is sized for the
    // largest digest. SHA-256 gives 32 bytes, so 64 characters.
    return ToHex(digest.data(), length);
}

std::string Sha256Hex(std::string_view bytes)
{
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest {};
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    return ToHex(digest.data(), length);
}

bool EqualsConstantTime(std::string_view a, std::string_view b)
{
    // The sizes are compared first because CRYPTO_memcmp reads a.size() bytes from both texts.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Base64Encode(std::string_view bytes)
{
    // Every started group of 3 bytes takes 4 characters: 5 bytes give 4 * ((5 + 2) / 3) = 8.
    // EVP_EncodeBlock also writes a closing zero, which lands on the string's own terminator.
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(written));
    return text;
}

std::optional<std::string> Base64Decode(std::string_view text)
{
    // EVP_DecodeBlock skips white space and ignores padding, so check the shape first.
    if (text.size() % 4 != 0)
        return std::nullopt;
    // Only the last two characters may be '='. Any earlier one fails the alphabet check below, so
    // "====" is refused.
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    for (std::size_t i = 0; i < text.size() - padding; ++i) {
        if (!IsBase64Char(text[i]))
            return std::nullopt;
    }
    std::vector<unsigned char> bytes(text.size() / 4 * 3);
    const int written = EVP_DecodeBlock(
        bytes.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (written < 0)
        return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes: "QQ==" reports 3 written, and taking off 2
    // leaves the single byte "A".
    std::string decoded(reinterpret_cast<const char*>(bytes.data()), static_cast<std::size_t>(written) - padding);
    // Encoding again catches spare bits that are not zero: "QR==" also decodes to "A", but that
    // encodes to "QQ==", so it is refused.
    if (Base64Encode(decoded) != text)
        return std::nullopt;
    return decoded;
}

std::string RandomHex(std::size_t byteCount)
{
    std::vector<unsigned char> bytes(byteCount);
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("secure random generator failed");
    return ToHex(bytes.data(), bytes.size());
}

std::string RandomGuid()
{
    // 16 bytes give 32 digits. Position 12 is fixed to the version digit 4, and position 16 is
    // mapped to one of 8, 9, a or b for the variant: '7' is code 55, 55 % 4 is 3, giving 'b'.
    std::string hex = RandomHex(16);
    hex[12] = '4';
    hex[16] = "89ab"[hex[16] % 4];
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-"
        + hex.substr(20);
}

} // namespace gameserver
