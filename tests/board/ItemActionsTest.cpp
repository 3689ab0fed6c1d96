/*
 * Checks the paid and advert-based actions of items, their prices, and the texts shown for them. A
 * paid action computes its price from the time left or a fixed cost, then either spends and
 * changes the item, or leaves everything as it was and opens the shop. Recorder lines are read
 * from the end, so each check has to follow its action directly. Producers have one free skip,
 * held as a flag on the player, which tests of normal prices must set as used first.
 */
#include "AbilityTestSupport.h"
#include "board/ItemActiveProducerAbility.h"
#include "board/ItemPassiveProducerAbility.h"
#include "board/ItemRegistry.h"

using namespace abilitytest;

namespace {

// Adds a producer that is already charging, the starting state for the skip tests.
class ItemActionsTest : public AbilityFixture {
protected:
    // A tap producer emptied by three taps.
    std::shared_ptr<Item> EmptyTree(Cell cell)
    {
        auto tree = Place("tree_1", cell);
        for (int i = 0; i < 3; ++i) {
            // One draw is queued for each tap, since each tap produces one item.
            draws.push_back(0.5);
            boardLogic.ResolvePosition(cell);
        }
        Advance(0.01);
        return tree;
    }
};

TEST_F(ItemActionsTest, ActionPrices)
{
    auto tree = EmptyTree({ 0, 0 });
    auto well = Place("well_1", { 6, 8 });
    auto stone = Place("stone_1", { 3, 0 }, { "bubble" });
    auto rock = Place("stone_2", { 4, 0 }, { "immovable" });
    auto chest = Place("chest_1", { 5, 0 });
    chest->StartUnlock();
    // Fills the rest of the board, so nothing new can be spawned into a cell while the 15 s pass.
    FillExcept({});
    Advance(15);
    // Otherwise the tap producer would quote 0 for the free first skip instead of its real price.
    player.SetFreeProducerSkipDone(true);

    struct Case {
        const char* what;
        lumvale::Collectable price;
        lumvale::Collectable expected;
    };
    // The prices are computed as the array is built, all at the same clock time. Examples: 20 × 45
    // / 60 = 15, 10 × 45 / 60 = 7.5 raised to 8, and 30 × 3585 / 3600 = 29.875 raised to 30.
    // Bubble and immovable prices do not depend on time.
    const Case cases[] = {
        // 45 of 60 s left of 20 gems.
        { "tap producer", tree->ChargeSkipCost(), { ResourceType::Gems, 15 } },
        // 45 of 60 s of the running step left of 10 coins, rounded up.
        { "self-spawning producer", well->ChargeSkipCost(), { ResourceType::Coins, 8 } },
        { "bubble", lumvale::Collectable(stone->UnBubbleCost()), { ResourceType::Coins, 50 } },
        { "immovable", lumvale::Collectable(rock->UnlockImmovableCost()), { ResourceType::Gems, 5 } },
        // 3585 of 3600 s left of 30 gems.
        { "chest", chest->UnlockSkipCost(), { ResourceType::Gems, 30 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.price, c.expected) << c.what;
    // The tolerance covers the 0.01 s that EmptyTree has already let pass.
    EXPECT_NEAR(tree->MinCooldown(), 45, 0.1);
}

TEST_F(ItemActionsTest, FirstProducerSkipIsFreeAndCompletesTheProducerTutorial)
{
    auto tree = EmptyTree({ 0, 0 });
    EXPECT_EQ(tree->ChargeSkipCost(), lumvale::Collectable(ResourceType::Gems, 0));
    EXPECT_TRUE(tree->TrySkipCharge());
    EXPECT_FALSE(tree->IsCharging());
    // The balance is untouched, yet a spend of 0 is still recorded, after the funnel line.
    EXPECT_EQ(player.Gems.Value(), 10);
    EXPECT_TRUE(player.FreeProducerSkipDone());
    EXPECT_TRUE(player.IsTutorialCompleted(TutorialType::Producer));
    EXPECT_EQ(recorder.lines.back(), "spend Gems 0 producer_skip tree_1 rv=false balance 10");
    EXPECT_EQ(recorder.lines[recorder.lines.size() - 2], "funnel Game_Screen producer_cooldown_skip_1 item_id1=tree_1");

    // Empties the producer again: the free skip is gone, so this charge has a real price.
    for (int i = 0; i < 3; ++i) {
        draws.push_back(0.5);
        boardLogic.ResolvePosition({ 0, 0 });
    }
    Advance(30);
    // 30 of 60 s left of 20 gems.
    EXPECT_EQ(tree->ChargeSkipCost(), lumvale::Collectable(ResourceType::Gems, 10));
    EXPECT_TRUE(tree->TrySkipCharge());
    // Exactly the 10 gems left are spent, which shows that a price equal to the balance is
    // accepted.
    EXPECT_EQ(player.Gems.Value(), 0);
}

TEST_F(ItemActionsTest, ExactBalanceOpensTheChestAndOneLessSendsToTheShop)
{
    auto chest = Place("chest_1", { 0, 0 });
    chest->StartUnlock();
    Advance(2520); // 1080 of 3600 s left: 9 gems
    // 30 × 1080 / 3600 = 9, so the balance matches the price exactly.
    player.Gems.SetValue(9);
    int skipped = 0;
    auto sub = chest->UnlockSkipped.Subscribe([&] { ++skipped; });
    EXPECT_TRUE(chest->SkipUnlock());
    EXPECT_EQ(player.Gems.Value(), 0);
    EXPECT_EQ(skipped, 1);
    // Skipping also withdraws the reminder that was set when the unlock started.
    EXPECT_TRUE(notifications.active.empty());
    // The content is looked up after one more tick, as the chest turns into it on the board's
    // update.
    Advance(0.01);
    EXPECT_EQ(IdAt({ 0, 0 }), "apple_2");

    auto second = Place("chest_1", { 1, 0 });
    second->StartUnlock();
    Advance(2520);
    // One gem short of the same price: the call fails, nothing is spent, and the shop opens for
    // gems.
    player.Gems.SetValue(8);
    EXPECT_FALSE(second->SkipUnlock());
    EXPECT_EQ(player.Gems.Value(), 8);
    EXPECT_EQ(recorder.lines.back(), "shop Gems Game_Screen Game_Screen skip_chest");
}

TEST_F(ItemActionsTest, OutOfCurrencyReachesTheTriggerAndTheShopForEveryPaidAction)
{
    auto tree = EmptyTree({ 0, 0 });
    // With the free skip still available, the producer would not need gems and could not run out
    // of them.
    player.SetFreeProducerSkipDone(true);
    auto stone = Place("stone_1", { 3, 0 }, { "bubble" });
    auto rock = Place("stone_2", { 4, 0 }, { "immovable" });
    auto chest = Place("chest_2", { 5, 0 });
    chest->StartUnlock();
    player.Coins.SetValue(0);
    player.Gems.SetValue(0);

    struct Case {
        // Stored as functions so that each action runs inside the loop, right before its own event
        // and shop line are read. chest_2 is priced in coins, unlike chest_1.
        std::function<bool()> action;
        const char* trigger;
        const char* shop;
    };
    const Case cases[] = {
        { [&] { return chest->SkipUnlock(); }, R"({"action":"chest_skip","currency":"coins"})",
            "shop Coins Game_Screen Game_Screen skip_chest" },
        { [&] { return tree->TrySkipCharge(); }, R"({"action":"producer_skip","currency":"gems"})",
            "shop Gems Game_Screen Game_Screen skip_producer" },
        { [&] { return stone->TryUnBubble(); }, R"({"action":"bubble_unlock","currency":"coins"})",
            "shop Coins Game_Screen Game_Screen bubble" },
        { [&] { return rock->UnlockImmovable(); }, R"({"action":"item_unlock","currency":"gems"})",
            "shop Gems Game_Screen Game_Screen unlock_item" },
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.action()) << c.shop;
        EXPECT_EQ(playerRecorder.events.back(), std::string("trigger out_of_currency ") + c.trigger);
        EXPECT_EQ(recorder.lines.back(), c.shop);
    }
    // A refused payment must leave each item in the state it had.
    EXPECT_TRUE(tree->IsCharging());
    EXPECT_TRUE(stone->IsBubble());
    EXPECT_TRUE(rock->IsImmovable());
}

TEST_F(ItemActionsTest, AdvertVariantsPayNothingAndServeOnlyTheirState)
{
    auto tree = Place("tree_1", { 0, 0 });
    // Nothing is charging and the stone below has no bubble, so there is nothing to serve and both
    // calls return false.
    EXPECT_FALSE(tree->TrySkipChargeForRewardedVideo());
    auto stone = Place("stone_1", { 3, 0 });
    EXPECT_FALSE(stone->TryUnBubbleForRewardedVideo());

    auto bubbled = Place("stone_1", { 4, 0 }, { "bubble" });
    EXPECT_TRUE(bubbled->TryUnBubbleForRewardedVideo());
    EXPECT_FALSE(bubbled->IsBubble());
    EXPECT_EQ(player.Coins.Value(), 50);
    // The line names the usual price of 50, but rv=true marks it as not paid and the balance stays
    // at 50.
    EXPECT_EQ(recorder.lines.back(), "spend Coins 50 bubble_unlock stone_1 rv=true balance 50");
}

TEST_F(ItemActionsTest, UnlockingAnImmovableItemMakesItMovableAndDiscoversIt)
{
    auto rock = Place("stone_1", { 2, 2 }, { "immovable" });
    player.Coins.SetValue(60);
    EXPECT_TRUE(rock->UnlockImmovable());
    EXPECT_FALSE(rock->IsImmovable());
    EXPECT_EQ(player.Coins.Value(), 10);
    // Paying for the item also raises its discovery level, which the registry hands out as a plain
    // integer.
    EXPECT_EQ(registry.GetDiscoveryLevel("stone_1"), static_cast<std::int32_t>(ItemRegistry::DiscoveryLevel::Unlocked));
    EXPECT_EQ(recorder.lines.back(), "unlock_item stone_1 purchase");
    EXPECT_EQ(recorder.lines[recorder.lines.size() - 2], "spend Coins 50 item_unlock stone_1 rv=unset balance 10");
}

TEST_F(ItemActionsTest, TimeStrings)
{
    // 3725 = 1 × 3600 + 2 × 60 + 5. Hours are not split into days, so two days read as 48h.
    // Fractions are cut off, and infinity gives zeros instead of an undefined conversion.
    EXPECT_EQ(Item::GetTimeStringFromSeconds(3725), "01h 02m 05s");
    EXPECT_EQ(Item::GetTimeStringFromSeconds(2 * 86400 + 3), "48h 00m 03s");
    EXPECT_EQ(Item::GetTimeStringFromSeconds(0.9f), "00h 00m 00s");
    EXPECT_EQ(Item::GetTimeStringFromSeconds(std::numeric_limits<float>::infinity()), "00h 00m 00s");
}

TEST_F(ItemActionsTest, Descriptions)
{
    const std::string hour = "<mspace=20><color=#4be8ffff>01h 00m 00s</color></mspace>";
    // Names of the next level, which the merge texts use. One starts with a vowel and one does
    // not, to cover both "an" and "a".
    recorder.names["apple_2"] = "Apple";
    recorder.names["flower_2"] = "Pear";
    auto bubbled = Place("stone_1", { 3, 0 }, { "bubble" });
    auto tree = Place("tree_1", { 6, 6 });

    struct Case {
        std::shared_ptr<Item> item;
        std::string text;
    };
    // The clock does not move while these items are placed and read, so the full hour is still
    // shown for the bubble and the chest.
    const Case cases[] = {
        { Place("apple_1", { 0, 0 }), "Merge to create an Apple" },
        { Place("flower_1", { 1, 0 }), "Merge to create a Pear" },
        { Place("flower_3", { 2, 0 }), "This item is at max level and cannot be merged" },
        // The price of this rock is in coins, and the text says so.
        { Place("stone_1", { 4, 0 }, { "immovable" }), "This item is locked. Unlock it by merging or using coins" },
        { bubbled, "This item is in a bubble. Wait for it to pop in " + hour + ", or unlock it by using coins" },
        { Place("coins_1", { 5, 0 }), "Tap to collect 5 Coins or merge for more" },
        { Place("coins_2", { 6, 0 }), "Tap to collect 12 Coins. This item is at max level and cannot be merged" },
        { Place("chest_1", { 0, 1 }), "Double tap or press 'Unlock' to open in " + hour + ". Merge to upgrade." },
        { tree, "Tap to produce or merge to upgrade" },
        { Place("well_1", { 0, 8 }), "Wait <mspace=20><color=#4be8ffff>00h 01m 00s</color></mspace> for more items" },
        { Place("gift_bag_1", { 1, 8 }, { "gift_bag" }), "Tap to produce items" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.item->GetDescription(), c.text) << c.item->Id();

    // The roll must be queued before the probability is set. 0.1 is below 0.5, so the bubble gets
    // the advert offer and its text changes.
    rolls.push_back(0.1);
    bubbled->SetRewardedVideoProbability(0.5f);
    EXPECT_EQ(bubbled->GetDescription(),
        "Unlock this bubble to get what's inside, or wait for it to disappear in " + hour + ".");

    auto chest = Place("chest_2", { 1, 1 });
    chest->StartUnlock();
    // 29.5 s are left, and the text cuts this down to 29.
    Advance(30.5);
    EXPECT_EQ(chest->GetDescription(), "Opening in <mspace=20><color=#4be8ffff>00h 00m 29s</color></mspace>");
}

} // namespace
