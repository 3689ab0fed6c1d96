/*
 * Checks Format, which follows .NET composite formatting: placeholders with an index, an optional
 * width and an optional format. A table pairs rendered texts with expected ones, and a second test
 * covers placeholders that cannot be honoured, which are logged while the call still returns text.
 */
#include "platform/core/Format.h"
#include "support/LogCapture.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::Format;

TEST(FormatTest, CompositeFormatsRenderWithTheInvariantCulture)
{
    struct Case {
        std::string rendered;
        std::string expected;
    };
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. 1.005 still gives 1.00, because
    // the nearest double lies just below it. A value that rounds to zero loses its minus sign, so
    // -0.04 becomes 0.0. In a three-part format the parts serve positive, negative and zero; 0.01
    // rounds to 0.0 and so takes the third. A positive width pads on the left, a negative one on
    // the right.
    const std::vector<Case> cases {
        { Format("{0}", 5), "5" },
        { Format("{0} of {1}", 3, 10), "3 of 10" },
        { Format("{1} before {0}", "b", "a"), "a before b" },
        { Format("{1:N0}", 0, 1234), "1,234" },
        { Format("{0:n0}", -1234), "-1,234" },
        { Format("{0:N0}", 1234567.6), "1,234,568" },
        { Format("{0:N0}", std::int64_t { 1234567890123 }), "1,234,567,890,123" },
        { Format("{0:N}", 1234.5), "1,234.50" },
        { Format("{0:N0}", 999.5), "1,000" },
        { Format("{0:0.00}", 3.14159), "3.14" },
        { Format("{0:0.00}", 2.5), "2.50" },
        { Format("{0:0.00}", 7), "7.00" },
        { Format("{0:0}", 2.5), "3" },
        { Format("{0:0}", -2.5), "-3" },
        { Format("{0:00}", 5), "05" },
        { Format("{0:00}:{1:00}", 3, 7), "03:07" },
        { Format("{0:0.##}", 1.0), "1" },
        { Format("{0:#.##}", 0.5), ".5" },
        { Format("{0:#,##0.#}", 1234.56), "1,234.6" },
        { Format("{0:0%}", 0.256), "26%" },
        { Format("{0:0.0;(0.0);zero}", -1.25), "(1.3)" },
        { Format("{0:0.0;(0.0);zero}", 0.01), "zero" },
        { Format("{0:F2}", 1.005), "1.00" },
        { Format("{0:F2}", 2.0f), "2.00" },
        { Format("{0:F0}", 2.5), "3" },
        { Format("{0:F1}", -0.04), "0.0" },
        { Format("{0:D3}", 7), "007" },
        { Format("{0:D3}", -7), "-007" },
        { Format("{0:P0}", 0.5), "50 %" },
        { Format("{0:X}", 255), "FF" },
        { Format("{0:x4}", 255u), "00ff" },
        { Format("{0:E2}", 12345.0), "1.23E+004" },
        { Format("{0,5}|", 42), "   42|" },
        { Format("{0,-5}|", 42), "42   |" },
        { Format("{0,6:N0}", 1234), " 1,234" },
        { Format("{{{0}}}", 1), "{1}" },
        { Format("{0}", 0.1), "0.1" },
        { Format("{0}", 1.5f), "1.5" },
        { Format("{0}", 1e20), "1E+20" },
        { Format("{0}", 0.00001), "1E-05" },
        { Format("{0}", 123456.0), "123456" },
        { Format("{0}", -0.25), "-0.25" },
        { Format("{0}", true), "True" },
        { Format("{0}", std::string("text")), "text" },
        { Format("{0}", 'x'), "x" },
        { Format("no placeholders"), "no placeholders" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.rendered, c.expected);
}

TEST(FormatTest, ABadPlaceholderIsLoggedAndWrittenAsItStands)
{
    testsupport::LogCapture log;
    // Valid placeholders are still filled when another one lacks its argument.
    EXPECT_EQ(Format("{0} and {1}", 1), "1 and {1}");
    EXPECT_EQ(Format("{0", 1), "{0");
    EXPECT_EQ(Format("{x}", 1), "{x}");
    EXPECT_EQ(Format("a } b", 1), "a } b");
    // D takes whole numbers only; here the value is written in its plain form and not the
    // placeholder.
    EXPECT_EQ(Format("{0:D3}", 1.5), "1.5");
    // One error for each of the five calls above.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 5);
}

} // namespace
