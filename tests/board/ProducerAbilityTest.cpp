/*
 * Exercises items that produce other items, by tap, by timer or from a tutorial script. A test
 * places a producer, queues the draws and rolls it will need, taps or moves the clock, then
 * compares the board, the energy, the charges and the recorded lines. Time-driven work is done in
 * Advance, so several checks need a short extra step after a tap. The producer's stored ability
 * record is edited before placement to reach late states directly, such as a single spawn left.
 * Each tap that produces costs one energy, while timed spawns cost none.
 */
#include "AbilityTestSupport.h"
#include "board/ItemActiveProducerAbility.h"
#include "board/ItemPassiveProducerAbility.h"
#include "board/ItemTutorialProducerAbility.h"
#include "board/UnixTimestamp.h"
#include "support/LogCapture.h"

using namespace abilitytest;

namespace {

// Casting to a reference throws std::bad_cast on a wrong type, but the pointer itself is
// dereferenced unchecked: the item must have this ability.
ItemActiveProducerAbility& Active(const std::shared_ptr<Item>& item)
{
    return dynamic_cast<ItemActiveProducerAbility&>(*item->ActiveProducer);
}
ItemPassiveProducerAbility& Passive(const std::shared_ptr<Item>& item)
{
    return dynamic_cast<ItemPassiveProducerAbility&>(*item->PassiveProducer);
}

class ProducerAbilityTest : public AbilityFixture {
protected:
    // Taps the cell as the board input does and scripts the producer's draw.
    void Tap(Cell cell)
    {
        // One draw is queued per call even if the tap produces nothing, and an unused one stays in
        // the queue for a later spawn. Tests that expect no spawn therefore call ResolvePosition
        // directly.
        draws.push_back(0.5);
        boardLogic.ResolvePosition(cell);
    }

