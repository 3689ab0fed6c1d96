/*
 * Runs timed and tap-driven items on a fixture board: chests that count down, bubbles that pop,
 * gift bags that release their content and pick-ups that pay out. The tests place an item, act on
 * it by a tap or a direct call, move the clock, then read the cell, the balance or the recorded
 * lines. Time is kept against the clock as a finish moment, so most checks sit just before and
 * just after that moment. Steps that take an item off the board clear its cell and call OnDestroy
 * before the item is stored or rebuilt.
 */
#include "AbilityTestSupport.h"
#include "board/ItemBubbleAbility.h"
#include "board/ItemGiftBagAbility.h"
#include "board/ItemLockAbility.h"
#include "board/UnixTimestamp.h"
#include "support/LogCapture.h"

using namespace abilitytest;

namespace {

// The item must carry a lock. The reference form of dynamic_cast throws std::bad_cast for another
// ability kind, so a wrong set-up fails the test at once.
ItemLockAbility& Lock(const std::shared_ptr<Item>& item)
{
    return dynamic_cast<ItemLockAbility&>(*item->Lock);
}
// Same precondition as Lock: the item must have been placed with a bubble.
ItemBubbleAbility& Bubble(const std::shared_ptr<Item>& item)
{
    return dynamic_cast<ItemBubbleAbility&>(*item->Bubble);
}

using ChestTest = AbilityFixture;

TEST_F(ChestTest, TapStartsTheCountdownAndTheChestOpensIntoItsContent)
{
    auto chest = Place("chest_2", { 1, 1 });
    int started = 0;
    bool unlocked = false;
    auto startedSub = chest->UnlockStarted.Subscribe([&] { ++started; });
    auto unlockedSub = Lock(chest).Unlocked.Subscribe([&](bool opened) { unlocked = opened; });
    // Placing the chest may already have caused uploads, so only the difference made by the tap is
    // checked.
    const int uploads = playerRecorder.uploads;
    boardLogic.ResolvePosition({ 1, 1 });
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(Lock(chest).IsOpening());
    EXPECT_EQ(playerRecorder.uploads, uploads + 1);
    ASSERT_EQ(notifications.active.size(), 1u);
    EXPECT_EQ(notifications.active.begin()->second, "chest chest_2 60");
    EXPECT_EQ(recorder.lines.back(),
        "game_event Game_Screen unlock unlock_chest balance=50 currency=SC item_id=chest_2 price=30 random=False");

    // A second tap goes on to the next ability: nothing restarts.
    boardLogic.ResolvePosition({ 1, 1 });
    EXPECT_EQ(started, 1);

    // The countdown is 60 s. 59 s leave 1 s on the lock, and 1.01 s more reach 60.01 s. The extra
    // hundredth matters because a lock still counts as closed at its exact finish time.
    Advance(59);
    EXPECT_EQ(IdAt({ 1, 1 }), "chest_2");
    EXPECT_EQ(Lock(chest).SecondLeft(), 1);
    Advance(1.01);
    EXPECT_EQ(IdAt({ 1, 1 }), "apple_2");
    EXPECT_TRUE(unlocked);
}

TEST_F(ChestTest, InventoryTimeDoesNotCountTowardsTheCountdown)
{
    auto chest = Place("chest_2", { 1, 1 });
    chest->StartUnlock();
    // 20 of the 60 s are used up on the board, so 40 s must remain however long the chest is
    // stored.
    Advance(20);
    boardLogic.GetBoard().Item(Cell { 1, 1 }, nullptr);
    chest->OnDestroy();
    chest->PutInInventory();
    EXPECT_TRUE(notifications.active.empty());
    // Five minutes are far more than the 40 s left. If stored time counted, the chest would be
    // overdue when it comes back.
    time.clock.Advance(300);
    // The chest leaves its stored state before it returns to the cell, the reverse of the order
    // used to store it.
    chest->TakeFromInventory();
    boardLogic.GetBoard().Item(Cell { 1, 1 }, chest);
    // The reminder comes back with the chest, for the time still to run.
    ASSERT_EQ(notifications.active.size(), 1u);
    EXPECT_EQ(notifications.active.begin()->second, "chest chest_2 40");
    // 20 + 39.9 s is 59.9 s of board time, still closed. The next 0.2 s make 60.1 s and open it.
    Advance(39.9);
    EXPECT_EQ(IdAt({ 1, 1 }), "chest_2");
    Advance(0.2);
    EXPECT_EQ(IdAt({ 1, 1 }), "apple_2");
}

TEST_F(ChestTest, SkipPriceShrinksWithTheTimeLeft)
{
    struct Case {
        double elapsed;
        std::optional<std::int32_t> custom;
        std::int32_t price;
    };
    // chest_1: 3600 s for 30 gems.
    const Case cases[] = {
        { 0.5, std::nullopt, 30 },
        { 1800, std::nullopt, 15 },
        { 3599.5, std::nullopt, 1 },
        { 1800, 10, 5 },
        { 0.5, 0, 0 },
    };
    for (const auto& c : cases) {
        auto record = Record("chest_1");
        // Set on the record before the item is built from it, so the chest has the custom cost
        // from the start.
        record.GetAbility<ItemLockAbilityData>()->UnlockCostCustom = c.custom;
        auto chest = PlaceRecord(std::move(record), { 0, 0 });
        chest->StartUnlock();
        time.clock.Advance(c.elapsed);
        EXPECT_EQ(chest->UnlockSkipCost(), lumvale::Collectable(ResourceType::Gems, c.price))
            << "after " << c.elapsed << " s";
        // Frees the cell, because the next case places its chest at the same position.
        boardLogic.GetBoard().Item(Cell { 0, 0 }, nullptr);
        chest->OnDestroy();
    }
}

TEST_F(ChestTest, ZeroCountdownOpensOnTheNextTick)
{
    auto box = Place("box_1", { 2, 2 });
    // Even with no countdown to skip, the quoted price is 1, not 0.
    EXPECT_EQ(box->UnlockSkipCost().Amount, 1);
    box->StartUnlock();
    Advance(0.01);
    EXPECT_EQ(IdAt({ 2, 2 }), "apple_1");
}

using BubbleTest = AbilityFixture;

TEST_F(BubbleTest, BubbleKeepsItsDeadlineAcrossARestartAndPopsIntoAnItemOfTheSettings)
{
    auto stone = Place("stone_1", { 4, 4 }, { "bubble", "block_merge" });
    // The finish is an absolute time in milliseconds, hence 3600 s × 1000 in the next check.
    const double deadline = *stone->Data().GetAbility<ItemBubbleAbilityData>()->FinishAt;
    EXPECT_DOUBLE_EQ(deadline, UnixTimestamp::GetTotalMilliseconds() + 3600 * 1000.0);
    EXPECT_TRUE(stone->ProcessClick({ 4, 4 }));

    // The saved form is taken while the item is still live, then the item is torn down and rebuilt
    // from it, as a restart would do.
    const nlohmann::json saved = stone->Data();
    stone->OnDestroy();
    boardLogic.GetBoard().Item(Cell { 4, 4 }, nullptr);
    // The new settings shorten the timeout to 60 s. The restored bubble must keep its stored
    // finish, while the items it can turn into come from these new settings.
    remote->Apply({ { "world", nlohmann::json::parse(R"({"unbubbling_configuration":{"id":2,"bubbling_timeout":60,
        "transforms_into":[{"id":"coins_1","probability":1},{"id":"apple_1","probability":1}]}})") } });
    remote->Updated.Invoke();
    auto restored = PlaceRecord(saved.get<ItemData>(), { 4, 4 });
    EXPECT_DOUBLE_EQ(*restored->Data().GetAbility<ItemBubbleAbilityData>()->FinishAt, deadline);

    Advance(3599);
    EXPECT_EQ(IdAt({ 4, 4 }), "stone_1");
    // Two entries of equal weight split the draw in half: below 0.5 is coins_1, above it apple_1,
    // so 0.9 picks apple_1.
    draws = { 0.9 };
    Advance(1.01);
    EXPECT_EQ(IdAt({ 4, 4 }), "apple_1");
    EXPECT_FALSE(boardLogic.GetBoard().Item(Cell { 4, 4 })->IsBubble());
}

TEST_F(BubbleTest, PausedBubbleHoldsAndPopsOnTheFirstTickAfterResumingPastItsDeadline)
{
    auto stone = Place("stone_1", { 4, 4 }, { "bubble", "block_merge" });
    auto& bubble = Bubble(stone);
    const double deadline = *stone->Data().GetAbility<ItemBubbleAbilityData>()->FinishAt;
    bubble.Pause();
    // Half a second past the 3600 s deadline. While paused the bubble stays, its progress reads 0
    // and the stored finish is not moved.
    Advance(3600.5);
    EXPECT_EQ(IdAt({ 4, 4 }), "stone_1");
    EXPECT_FLOAT_EQ(bubble.Progress, 0);
    EXPECT_DOUBLE_EQ(*stone->Data().GetAbility<ItemBubbleAbilityData>()->FinishAt, deadline);
    bubble.Resume();
    draws = { 0.1 };
    Advance(0.01);
    EXPECT_EQ(IdAt({ 4, 4 }), "coins_1");
}

TEST_F(BubbleTest, FreeingKeepsTheItemAndTellsTheCellView)
{
    auto stone = Place("stone_1", { 4, 4 }, { "bubble", "block_merge" });
    std::vector<std::string> seen;
    auto sub = boardLogic.OnUpdate({ 4, 4 }).Subscribe([&](const auto& item, const Item::Event* cause) {
        // The pointer cast gives null for a null cause or one of another type, so the suffix
        // appears only when the update was caused by freeing.
        seen.push_back(item->Id() + (dynamic_cast<const Item::SpawnedFromRemovedFromBubble*>(cause) ? " freed" : ""));
    });
    // Costs the whole balance of 50 coins and removes both the bubble and the merge block that
    // came with it.
    EXPECT_TRUE(stone->TryUnBubble());
    EXPECT_FALSE(stone->IsBubble());
    EXPECT_EQ(stone->BlockMerge, nullptr);
    EXPECT_EQ(player.Coins.Value(), 0);
    EXPECT_EQ(seen, std::vector<std::string> { "stone_1 freed" });
    EXPECT_EQ(recorder.lines.back(), "spend Coins 50 bubble_unlock stone_1 rv=false balance 0");
    // Past the old 3600 s deadline: a freed item must no longer pop.
    Advance(3601);
    EXPECT_EQ(IdAt({ 4, 4 }), "stone_1");
}

using GiftBagTest = AbilityFixture;

TEST_F(GiftBagTest, ReleasesFromTheEndAndGoesWithItsLastItem)
{
    auto record = Record("gift_bag_1", { "gift_bag" });
    // The flag of each entry says whether the released item arrives immovable. The last entry,
    // flower_2, must come out first.
    record.GetAbility<ItemGiftBagAbilityData>()->Items
        = { GiftBagItemConfig { "apple_1", false }, GiftBagItemConfig { "flower_2", true } };
    auto bag = PlaceRecord(std::move(record), { 3, 4 });

    // With no free cell the tap still counts as handled, but the bag keeps both of its items.
    FillExcept({});
    EXPECT_TRUE(boardLogic.GetBoard().Item(Cell { 3, 4 })->ProcessClick({ 3, 4 }));
    EXPECT_EQ(bag->Data().GetAbility<ItemGiftBagAbilityData>()->Items.size(), 2u);

    boardLogic.GetBoard().Item(Cell { 2, 3 }, nullptr);
    boardLogic.GetBoard().Item(Cell { 3, 3 }, nullptr);
    boardLogic.ResolvePosition({ 3, 4 });
    EXPECT_EQ(IdAt({ 2, 3 }), "flower_2");
    EXPECT_TRUE(boardLogic.GetBoard().Item(Cell { 2, 3 })->IsImmovable());
    // The second release empties the bag, so its own cell is cleared as well.
    boardLogic.ResolvePosition({ 3, 4 });
    EXPECT_EQ(IdAt({ 3, 3 }), "apple_1");
    EXPECT_FALSE(boardLogic.GetBoard().Item(Cell { 3, 3 })->IsImmovable());
    EXPECT_EQ(IdAt({ 3, 4 }), "-");
    EXPECT_EQ(recorder.produced, 2);
}

using CollectableAbilityTest = AbilityFixture;

TEST_F(CollectableAbilityTest, TapRemovesThePickUpAndPaysItsAmountWithFlights)
{
    Place("coins_1", { 5, 6 });
    boardLogic.ResolvePosition({ 5, 6 });
    EXPECT_EQ(IdAt({ 5, 6 }), "-");
    // The starting balance of 50 plus the 5 coins of the pick-up.
    EXPECT_EQ(player.Coins.Value(), 55);
    EXPECT_EQ(recorder.lines.back(), "reward_flight Coins 5 from 5,6");
}

} // namespace
