#include "shop/ShopRecords.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using lumvale::ShopTab;

TEST(ShopRecordsTest, TabReadsAsANameOrANumberAndNothingElse)
{
    struct Case {
        const char* json;
        std::optional<ShopTab> expected; // none: refused
    };
    const std::vector<Case> cases {
        { R"("Gems")", ShopTab::Gems },
        { "3", ShopTab::Objects },
        { "0", ShopTab::Offers },
        { "4", std::nullopt },
        { "-1", std::nullopt },
        // 2 once wrapped to 32 bits.
        { "4294967298", std::nullopt },
        { "18446744073709551615", std::nullopt },
        { "1e30", std::nullopt },
        { R"("Shop")", std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto json = nlohmann::json::parse(c.json);
        if (c.expected)
            EXPECT_EQ(json.get<ShopTab>(), *c.expected);
        else
            EXPECT_ANY_THROW(json.get<ShopTab>());
    }
}

} // namespace