    // The producer's record saved and read back into a new item in the same cell, as a restart does.
    std::shared_ptr<Item> Restart(const std::shared_ptr<Item>& item, Cell cell)
    {
        // Takes the JSON copy before the item is torn down. The old pointer is finished after
        // this, so callers must go on with the returned item.
        const nlohmann::json saved = item->Data();
        item->OnDestroy();
        // The cell has to be emptied before the restored item can take it.
        boardLogic.GetBoard().Item(cell, nullptr);
        return PlaceRecord(saved.get<ItemData>(), cell);
    }
};

// The first tap is at 0 s and the other two at 10 s, leaving the producer empty. After 30 s, a
// restart and 29 s more, the clock stands at 69 s, which is 59 s after running empty, so there is
// still no charge. The next 1.5 s cross the 60 s mark and bring back three at once. Counting from
// the first tap would have refilled it at 60 s.
TEST_F(ProducerAbilityTest, TapProducerRefillsAllChargesAtOnceAfterRunningEmptyAcrossARestart)
{
    auto tree = Place("tree_1", { 3, 4 });
    Tap({ 3, 4 });
    Advance(10);
    Tap({ 3, 4 });
    Tap({ 3, 4 });
    EXPECT_EQ(CountOnBoard("flower_1"), 3);
    EXPECT_EQ(player.Energy.Value(), 97);
    EXPECT_TRUE(tree->IsActiveProducerCharging());

    // A fourth tap while empty produces nothing and uses no energy.
    draws.clear();
    boardLogic.ResolvePosition({ 3, 4 });
    EXPECT_EQ(CountOnBoard("flower_1"), 3);
    EXPECT_EQ(player.Energy.Value(), 97);

    Advance(30);
    tree = Restart(tree, { 3, 4 });
    Advance(29);
    EXPECT_EQ(Active(tree).Rechargeable().AvailableCharges(), 0);
    Advance(1.5);
    Advance(0.1);
    EXPECT_EQ(Active(tree).Rechargeable().AvailableCharges(), 3);
    EXPECT_FALSE(tree->IsCharging());
}

TEST_F(ProducerAbilityTest, PartlyUsedTapProducerRefillsAfterTheScaledCooldownCountedFromTheLastTap)
{
    // With a multiplier of 2, the partial refill takes 120 s. The second tap at 100 s restarts the
    // wait: at 219 s one charge is still left, and at 220.5 s there are three again. Counted from
    // the first tap, the refill would have come at 120 s.
    recorder.resetMultiplier = 2;
    auto tree = Place("tree_1", { 0, 0 });
    Tap({ 0, 0 });
    Advance(100);
    EXPECT_EQ(Active(tree).Rechargeable().AvailableCharges(), 2);
    Tap({ 0, 0 });
    Advance(119);
    EXPECT_EQ(Active(tree).Rechargeable().AvailableCharges(), 1);
    Advance(1.5);
    EXPECT_EQ(Active(tree).Rechargeable().AvailableCharges(), 3);
}

TEST_F(ProducerAbilityTest, TapWithoutEnergyFiresTheTriggerAndOpensTheEnergyPopupOnly)
{
    auto tree = Place("tree_1", { 0, 0 });
    player.Energy.SetValue(0);
    // The click counts as handled although nothing is produced, and the three charges stay
    // untouched.
    EXPECT_TRUE(tree->ProcessClick({ 0, 0 }));
    EXPECT_EQ(CountOnBoard("flower_1"), 0);
    EXPECT_EQ(Active(tree).Rechargeable().AvailableCharges(), 3);
    EXPECT_EQ(recorder.lines, std::vector<std::string> { "buy_energy_popup" });
    EXPECT_EQ(
        playerRecorder.events.back(), R"(trigger out_of_currency {"action":"produce_energy","currency":"energy"})");
}

TEST_F(ProducerAbilityTest, RunningEmptyReportsOnceSchedulesTheReminderAndRefillCancelsIt)
{
    // This is the chance a roll is compared with: 0.2 lies under 0.3 and allows the rewarded
    // video, while 0.9 further down does not.
    recorder.placements["producer_cooldown"] = 0.3f;
    auto tree = Place("tree_1", { 0, 0 });
    for (int i = 0; i < 3; ++i)
        Tap({ 0, 0 });
    // Queued after the taps because running empty is handled in the following Advance, not in the
    // tap itself.
    rolls.push_back(0.2);
    Advance(0.1);
    EXPECT_EQ(tree->Data().AllowedToShowRewardedVideo, true);
    // An ASSERT rather than an EXPECT, since begin() of an empty container must not be
    // dereferenced below.
    ASSERT_EQ(notifications.active.size(), 1u);
    // After 0.1 s of the 60 s cooldown 59.9 s remain, which the reminder shows as 59 whole
    // seconds.
    EXPECT_EQ(notifications.active.begin()->second, "producer tree_1 59");
    EXPECT_EQ(tree->Data().GetAbility<ItemActiveProducerAbilityData>()->NotificationId, "n1");
    const std::vector<std::string> expected { "producer_cooldown",
        "funnel Game_Screen producer_cooldown_1 item_id1=tree_1",
        "game_event Game_Screen cooldown producer_cooldown balance=10 currency=HC item_id=tree_1 price=0 random=True" };
    EXPECT_EQ(recorder.lines, expected);

    // The refill and the cancelling are also time-driven, so the clock has to pass 60 s before the
    // reminder goes.
    Advance(60);
    Advance(0.1);
    EXPECT_TRUE(notifications.active.empty());
    EXPECT_EQ(notifications.cancelled, std::vector<std::string> { "n1" });

    // The second time only the game event is logged.
    recorder.lines.clear();
    for (int i = 0; i < 3; ++i)
        Tap({ 0, 0 });
    rolls.push_back(0.9);
    Advance(0.1);
    EXPECT_EQ(tree->Data().AllowedToShowRewardedVideo, false);
    // The placement line and the game event make two; the funnel step seen in the first round is
    // missing.
    ASSERT_EQ(recorder.lines.size(), 2u);
    EXPECT_EQ(recorder.lines[0], "producer_cooldown");
}

TEST_F(ProducerAbilityTest, LastSpawnOfALimitedTapProducerTransformsIt)
{
    auto record = Record("tree_2");
    // Edits the record before it is moved into the item, so the producer starts with its last
    // spawn ahead.
    record.GetAbility<ItemActiveProducerAbilityData>()->SpawnLeft = 1;
    PlaceRecord(std::move(record), { 3, 4 });
    Tap({ 3, 4 });
    EXPECT_EQ(IdAt({ 3, 4 }), "flower_3");
    // The closest free cell was found before the producer's own cell changed.
    EXPECT_EQ(IdAt({ 2, 3 }), "flower_1");
    EXPECT_EQ(player.Energy.Value(), 99);
}

TEST_F(ProducerAbilityTest, TapOnAFullBoardUsesNoChargeAndNoEnergy)
{
    auto tree = Place("tree_1", { 0, 0 });
    FillExcept({});
    // No draw is queued, because with no cell to spawn into the tap must end before a spawn.
    // Charges and energy must both stay whole, so a failed tap costs the player nothing.
    boardLogic.ResolvePosition({ 0, 0 });
    EXPECT_EQ(Active(tree).Rechargeable().AvailableCharges(), 3);
    EXPECT_EQ(player.Energy.Value(), 100);
}

TEST_F(ProducerAbilityTest, InventoryStopsTheTimersAndTakesTheReminderAlong)
{
    auto tree = Place("tree_1", { 0, 0 });
    for (int i = 0; i < 3; ++i)
        Tap({ 0, 0 });
    Advance(0.1);
    ASSERT_EQ(notifications.active.size(), 1u);
    // Points into the item's own data, so it shows later changes and is valid only while tree
    // keeps that data.
    const auto* record = tree->Data().GetAbility<ItemActiveProducerAbilityData>();
    const double refill = record->Timestamp;
    const double reset = record->ResetTimestamp;

    // Leaves the board first and enters the inventory second, so the reminder is cancelled by an
    // item that no longer occupies a cell.
    boardLogic.GetBoard().Item(Cell { 0, 0 }, nullptr);
    tree->OnDestroy();
    tree->PutInInventory();
    EXPECT_TRUE(notifications.active.empty());
    // Moves the clock directly instead of through Advance, as the item is off the board for this
    // hour.
    time.clock.Advance(3600);
    tree->TakeFromInventory();
    // Both timestamps are in milliseconds and move on by the hour spent away, 3600 × 1000, so the
    // remaining wait is unchanged. That is why the new reminder again says 59.
    EXPECT_DOUBLE_EQ(record->Timestamp, refill + 3600 * 1000.0);
    EXPECT_DOUBLE_EQ(record->ResetTimestamp, reset + 3600 * 1000.0);
    ASSERT_EQ(notifications.active.size(), 1u);
    EXPECT_EQ(notifications.active.begin()->second, "producer tree_1 59");
}

TEST_F(ProducerAbilityTest, TutorialProducerGivesItsScriptThenHandsOverToTheTapProducer)
{
    auto record = Record("tree_1");
    // Goes above the tap producer, so the script answers taps until it is used up.
    record.AddAbilityOnTheTop(ItemAbilityData::TutorialProducerType);
    auto* script = record.GetAbility<ItemTutorialProducerAbilityData>();
    script->ProduceItemIds = { "apple_1", "apple_1", "flower_2" };
    // Two positions for three items: the third, flower_2, has none and lands in the closest free
    // cell, (2, 3).
    script->ProducePositions = { { 6, 8 }, { 0, 8 } };
    auto tree = PlaceRecord(std::move(record), { 3, 4 });
    int produced = 0;
    auto sub
        = dynamic_cast<ItemTutorialProducerAbility&>(*tree->TutorialProducer).Produced.Subscribe([&] { ++produced; });

    for (int i = 0; i < 3; ++i)
        boardLogic.ResolvePosition({ 3, 4 });
    EXPECT_EQ(IdAt({ 6, 8 }), "apple_1");
    EXPECT_EQ(IdAt({ 0, 8 }), "apple_1");
    EXPECT_EQ(IdAt({ 2, 3 }), "flower_2");
    EXPECT_TRUE(boardLogic.GetBoard().Item(Cell { 6, 8 })->Unsellable);
    EXPECT_EQ(produced, 3);
    EXPECT_EQ(recorder.produced, 3);
    // Scripted items cost one energy each as well: 100 - 3 = 97.
    EXPECT_EQ(player.Energy.Value(), 97);

    // The fourth tap removes the script and charges the tap producer by 3: it is empty now.
    boardLogic.ResolvePosition({ 3, 4 });
    EXPECT_EQ(tree->TutorialProducer, nullptr);
    EXPECT_TRUE(tree->IsActiveProducerCharging());
    EXPECT_EQ(CountOnBoard("flower_1"), 0);
    EXPECT_EQ(recorder.lines.back(), "tutorial Producer");
}

TEST_F(ProducerAbilityTest, SelfSpawningProducerFillsWhileItsRingIsFullAndReleasesIntoFreedCells)
{
    auto well = Place("well_1", { 3, 4 });
    // Filled after the well is placed, leaving its ring no room, so charges can only pile up.
    FillExcept({});
    auto& store = Passive(well).Rechargeable();
    // Slightly more than a 60 s step, so each call completes one step without landing exactly on
    // its end.
    Advance(60.05);
    EXPECT_EQ(store.AvailableCharges(), 1);
    for (int i = 0; i < 3; ++i)
        Advance(60.05);
    EXPECT_EQ(store.AvailableCharges(), 4);
    EXPECT_FALSE(store.Charging());
    // A fifth step must add nothing, as the store is full at four and charging has stopped.
    Advance(60.05);
    EXPECT_EQ(store.AvailableCharges(), 4);

    // Two ring cells free up: two items come out in ring order and charging starts again.
    boardLogic.GetBoard().Item(Cell { 3, 3 }, nullptr);
    boardLogic.GetBoard().Item(Cell { 2, 5 }, nullptr);
    draws = { 0.5, 0.5 };
    Advance(0.1);
    EXPECT_EQ(IdAt({ 3, 3 }), "flower_1");
    EXPECT_EQ(IdAt({ 2, 5 }), "flower_1");
    // Two of the four stored charges were released, which puts the store under capacity again.
    EXPECT_EQ(store.AvailableCharges(), 2);
    EXPECT_TRUE(store.Charging());
    // The timer path spends no energy.
    EXPECT_EQ(player.Energy.Value(), 100);
    EXPECT_TRUE(boardLogic.IsInvalidated());
}

TEST_F(ProducerAbilityTest, SelfSpawningProducerAfterARestartReleasesWhatTheRingTakesAndKeepsCapacity)
{
    auto record = Record("well_1");
    record.GetAbility<ItemPassiveProducerAbilityData>()->Timestamp = UnixTimestamp::GetTotalMilliseconds();
    // Saved with the timestamp of this moment; the clock then moves 600 s, which is ten steps of
    // 60 s missed while away.
    const nlohmann::json saved = record;
    time.clock.Advance(600);
    // Frees three ring cells, plus (3, 4) for the well itself.
    FillExcept({ { 2, 3 }, { 3, 3 }, { 4, 3 }, { 3, 4 } });
    auto well = PlaceRecord(saved.get<ItemData>(), { 3, 4 });
    draws = { 0.5, 0.5, 0.5 };
    Advance(0.01);
    EXPECT_EQ(CountOnBoard("flower_1"), 3);
    // Ten steps were due: three items come out, four stay stored and the rest is lost. Filling to
    // four first and releasing afterwards would leave only one, so release and catch-up have to
    // work together.
    EXPECT_EQ(Passive(well).Rechargeable().AvailableCharges(), 4);
}

TEST_F(ProducerAbilityTest, ZeroCooldownFillsAtOnceWithoutDividingByZero)
{
    auto geyser = Place("geyser_1", { 0, 0 });
    FillExcept({});
    Advance(0.01);
    auto& store = Passive(geyser).Rechargeable();
    EXPECT_EQ(store.AvailableCharges(), 2);
    // With no cooldown, the elapsed share would be 0/0; progress must read 0, not NaN, and the
    // skip cost still comes to 1.
    EXPECT_FLOAT_EQ(store.CooldownProgress(), 0);
    EXPECT_EQ(store.ChargeSkipCost().Amount, 1);
}

TEST_F(ProducerAbilityTest, LimitedSelfSpawningProducerTransformsOnItsLastSpawnTimedOrTapped)
{
    auto spring = Place("spring_1", { 3, 4 });
    FillExcept({ { 2, 3 } });
    // Each step's spawn comes out in the tick that completes the step.
    draws = { 0.5 };
    Advance(60.05);
    EXPECT_EQ(IdAt({ 2, 3 }), "flower_1");
    // One spawn is left after the first, so the next one is the last and turns the producer into
    // flower_3.
    EXPECT_EQ(spring->Data().GetAbility<ItemPassiveProducerAbilityData>()->SpawnLeft, 1);

    boardLogic.GetBoard().Item(Cell { 2, 3 }, nullptr);
    draws = { 0.5 };
    Advance(60.05);
    EXPECT_EQ(IdAt({ 3, 4 }), "flower_3");

    // The same producer emptied by a tap transforms as well.
    boardLogic.GetBoard().Item(Cell { 3, 4 }, nullptr);
    auto record = Record("spring_1");
    // Starts the tapped case one spawn before the end, matching the point the timed case reached
    // above.
    record.GetAbility<ItemPassiveProducerAbilityData>()->SpawnLeft = 1;
    auto tapped = PlaceRecord(std::move(record), { 3, 4 });
    boardLogic.GetBoard().Item(Cell { 0, 0 }, nullptr);
    FillExcept({});
    Advance(60.05);
    // This cell is outside the producer's ring, so the stored charge cannot leave by timer and
    // waits for the tap.
    boardLogic.GetBoard().Item(Cell { 0, 0 }, nullptr);
    Tap({ 3, 4 });
    EXPECT_EQ(IdAt({ 3, 4 }), "flower_3");
    // Only the tap was paid for; the two timed spawns before it left the energy at 100.
    EXPECT_EQ(player.Energy.Value(), 99);
}

TEST_F(ProducerAbilityTest, SkippingTheChargeCompletesTheStepAndReleasesInTheSameFrame)
{
    auto well = Place("well_1", { 3, 4 });
    Advance(10);
    EXPECT_EQ(CountOnBoard("flower_1"), 0);
    // Marks the free skip as already used, so this one has a price.
    player.SetFreeProducerSkipDone(true);
    // 50 s of 60 left: ceil(50/60 × 10) coins.
    EXPECT_EQ(well->ChargeSkipCost(), lumvale::Collectable(ResourceType::Coins, 9));
    draws = { 0.5 };
    EXPECT_TRUE(well->TrySkipCharge());
    // Checked with no Advance in between, so the release must happen inside TrySkipCharge itself.
    // 50/60 × 10 is 8.33, rounded up to 9, which leaves 50 - 9 = 41 coins.
    EXPECT_EQ(CountOnBoard("flower_1"), 1);
    EXPECT_EQ(player.Coins.Value(), 41);
}

} // namespace
