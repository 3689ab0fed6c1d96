/*
 * Runs IsValidUtf8 over a table of byte strings, each paired with the verdict it must give, with
 * the well-formed ones first.
 */
#include "platform/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(Utf8Test, OnlyWellFormedTextPasses)
{
    const std::pair<std::string, bool> cases[] = {
        { "", true },
        { "plain", true },
        { "caf\xc3\xa9", true },
        { "\xe2\x82\xac", true },
        { "\xf0\x9f\x8e\x89", true },
        { "\xf4\x8f\xbf\xbf", true }, // U+10FFFF
        { std::string("a\0b", 3), true },
        { "\xc3", false }, // cut short
        { "\xe2\x82", false },
        { "\x80", false }, // stray continuation
        { "\xc0\xaf", false }, // overlong
        { "\xe0\x80\xaf", false },
        { "\xf0\x80\x80\xaf", false },
        { "\xed\xa0\x80", false }, // surrogate
        { "\xf4\x90\x80\x80", false }, // past U+10FFFF
        { "\xf5\x80\x80\x80", false },
        { "\xff", false },
        { "ok\xc3\x28", false },
    };
    // PrintToString escapes the bytes, so a failure message stays readable for malformed text.
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(engine::IsValidUtf8(text), valid) << testing::PrintToString(text);
}

} // namespace
