/*
 * Checks that the level table sorts and looks up its entries, builds rewards from them and
 * survives unreadable input. The table creates rewards through a factory whose targets, bursts and
 * player do nothing, so the tests inspect a reward's contents without paying it. Entries come from
 * JSON through Load or directly through SetLevels.
 */
#include "progression/LevelTable.h"
#include "OrderTestSupport.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace lumvale;

namespace {

class NoPlayer final : public IPlayerResources {
public:
    std::int32_t GetResourceValue(ResourceType) const override { return 0; }
    std::int32_t AddResource(ResourceType, std::int32_t) override { return 0; }
    void SetResourceValue(ResourceType, std::int32_t) override { }
};

class LevelTableTest : public ::testing::Test {
protected:
    ordertest::NoTargets targets;
    ordertest::NoBursts bursts;
    NoPlayer player;
    // Declared after the three objects it is built on and before the table that uses it.
    Reward::Factory factory { targets, bursts, player };
    LevelTable table { factory };
};

TEST_F(LevelTableTest, FileIsUsedInLevelOrderAndLooksUpTheFirstEntry)
{
    // Level 2 appears twice and the levels are out of order. The sort must keep equal levels in
    // file order, otherwise the lookup of level 2 could give 999 instead of 200.
    ASSERT_TRUE(table.Load(nlohmann::json::parse(R"({"id": 9, "levels": [
        {"level": 3, "xp": 300, "rewards": [{"reward_type": "gems", "quantity": 3}]},
        {"level": 1, "xp": 100, "rewards": []},
        {"level": 2, "xp": 200, "rewards": [{"reward_type": "coins", "quantity": 20}, {"reward_type": "item", "internal_id": "chest_1", "quantity": 1}]},
        {"level": 2, "xp": 999}
    ]})")));

    EXPECT_EQ(table.Id(), 9);
    std::vector<std::int32_t> order;
    for (const auto& entry : table.Levels())
        order.push_back(entry.Level);
    EXPECT_EQ(order, (std::vector<std::int32_t> { 1, 2, 2, 3 }));
    EXPECT_EQ(table.LevelReputation(2), 200);
    EXPECT_EQ(table.MaxLevel(), 3);
    EXPECT_EQ(table.LevelReputation(4), std::nullopt);

    auto reward = table.CreateLevelReward(2);
    ASSERT_TRUE(reward);
    // Item rewards are kept apart from resources: the coins become a collectable, the chest an
    // item id.
    EXPECT_EQ(reward->Collectables, (std::vector<Collectable> { { ResourceType::Coins, 20 } }));
    EXPECT_EQ(reward->ItemIds, (std::vector<std::string> { "chest_1" }));
    EXPECT_NE(std::dynamic_pointer_cast<Reward>(reward), nullptr);
    // A level with an empty reward list and a level with no entry both yield a reward object with
    // nothing in it, not null.
    EXPECT_FALSE(table.CreateLevelReward(1)->HasFlyingItems());
    EXPECT_FALSE(table.CreateLevelReward(7)->HasFlyingItems());
}

TEST_F(LevelTableTest, EntryWithoutRewardsPaysNothingAndWritesNoRewards)
{
    table.SetLevels({ LevelConfig { 1, 0, std::nullopt } });
    EXPECT_FALSE(table.CreateLevelReward(1)->HasFlyingItems());
    EXPECT_EQ(nlohmann::json(table.Levels()[0]), (nlohmann::json { { "level", 1 }, { "xp", 0 } }));
}

TEST_F(LevelTableTest, UnreadableFileKeepsTheTable)
{
    // Gives the table something to lose, so the last check can show that a failed load leaves the
    // old entries in place.
    table.SetLevels({ LevelConfig { 1, 100, std::nullopt } });
    testsupport::LogCapture log;
    // One file has text where a number belongs, the other an array where the object should be;
    // each returns false and logs one error.
    EXPECT_FALSE(table.Load(nlohmann::json::parse(R"({"levels": [{"level": "one"}]})")));
    EXPECT_FALSE(table.Load(nlohmann::json::parse(R"([1, 2])")));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Levels file unreadable"), 2);
    EXPECT_EQ(table.LevelReputation(1), 100);
}

} // namespace
