/*
 * Checks how the resource controller changes a balance and announces it, and how collectables are
 * named, defaulted and read from JSON. The controller runs over an in-memory balance table while a
 * subscriber records the announced values, so a test can compare the event with what the table
 * held at that moment. The collectable tests share no state and compare results directly.
 */
#include "board/ResourceController.h"
#include "board/Collectable.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace lumvale;

namespace {

// Balances as the player model keeps them: additions cap at the largest 32-bit value.
class Balances final : public IPlayerResources {
public:
    std::int32_t GetResourceValue(ResourceType type) const override
    {
        auto it = values.find(type);
        return it == values.end() ? 0 : it->second;
    }
    std::int32_t AddResource(ResourceType type, std::int32_t amount) override
    {
        // Indexing creates a missing kind at 0, so a first addition works. The sum is taken in 64
        // bits because INT32_MAX + 10 would overflow a 32-bit int before the cap could act.
        auto sum = static_cast<std::int64_t>(values[type]) + amount;
        values[type] = static_cast<std::int32_t>(std::min<std::int64_t>(sum, INT32_MAX));
        return values[type];
    }
    void SetResourceValue(ResourceType type, std::int32_t value) override { values[type] = value; }

    std::map<ResourceType, std::int32_t> values;
};

TEST(ResourceControllerTest, InstantChangeIsRaisedBeforeTheBalanceMoves)
{
    Balances balances;
    balances.values[ResourceType::Coins] = 100;
    ResourceController controller(balances);
    std::vector<std::pair<ResourceType, std::int32_t>> seen;
    // Starts at a value the balance never takes here, so a handler that did not run can't pass for
    // one that saw 100.
    std::int32_t balanceWhenRaised = -1;
    auto subscription = controller.OnInstantChange.Subscribe([&](ResourceType type, std::int32_t value) {
        seen.emplace_back(type, value);
        balanceWhenRaised = balances.GetResourceValue(type);
    });

    EXPECT_EQ(controller.AddResource(ResourceType::Coins, 50, false), 150);
    EXPECT_EQ(seen, (std::vector<std::pair<ResourceType, std::int32_t>> { { ResourceType::Coins, 150 } }));
    EXPECT_EQ(balanceWhenRaised, 100);

    // With true as the last argument the balance still moves, from 150 to 200, but no event is
    // raised.
    EXPECT_EQ(controller.AddResource(ResourceType::Coins, 50, true), 200);
    EXPECT_EQ(seen.size(), 1u);

    // The expected value caps as the balance does instead of wrapping.
    controller.AddResource(ResourceType::Gems, INT32_MAX, false);
    controller.AddResource(ResourceType::Gems, 10, false);
    // Looks at the announced value, not the balance: 2147483647 + 10 wrapped to 32 bits would read
    // -2147483639.
    EXPECT_EQ(seen.back().second, INT32_MAX);
}

TEST(ResourceControllerTest, DebugSetterRaisesAndSetsOrRefusesUnknownKinds)
{
    Balances balances;
    ResourceController controller(balances);
    std::vector<std::int32_t> seen;
    auto subscription
        = controller.OnInstantChange.Subscribe([&](ResourceType, std::int32_t value) { seen.push_back(value); });
    controller.SetResource(ResourceType::Energy, 77);
    EXPECT_EQ(balances.values[ResourceType::Energy], 77);
    EXPECT_EQ(seen, (std::vector<std::int32_t> { 77 }));
    EXPECT_THROW(controller.SetResource(static_cast<ResourceType>(9), 1), std::out_of_range);
    // The refusal must come before the event, so the list still holds only the 77.
    EXPECT_EQ(seen.size(), 1u);
}

TEST(CollectableTest, NamesAndDefaults)
{
    EXPECT_EQ(Collectable(std::nullopt), Collectable(ResourceType::Coins, 0));
    EXPECT_EQ(Collectable(CollectableConfig { ResourceType::Gems, 4 }), Collectable(ResourceType::Gems, 4));
    EXPECT_EQ(Collectable().Type, ResourceType::Reputation);
    EXPECT_EQ(Collectable(ResourceType::Energy, 1).GetCurrencySubtype(), "energy");
    EXPECT_EQ(Collectable(ResourceType::Coins, 1).GetCurrencySubtype(), "SC");
    EXPECT_EQ(Collectable(ResourceType::Gems, 1).GetCurrencySubtype(), "HC");
    EXPECT_EQ(Collectable(ResourceType::Reputation, 1).GetCurrencySubtype(), std::nullopt);

    EXPECT_EQ(ResourceTypeHelper::ToRewardType(ResourceType::Reputation), "xp");
    EXPECT_EQ(ResourceTypeHelper::ToRewardType(ResourceType::Gems), "gems");
    EXPECT_THROW(ResourceTypeHelper::ToRewardType(static_cast<ResourceType>(7)), std::invalid_argument);
}

TEST(CollectableTest, CurrencyReadsAsNameOrNumber)
{
    EXPECT_EQ(nlohmann::json::parse(R"({"currency":"Gems","amount":3})").get<CollectableConfig>(),
        (CollectableConfig { ResourceType::Gems, 3 }));
    // Reading accepts a number, 1 for Energy, while writing gives the name, as the Coins check
    // below shows.
    EXPECT_EQ(nlohmann::json::parse(R"({"currency":1,"amount":2})").get<CollectableConfig>(),
        (CollectableConfig { ResourceType::Energy, 2 }));
    EXPECT_EQ(nlohmann::json(CollectableConfig { ResourceType::Coins, 5 }),
        nlohmann::json::parse(R"({"currency":"Coins","amount":5})"));
    // The amount is absent too, so this passes only if the unknown name itself is refused.
    EXPECT_THROW(nlohmann::json::parse(R"({"currency":"Stars"})").get<CollectableConfig>(), std::invalid_argument);
    EXPECT_THROW(nlohmann::json::parse(R"({"currency":4})").get<CollectableConfig>(), std::invalid_argument);
}

} // namespace
