/*
 * Checks the keyed hash and the Base64 pair on fixed inputs, with one published vector for the
 * hash and a table of accepted and refused texts for the decoder.
 */
#include "gameserver/Crypto.h"

#include <gtest/gtest.h>

namespace gameserver {
namespace {

TEST(GameServerCryptoTest, HmacSha256MatchesTheStandardVector)
{
    // RFC 4231, test case 2.
    EXPECT_EQ(HmacSha256Hex("Jefe", "what do ya want for nothing?"),
        "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(GameServerCryptoTest, Base64DecodesOnlyCanonicalPaddedText)
{
    struct Case {
        std::string text;
        std::optional<std::string> decoded;
    };
    // "YR==" has its padding but sets bits that the single decoded byte does not use, so it is
    // refused although "YQ==" is accepted.
    const Case cases[] = {
        { "", std::string() },
        { "YQ==", std::string("a") },
        { "YWI=", std::string("ab") },
        { "YWJj", std::string("abc") },
        { "+/8=", std::string("\xfb\xff") },
        { "YQ", std::nullopt },
        { "YR==", std::nullopt },
        { "Y Q=", std::nullopt },
        { "YQ=a", std::nullopt },
        { "Y-_=", std::nullopt },
        { "====", std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Base64Decode(c.text), c.decoded) << '"' << c.text << '"';
    // The explicit length, 4 raw bytes and 7 of text, keeps the leading zero byte from ending the
    // string at once.
    const std::string binary("\x00\x01\xfe\xff{\"k\":1}", 11);
    EXPECT_EQ(Base64Decode(Base64Encode(binary)), binary);
}

} // namespace
} // namespace gameserver
