/*
 * Checks that a server reward quantity too large for 32 bits becomes the largest std::int32_t, and
 * that a huge reward still asks for one burst per kind with a capped number of copies. The burst
 * factory only writes down each request, so the second half compares requests and no flight takes
 * place.
 */
#include "OrderTestSupport.h"
#include "board/BoardLogicFixture.h"
#include "services/server/RewardRecords.h"

#include <gtest/gtest.h>

#include <limits>

using namespace lumvale;

namespace {

class CountingBursts final : public IFlyingItemBurstFactory {
public:
    class Burst final : public IFlyingItemBurst {
    public:
        engine::Event<std::int32_t>& SingleItemReachedDestination() override { return arrived; }
        engine::Event<>& AllItemsFlightComplete() override { return complete; }
        void Fly(engine::Vector3, engine::Vector3) override { }
        engine::Event<std::int32_t> arrived;
        engine::Event<> complete;
    };
    std::shared_ptr<IFlyingItemBurst> Create(const std::string& id, std::int32_t itemCount) override
    {
        made.emplace_back(id, itemCount);
        return std::make_shared<Burst>();
    }
    // Requests in call order. The test compares the whole list, so the order and the number of
    // bursts both count.
    std::vector<std::pair<std::string, std::int32_t>> made;
};

TEST(RewardGrantTest, AServerGrantBeyond32BitsIsClampedAndFliesOneCappedBurst)
{
    orvani::rewards::Reward granted;
    granted.RewardType = "item";
    granted.InternalId = "flower_1";
    // Cut to 32 bits this would be 705'032'704, still positive, so a check of the sign alone would
    // not notice the overflow.
    granted.Quantity = std::int64_t { 5'000'000'000 };
    EXPECT_EQ(RewardConfig::FromIAPReward(granted).Quantity, std::numeric_limits<std::int32_t>::max());
    granted.Quantity = std::int64_t { 4'294'967'297 }; // 2^32 + 1 would narrow to 1
    EXPECT_EQ(RewardConfig::FromIAPReward(granted).Quantity, std::numeric_limits<std::int32_t>::max());

    ordertest::NoTargets targets;
    CountingBursts bursts;
    boardtest::StandInPlayer player;
    Reward::Factory factory { targets, bursts, player };
    RewardConfig items;
    items.Type = "item";
    items.InternalId = "flower_1";
    items.Quantity = 500;
    RewardConfig coins;
    coins.Type = "coins";
    coins.Quantity = 1'000'000;
    factory.Create(std::vector { items, coins })->SpawnFlyingItems(engine::Vector3 {});
    // The item record is given first, yet its burst comes second: resources fly before items.
    EXPECT_EQ(bursts.made,
        (std::vector<std::pair<std::string, std::int32_t>> {
            { "", Reward::MaxFlyingCopies }, { "flower_1", Reward::MaxFlyingCopies } }));
}

} // namespace
