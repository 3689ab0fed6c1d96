/*
 * Runs a level-up through a real player model, level table and reward factory joined in a loop.
 * The model reads its levels from the table, and the table's rewards are paid back into the same
 * model. The test loads a two-level file, completes level 1 and then checks the payout and the
 * stop at the last level.
 */
#include "OrderTestSupport.h"
#include "progression/LevelTable.h"

#include <gtest/gtest.h>

using namespace lumvale;

namespace {

class CountingBursts final : public IFlyingItemBurstFactory {
public:
    std::shared_ptr<IFlyingItemBurst> Create(const std::string&, std::int32_t) override
    {
        ++made;
        return nullptr;
    }
    int made = 0;
};

class LevelUpTest : public playertest::PlayerModelFixture {
protected:
    // The level table pays its rewards into the model that reads its levels.
    struct LevelledPlayer {
        // The factory needs the model, the table needs the factory and the player needs the table.
        // The loop is closed by binding a reference to player.model before player is built, so the
        // factory must not use it during construction.
        LevelledPlayer(LevelUpTest& fixture, const IItemCollectionConfig& targets, CountingBursts& bursts)
            : factory(targets, bursts, player.model)
            , table(factory)
            , player(fixture.recorder, fixture.catalog, fixture.registry, table)
        { }
        // This order is the construction order, whatever the initialiser list says: factory,
        // table, player.
        Reward::Factory factory;
        LevelTable table;
        WiredPlayer player;
    };
};

TEST_F(LevelUpTest, CompletingALevelPaysTheRewardOfTheLevelsFile)
{
    ordertest::NoTargets targets;
    CountingBursts bursts;
    LevelledPlayer levelled(*this, targets, bursts);
    auto* model = &levelled.player.model;
    ASSERT_TRUE(levelled.table.Load(nlohmann::json::parse(R"({"id": 1, "levels": [
        {"level": 2, "xp": 50},
        {"level": 1, "xp": 20, "rewards": [{"reward_type": "gems", "quantity": 4},
                                           {"reward_type": "item", "internal_id": "flower_1", "quantity": 2}]}
    ]})")));

    model->Load();

    // Level 1 costs 20, so 65 leaves 45 on level 2, and 45 of its 50 gives a progress of 0.9.
    model->AddReputation(65);
    auto reward = std::dynamic_pointer_cast<Reward>(model->CompleteLevel());
    ASSERT_TRUE(reward);
    EXPECT_EQ(model->Level(), 2);
    EXPECT_EQ(model->Reputation(), 45);
    // The payout happens inside CompleteLevel, before anything flies: 4 gems on top of 10.
    EXPECT_EQ(model->Gems.Value(), 14);
    EXPECT_EQ(model->ItemStock(), (std::vector<std::pair<std::string, std::int32_t>> { { "flower_1", 2 } }));
    EXPECT_FLOAT_EQ(model->ReputationProgress(), 0.9f);

    // The screen flies what was paid: one burst for the gems, one for the items.
    reward->SpawnFlyingItems(std::vector<engine::Vector3> { {}, {} });
    // The two flowers share a burst, so the count is 2 and not 3.
    EXPECT_EQ(bursts.made, 2);

    // Level 2 is the last entry: experience no longer grows there.
    model->AddReputation(10);
    // Adding 10 would have passed the 50 of level 2, yet nothing is added and no level can be
    // completed.
    EXPECT_EQ(model->Reputation(), 45);
    EXPECT_FALSE(model->CompleteLevel());
}

} // namespace
