/*
 * Checks the sign of CompareVersions over a table of pairs, covering numeric order, missing parts
 * and parts that are not numbers.
 */
#include "hud/VersionNumber.h"

#include <gtest/gtest.h>

namespace {

using lumvale::CompareVersions;

TEST(VersionNumberTest, ComparesPartByPart)
{
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] {
        { "1.0.2", "1.0.3", -1 },
        { "1.0.10", "1.0.9", 1 },
        { "1.0", "1.0.0", 0 },
        { "2", "1.9.9", 1 },
        { "1.0.3", "1.0.3", 0 },
        // A part that is not a number counts as 0.
        { "1.x.5", "1.0.5", 0 },
        { "1.0.beta", "1.0.1", -1 },
        { "", "0", 0 },
    };
    for (const auto& c : cases) {
        const auto result = CompareVersions(c.a, c.b);
        // Reduces the result to -1, 0 or 1, so its size does not matter.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a << " vs " << c.b;
    }
}

} // namespace
