// Flying items and bursts on the manual clock.
#include "BoardViewFixture.h"

#include "hud/FlyingItemBurstPresenter.h"
#include "hud/FlyingItemBursts.h"

#include <cmath>
#include <numbers>

namespace {

using namespace hudtest;

class FlyingItemsTest : public BoardViewFixture {
protected:
    FlyingItemBursts& Flights() { return view->Flights(); }

    // Frames of a fixed 0.02 s until the condition holds or the time is up.
    double RunUntil(const std::function<bool()>& done, double seconds = 5)
    {
        // Tests the condition before each frame and returns the time spent. A result below the
        // limit means the condition was met; a condition that is always false simply lets that
        // much time pass.
        double elapsed = 0;
        while (!done() && elapsed < seconds) {
            // The clock moves before the frame runs, so the frame already sees the new time.
            world.time.clock.Advance(0.02);
            world.time.loop.RunFrame();
            elapsed += 0.02;
        }
        return elapsed;
    }
    double Now() const { return world.time.clock.RealtimeSinceStartup(); }
};

TEST_F(FlyingItemsTest, ABurstOfThreeLaunchesATenthApartAndCompletesOnceIntoItsPool)
{
    // One flight time for every copy, so they land in launch order.
    for (auto* item : view->GetGameObject().GetComponentsInChildren<FlyingItemPresenter>(true))
        item->flightDurationMin = item->flightDurationMax = 1;
    // Taken before CreateBurst, which may draw on the idle bursts; the same count at the end shows
    // that the burst came back.
    const auto idleBefore = Flights().IdleBurstCount();
    auto burst = Flights().CreateBurst("flower_1", 3);
    std::vector<std::int32_t> landed;
    std::vector<double> launches;
    int complete = 0;
    auto arrived = burst->SingleItemReachedDestination().Subscribe([&](std::int32_t i) { landed.push_back(i); });
    auto done = burst->AllItemsFlightComplete().Subscribe([&] { ++complete; });
    const auto start = Now();
    auto spawned = [&] { return Flights().ItemPool().SpawnedCount(); };
    burst->Fly({ 0, -400, 0 }, { 0, 800, 0 });
    // The first copy leaves within Fly itself, so its launch is noted before any frame runs.
    launches.push_back(Now() - start);
    // One copy is already out, so the wait is for more than one, then for more than two. A wait
    // that uses up its second ends the loop, and the size check below fails. No copy is back in
    // the pool by then, as each flies for a whole second.
    for (std::size_t seen = 1; launches.size() < 3 && RunUntil([&] { return spawned() > seen; }, 1) < 1; ++seen)
        launches.push_back(Now() - start);
    ASSERT_EQ(launches.size(), 3u);
    // A launch is noticed only at a frame, so the tolerance is just over one step of 0.02 s.
    EXPECT_NEAR(launches[1], 0.1, 0.021);
    EXPECT_NEAR(launches[2], 0.2, 0.021);

    RunUntil([&] { return complete > 0; });
    EXPECT_EQ(landed, (std::vector<std::int32_t> { 0, 1, 2 }));
    EXPECT_EQ(complete, 1);
    // The burst is idle again as soon as it completes, before its copies have gone back to their
    // own pool.
    EXPECT_EQ(Flights().IdleBurstCount(), idleBefore);
    // The copies go back to their pool after their wait, trails first.
    RunUntil([&] { return spawned() == 0; });
    EXPECT_EQ(spawned(), 0u);
    EXPECT_EQ(Flights().EffectPool().SpawnedCount(), 0u);
}

// With no copy to land, nothing later could report completion. No frame runs before the checks, so
// Fly has to raise the event itself, and a listener must subscribe before calling it.
TEST_F(FlyingItemsTest, ABurstOfNoCopiesCompletesAtOnce)
{
    auto burst = Flights().CreateBurst("flower_1", 0);
    int complete = 0;
    auto done = burst->AllItemsFlightComplete().Subscribe([&] { ++complete; });
    burst->Fly({}, { 100, 100, 0 });
    EXPECT_EQ(complete, 1);
    EXPECT_EQ(Flights().ItemPool().SpawnedCount(), 0u);
}

TEST_F(FlyingItemsTest, AFlightFollowsAMovingTargetAndLandsOnTheLastPointOfAVanishedOne)
{
    // A target that moves right while the item flies, then is gone after the first launch.
    engine::Vector3 target { 0, 500, 0 };
    bool alive = true;
    auto burst = Flights().CreateBurst("flower_1", 2);
    int complete = 0;
    std::vector<engine::Vector3> landedAt;
    // On completion every copy stands where it landed, for its wait before going back to the pool.
    auto done = burst->AllItemsFlightComplete().Subscribe([&] {
        ++complete;
        for (auto* item : view->GetGameObject().GetComponentsInChildren<FlyingItemPresenter>())
            if (item->InFlight())
                landedAt.push_back(item->GetTransform().Position());
    });
    // The target carries a starting point and a function that gives its current place; an empty
    // result means the target has gone.
    burst->FlyTo({ 0, -500, 0 }, FlightTarget { target, [&]() -> std::optional<engine::Vector3> {
                                                   if (!alive)
                                                       return std::nullopt;
                                                   return target;
                                               } });
    RunUntil([&] { return Flights().ItemPool().SpawnedCount() == 2; }, 1);
    target = { 300, 500, 0 };
    // Time for both flights to pick up the moved target before it disappears.
    RunUntil([&] { return false; }, 0.2);
    alive = false;
    // A decoy: the function no longer returns it, so a copy that lands near it has read a target
    // that was gone.
    target = { -999, -999, 0 };
    RunUntil([&] { return complete > 0; });
    EXPECT_EQ(complete, 1);
    ASSERT_EQ(landedAt.size(), 2u);
    for (const auto& at : landedAt) {
        // Wide enough for small differences in the flight, yet far from the old x of 0 and from
        // the decoy.
        EXPECT_NEAR(at.x, 300, 30);
        EXPECT_NEAR(at.y, 500, 30);
    }
}

TEST_F(FlyingItemsTest, WithoutCurvesTheItemFliesTheDiagonalPlusABulgeThatIsZeroAtTheEnds)
{
    auto& item = Flights().CreateFlyingItem("flower_1");
    // Both curve lists must be empty to get the plain path. The flight below goes straight up, so
    // any x on the way is the bulge alone.
    item.flightCurvesX.clear();
    item.flightCurvesY.clear();
    item.Fly({ 0, 0, 0 }, FlightTarget { { 0, 1000, 0 }, {} });
    const float boost = item.XBoost();
    // The bulge may go to either side, so only its size is checked: between half the maximum and
    // the maximum.
    EXPECT_GE(std::abs(boost), item.maxXBoost * 0.5f);
    EXPECT_LE(std::abs(boost), item.maxXBoost);
    const double duration = item.Duration();
    EXPECT_GE(duration, item.flightDurationMin);
    EXPECT_LE(duration, item.flightDurationMax);
    bool reached = false;
    auto arrived = item.ItemReachedDestination().Subscribe([&] { reached = true; });
    RunUntil([&] { return false; }, duration / 2);
    // Half way the item is near the middle of the straight path, pushed sideways by the bulge.
    EXPECT_NEAR(item.GetTransform().Position().y, 500, 80);
    // The tolerance grows with the bulge: a boost of 100 allows x from 65 to 135.
    EXPECT_NEAR(item.GetTransform().Position().x, boost, std::abs(boost) * 0.35f);
    RunUntil([&] { return reached; });
    RunUntil([&] { return false; }, 0.3);
    EXPECT_NEAR(item.GetTransform().Position().x, 0, 0.01);
    EXPECT_NEAR(item.GetTransform().Position().y, 1000, 0.01);
}

TEST_F(FlyingItemsTest, ARewardFromTheBoardFliesToEachTargetOrItsStartAndAlwaysCompletes)
{
    view->Collection().SetResourceItemTopBarPosition(ResourceType::Coins, { 200, 900, 0 });
    RewardContents contents;
    contents.Collectables.emplace_back(ResourceType::Coins, 4);
    // No counter registered for gems: that burst lands where it starts.
    contents.Collectables.emplace_back(ResourceType::Gems, 2);
    int landed = 0;
    // This event belongs to the Reward class, not to one reward, so a single listener hears the
    // coins and the gems.
    auto single = Reward::SingleItemReachedDestination().Subscribe(
        [&](const Reward&, const Reward::FlyingItemData&) { ++landed; });
    Presenter().SpawnRewardFlights(contents, { 0, 0, 0 });
    // The pool may also be empty before anything has launched, so at least one landing is required
    // too.
    RunUntil([&] { return Flights().ItemPool().SpawnedCount() == 0 && landed > 0; });
    // Copies are worked out per resource and then added, which need not equal the copies for a
    // total of six.
    EXPECT_EQ(landed, Reward::FlyingCopies(4) + Reward::FlyingCopies(2));
    EXPECT_EQ(Flights().IdleBurstCount(), view->Settings().flyingItemBurstPoolSize);
}

} // namespace
