/*
 * Runs the JSON reader on small texts and compares its outcome and, for a successful read, the
 * value written back as text. The nesting, value count and deadline limits are each met from both
 * sides, so that a limit moved by one shows up. The deadline comes from a RequestScope and not
 * from an argument.
 */
#include "gameserver/JsonReader.h"
#include "gameserver/RequestContext.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>

namespace {

using gameserver::JsonOutcome;

std::string Nested(int depth)
{
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonReaderTest, KeepsTheOrderAndRefusesWhatIsTooDeepOrHoldsTooMany)
{
    constexpr auto any = std::numeric_limits<std::size_t>::max();
    struct Case {
        const char* name;
        std::string text;
        std::size_t maxValues;
        JsonOutcome outcome;
        std::string read;
    };
    // Containers count as values too: "[1,[2],3]" holds two arrays and three numbers, so 5 just
    // allows it and one more number is too many.
    const Case cases[] = {
        { "members keep their order", R"({"b":1,"a":{"d":[1.5,-2],"c":null},"e":"x"})", any, JsonOutcome::Read,
            R"({"b":1,"a":{"d":[1.5,-2],"c":null},"e":"x"})" },
        { "a repeated key keeps its first place and its last value", R"({"a":1,"b":2,"a":{"c":3}})", any,
            JsonOutcome::Read, R"({"a":{"c":3},"b":2})" },
        { "as many values as allowed", "[1,[2],3]", 5, JsonOutcome::Read, "[1,[2],3]" },
        { "one value too many", "[1,[2],3,4]", 5, JsonOutcome::TooLarge, "" },
        { "members count as values", R"({"a":1,"b":2})", 2, JsonOutcome::TooLarge, "" },
        { "text that is not JSON", R"({"a":)", any, JsonOutcome::Malformed, "" },
        { "text after the value", "[1] 2", any, JsonOutcome::Malformed, "" },
        { "as deep as allowed", Nested(128), any, JsonOutcome::Read, Nested(128) },
        { "one level too deep", Nested(129), any, JsonOutcome::Malformed, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = gameserver::ReadJson(c.text, c.maxValues);
        EXPECT_EQ(read.outcome, c.outcome);
        // A refused text has no value worth comparing, so only its outcome is checked.
        if (c.outcome == JsonOutcome::Read) {
            EXPECT_EQ(read.value.dump(), c.read);
        }
    }
}

TEST(JsonReaderTest, StopsOnceTheRequestsTimeIsUp)
{
    // Builds an array of 10001 zeros, long enough for the reader to look at the clock on the way.
    std::string many = "[0";
    for (int i = 0; i < 10000; ++i)
        many += ",0";
    many += "]";
    EXPECT_EQ(gameserver::ReadJson(many).outcome, JsonOutcome::Read);
    // The deadline is the present moment, so it has passed when the second read starts; the same
    // text was read without trouble before the scope existed.
    const gameserver::RequestScope late({ std::chrono::steady_clock::now(), {} });
    EXPECT_THROW(gameserver::ReadJson(many), gameserver::DeadlinePassed);
}

} // namespace
