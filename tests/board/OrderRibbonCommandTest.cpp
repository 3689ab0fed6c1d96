/*
 * Checks completing an order, refilling producers through a reward and the reminders of locked
 * items, all with one shared fixture used under three suite names. Finishing an order takes the
 * matching items off the board and reports each required unit to the task, some at once and some
 * when a flight lands. Flights and reminders only finish when the test says so, which lets it look
 * at the state in between.
 */
#include "AbilityTestSupport.h"
#include "board/FlyToOrderRibbonCommand.h"
#include "board/ItemActiveProducerAbility.h"
#include "board/ItemLockAbility.h"

using namespace abilitytest;

namespace {

// An order task that counts its arrivals, with sockets for some item ids.
class CountingTask final : public IBoardOrderTask {
public:
    std::vector<RequiredItem> RequiredItems() const override { return required; }
    nlohmann::json OrderRecord() const override { return { { "id", "order_1" } }; }
    // An id not listed in sockets has no target on the ribbon, so its units are counted without a
    // flight.
    std::optional<Vector3> RibbonSocketPosition(const std::string& itemId) const override
    {
        if (std::find(sockets.begin(), sockets.end(), itemId) == sockets.end())
            return std::nullopt;
        return Vector3 { 10, 20, 0 };
    }
    void SetBoardItemFlightComplete() override { ++arrivals; }

    std::vector<RequiredItem> required;
    std::vector<std::string> sockets;
    int arrivals = 0;
};

using OrderRibbonCommandTest = AbilityFixture;

TEST_F(OrderRibbonCommandTest, EveryUnitCountsWhetherItFliesHasNoSocketOrIsMissing)
{
    auto task = std::make_shared<CountingTask>();
    // Four units are due. One apple flies, the other cannot be supplied because the second apple
    // is bubbled, and the two flowers have no socket: three arrivals at once and one on landing.
    task->required = { { "apple_1", 2 }, { "flower_1", 2 } };
    task->sockets = { "apple_1" };
    Place("apple_1", { 5, 5 });
    Place("apple_1", { 1, 1 }, { "bubble" }); // not deliverable
    Place("flower_1", { 2, 2 });
    Place("flower_1", { 3, 3 });

    boardLogic.CompleteOrderTask(task);
    EXPECT_EQ(IdAt({ 5, 5 }), "-");
    EXPECT_EQ(IdAt({ 1, 1 }), "apple_1");
    EXPECT_EQ(IdAt({ 2, 2 }), "-");
    EXPECT_EQ(IdAt({ 3, 3 }), "-");
    // The missing apple and both flowers without a socket arrive at once; the flying apple later.
    EXPECT_EQ(task->arrivals, 3);
    ASSERT_EQ(recorder.flights.size(), 1u);
    EXPECT_EQ(recorder.lines, std::vector<std::string> { "fly apple_1" });

    // Moved out before the list is cleared, since clearing would destroy the callback still to be
    // run.
    auto land = std::move(recorder.flights.front());
    recorder.flights.clear();
    land();
    EXPECT_EQ(task->arrivals, 4);
    EXPECT_TRUE(boardLogic.IsInvalidated());
}

TEST_F(OrderRibbonCommandTest, FlightThatCannotStartStillCountsItsUnit)
{
    // A copy of the services, so taking out the flights leaves the fixture's own board logic as it
    // was.
    BoardServices services = boardLogic.Services();
    services.flights = nullptr;
    BoardLogic withoutFlights { 7, 9, services };
    auto task = std::make_shared<CountingTask>();
    task->required = { { "apple_1", 1 } };
    task->sockets = { "apple_1" };
    auto apple = factory.Create(Record("apple_1"));
    withoutFlights.GetBoard().Item({ 0, 0 }, apple);
    apple->OnCreate();
    withoutFlights.CompleteOrderTask(task);
    // The item leaves the board and its unit is counted even so; otherwise the task would wait for
    // an arrival that never comes.
    EXPECT_EQ(withoutFlights.GetBoard().Item({ 0, 0 }), nullptr);
    EXPECT_EQ(task->arrivals, 1);
}

using BoardProducersTest = AbilityFixture;

TEST_F(BoardProducersTest, RefreshAllProducersRefillsEveryTapProducer)
{
    auto first = Place("tree_1", { 0, 0 });
    auto second = Place("tree_2", { 6, 8 });
    // Set straight in the record, with no taps needed to use up the charges.
    first->Data().GetAbility<ItemActiveProducerAbilityData>()->SpentCharges = 3;
    second->Data().GetAbility<ItemActiveProducerAbilityData>()->SpentCharges = 2;
    RewardContents reward;
    reward.RefreshAllProducers = true;
    player.ClaimReward(reward, false);
    EXPECT_FALSE(first->IsCharging());
    EXPECT_EQ(first->Data().GetAbility<ItemActiveProducerAbilityData>()->SpentCharges, 0);
    EXPECT_EQ(second->Data().GetAbility<ItemActiveProducerAbilityData>()->SpentCharges, 0);
    EXPECT_TRUE(boardLogic.IsInvalidated());
}

using ItemReminderTest = AbilityFixture;

TEST_F(ItemReminderTest, SchedulingAgainCancelsTheEarlierReminderFirst)
{
    auto chest = Place("chest_2", { 0, 0 });
    // The slot has the base type. Casting to a reference throws if another kind of ability fills
    // it, where a pointer would be null.
    auto& lock = dynamic_cast<ItemLockAbility&>(*chest->Lock);
    lock.ScheduleUnlockNotification(60);
    // The first call was given "n1". This one has to cancel it before storing "n2", or two
    // reminders would be active for one chest.
    lock.ScheduleUnlockNotification(50);
    EXPECT_EQ(notifications.cancelled, std::vector<std::string> { "n1" });
    ASSERT_EQ(notifications.active.size(), 1u);
    EXPECT_EQ(chest->Data().GetAbility<ItemLockAbilityData>()->NotificationId, "n2");
}

TEST_F(ItemReminderTest, CancelWhileSchedulingIsUnderWayCancelsTheLateId)
{
    // Holds back the scheduler's reply until Answer, so SpeedUp runs while no id is known yet.
    notifications.deferred = true;
    auto chest = Place("chest_2", { 0, 0 });
    chest->StartUnlock();
    auto& lock = dynamic_cast<ItemLockAbility&>(*chest->Lock);
    lock.SpeedUp();
    // The id arrives after the unlock was sped up, so it must be cancelled on arrival and not
    // stored.
    notifications.Answer();
    EXPECT_TRUE(notifications.active.empty());
    EXPECT_FALSE(chest->Data().GetAbility<ItemLockAbilityData>()->NotificationId);

    // Notifications off: nothing is stored.
    notifications.deferred = false;
    notifications.enabled = false;
    lock.ScheduleUnlockNotification(30);
    EXPECT_FALSE(chest->Data().GetAbility<ItemLockAbilityData>()->NotificationId);
}

} // namespace
