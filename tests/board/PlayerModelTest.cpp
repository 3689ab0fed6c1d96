/*
 * Checks the player's saved state through its public calls: balances, energy over time, levels,
 * rewards, the item stock, gifts, tutorials and queued orders. The fixture supplies a settable
 * clock, a recorder that keeps analytics and other outgoing calls as text lines, and the stored
 * record with a count of its writes. Tests set levels, settings or the stored record before
 * MakeModel where the model has to start from them, and making a second model stands for a
 * restart. Many checks compare write counts before and after a call, because changes that belong
 * together must reach the record in one write.
 */
#include "PlayerModelTestSupport.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

using namespace lumvale;
using playertest::PlayerModelFixture;

namespace {

// Counts whole-line matches only, so a line with a different amount or balance counts as zero
// rather than as a near match.
int CountOf(const std::vector<std::string>& lines, const std::string& line)
{
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

using PlayerModelTest = PlayerModelFixture;

TEST_F(PlayerModelTest, NewPlayerStartsFullIsSeededSavedAndUploaded)
{
    auto model = MakeModel();

    EXPECT_TRUE(model->IsLoaded());
    EXPECT_EQ(model->Energy.Value(), 100);
    EXPECT_EQ(model->Coins.Value(), 50);
    EXPECT_EQ(model->Gems.Value(), 10);
    EXPECT_EQ(model->Level(), 1);
    EXPECT_EQ(model->Reputation(), 0);
    EXPECT_EQ(model->TotalSlotCount(), 8);
    // Seeding the three balances and saving the new player cost a single write together.
    EXPECT_EQ(RecordWrites(), 1);
    EXPECT_EQ(recorder.uploads, 1);
    // The uploaded summary holds level, reputation, coins and gems, in that order.
    EXPECT_EQ(progress->last, (std::vector<std::int64_t> { 1, 0, 50, 10 }));
    // Only the first three events are compared; later start-up events are left open. The seeds are
    // logged gems first, then coins, then energy.
    std::vector<std::string> seeds(recorder.events.begin(), recorder.events.begin() + 3);
    EXPECT_EQ(seeds,
        (std::vector<std::string> { "collectable Gems 10 App_Start/seed level 0 balance 10",
            "collectable Coins 50 App_Start/seed level 0 balance 50",
            "collectable Energy 100 App_Start/seed level 0 balance 100" }));
    EXPECT_EQ(recorder.attributes["full_shop"], 0);
    EXPECT_EQ(recorder.attributes["energy_balance"], 100);
    EXPECT_EQ(StoredRecord()["Energy"], 100);
}

TEST_F(PlayerModelTest, BalancesCapAtTheLargestValueFloorAtZeroAndRefuseNegatives)
{
    auto model = MakeModel();
    testsupport::LogCapture log;

    // Five below the limit, so adding 10 would overflow a 32-bit int; the balance has to stop at
    // INT_MAX instead.
    model->Coins.SetValue(INT_MAX - 5);
    EXPECT_EQ(model->AddResource(ResourceType::Coins, 10), INT_MAX);

    // A negative amount is refused in both directions: the call returns the unchanged balance of
    // 10 and logs the attempt, so a negative spend cannot act as a grant.
    EXPECT_EQ(model->AddResource(ResourceType::Gems, -4), 10);
    EXPECT_EQ(model->SpendResource(ResourceType::Gems, -4), 10);
    EXPECT_TRUE(log.Contains("Attempt to add negative delta: -4"));
    EXPECT_TRUE(log.Contains("Attempt to spend negative delta: -4"));

    model->Gems.SetValue(30);
    EXPECT_FALSE(model->CanSpendResource(ResourceType::Gems, 50));
    // Spending does not check CanSpendResource itself: 50 out of 30 empties the balance. GemsSpent
    // grows by the 30 really taken, not by the 50 asked for, and the refused -4 above left no
    // trace in it.
    EXPECT_EQ(model->SpendResource(ResourceType::Gems, 50), 0);
    EXPECT_EQ(model->Data().GemsSpent, 30);
    EXPECT_EQ(StoredRecord()["Gems"], 0);

    // The limit is inclusive: a balance of 100 covers a price of 100 but not 101.
    EXPECT_TRUE(model->CanSpendResource(ResourceType::Energy, 100));
    EXPECT_FALSE(model->CanSpendResource(ResourceType::Energy, 101));
    // Reputation is no currency: even a price of zero is refused, and spending it leaves it at 0.
    EXPECT_FALSE(model->CanSpendResource(ResourceType::Reputation, 0));
    EXPECT_EQ(model->SpendResource(ResourceType::Reputation, 1), 0);
}

TEST_F(PlayerModelTest, GemSpendingMilestonesAreLoggedOnceInOrder)
{
    auto model = MakeModel();
    model->Gems.SetValue(1000);
    // The total is 40, still short of the first milestone at 50.
    model->SpendResource(ResourceType::Gems, 40);
    EXPECT_EQ(CountOf(recorder.events, "ua gem_spend_50"), 0);

    recorder.events.clear();
    // 40 + 170 = 210 passes 50, 100 and 200 in one spend, so all three are logged, lowest first.
    model->SpendResource(ResourceType::Gems, 170);
    EXPECT_EQ(
        recorder.events, (std::vector<std::string> { "ua gem_spend_50", "ua gem_spend_100", "ua gem_spend_200" }));
    // 7 is binary 111: three bits set for the three milestones logged. The flag is what keeps them
    // from being logged again.
    EXPECT_EQ(model->Data().GemsSpentFlag, 7);

    recorder.events.clear();
    // The total reaches 510, yet there is nothing new to log, as the three milestones are already
    // marked.
    model->SpendResource(ResourceType::Gems, 300);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(PlayerModelTest, EnergyRegeneratesEachWholeIntervalOnTheFrameTick)
{
    auto model = MakeModel();
    auto tick = clockAndLoop.loop.AddTick([&] { model->Tick(); });

    // 100 - 60 leaves 40. Leaving the full state starts the regeneration interval at the current
    // time.
    model->SpendResource(ResourceType::Energy, 60);
    EXPECT_EQ(model->Data().EnergyTimestamp, Now());

    // 300 s pay two points; the 60 s beyond them are not carried over.
    clockAndLoop.clock.Advance(300);
    clockAndLoop.loop.RunFrames(1, 0);
    EXPECT_EQ(model->Energy.Value(), 42);
    // The interval restarts at the current time, not at the moment the second point fell due 60 s
    // earlier.
    EXPECT_EQ(model->Data().EnergyTimestamp, Now());
    EXPECT_EQ(StoredRecord()["Energy"], 42);

    clockAndLoop.clock.Advance(60);
    clockAndLoop.loop.RunFrames(1, 0);
    // Had the earlier 60 s been kept, they would complete a 120 s interval with these and the
    // energy would be 43. It stays at 42 with half an interval to wait.
    EXPECT_EQ(model->Energy.Value(), 42);
    EXPECT_EQ(model->EnergyCooldown(), 60);
    EXPECT_FLOAT_EQ(model->EnergyCooldownProgress(), 0.5f);
    clockAndLoop.clock.Advance(60);
    clockAndLoop.loop.RunFrames(1, 0);
    EXPECT_EQ(model->Energy.Value(), 43);

    // Regeneration stops at the capacity.
    clockAndLoop.clock.Advance(Interval * 1000);
    clockAndLoop.loop.RunFrames(1, 0);
    // 43 plus a thousand points is cut to the capacity, and with nothing left to wait for the
    // progress reads as complete.
    EXPECT_EQ(model->Energy.Value(), 100);
    EXPECT_TRUE(model->IsEnergyFull());
    EXPECT_FLOAT_EQ(model->EnergyCooldownProgress(), 1.0f);
}

TEST_F(PlayerModelTest, TimeAwayIsPaidAtLoadUpToTheCapacity)
{
    {
        // The inner scope destroys the model before the clock moves, so the time passes with no
        // model running, as it does while the game is closed.
        auto model = MakeModel();
        model->SpendResource(ResourceType::Energy, 60);
    }
    clockAndLoop.clock.Advance(Interval * 10 + 30);
    {
        auto model = MakeModel();
        // Ten whole intervals pay ten points, 40 + 10 = 50. The extra 30 s are dropped, as the
        // timestamp moves to the load time.
        EXPECT_EQ(model->Energy.Value(), 50);
        EXPECT_EQ(model->Data().EnergyTimestamp, Now());
    }
    clockAndLoop.clock.Advance(Interval * 500);
    auto model = MakeModel();
    // 500 intervals would pay far more than the 50 points missing, so the load stops at the
    // capacity.
    EXPECT_EQ(model->Energy.Value(), 100);
}

TEST_F(PlayerModelTest, ClockSetBackwardsNeverGivesNegativeEnergyOrWait)
{
    {
        auto model = MakeModel();
        model->SpendResource(ResourceType::Energy, 60);
    }
    // Restart with the device clock a day behind the saved interval start.
    clockAndLoop.clock.SetUtcNow(clockAndLoop.clock.UtcNow().AddDays(-1));
    auto model = MakeModel();
    // A plain division would give -86400 / 120 = -720 points. The balance has to stay at 40, and
    // the wait must not grow by the day the clock lost.
    EXPECT_EQ(model->Energy.Value(), 40);
    EXPECT_GE(model->EnergyCooldown(), 0);
    EXPECT_LE(model->EnergyCooldown(), Interval);
    EXPECT_GE(model->EnergyCooldownProgress(), 0.0f);
    EXPECT_LE(model->EnergyCooldownProgress(), 1.0f);

    // The interval restarted at the earlier time: one interval later a point arrives.
    auto tick = clockAndLoop.loop.AddTick([&] { model->Tick(); });
    clockAndLoop.clock.Advance(Interval);
    clockAndLoop.loop.RunFrames(1, 0);
    EXPECT_EQ(model->Energy.Value(), 41);

    // Set back again while running.
    clockAndLoop.clock.SetUtcNow(clockAndLoop.clock.UtcNow().AddSeconds(-3600));
    // The same rule on the frame tick rather than at load: an hour backwards takes no point away
    // and leaves at most one interval to wait.
    clockAndLoop.loop.RunFrames(1, 0);
    EXPECT_EQ(model->Energy.Value(), 41);
    EXPECT_LE(model->EnergyCooldown(), Interval);
}

TEST_F(PlayerModelTest, EnergyReminderFollowsTheThresholdOfThirty)
{
    auto model = MakeModel();
    // Making the model may already have sent reminders, so the list is cleared to hold only what
    // the following changes cause.
    recorder.reminders.clear();

    model->SpendResource(ResourceType::Energy, 5); // 95: the clock starts, nothing to remind
    EXPECT_EQ(model->Data().EnergyTimestamp, Now());
    // -1 stands for no reminder. It is still sent, so that each energy change settles the reminder
    // anew.
    EXPECT_EQ(recorder.reminders, (std::vector<std::int64_t> { -1 }));

    model->Energy.SetValue(100);
    recorder.reminders.clear();
    model->SpendResource(ResourceType::Energy, 75); // 25
    // The delay runs until the energy is full: 100 - 25 = 75 points at one interval each.
    EXPECT_EQ(recorder.reminders, (std::vector<std::int64_t> { 75 * Interval }));

    // Set before the list is cleared, so the step to 32 is not counted among the three changes
    // checked below.
    model->Energy.SetValue(32);
    recorder.reminders.clear();
    model->Energy.SetValue(31);
    model->Energy.SetValue(30);
    model->Energy.SetValue(31);
    // The threshold is inclusive: 31 gives no reminder, 30 gives one after the 70 missing points,
    // and going back up to 31 withdraws it.
    EXPECT_EQ(recorder.reminders, (std::vector<std::int64_t> { -1, 70 * Interval, -1 }));

    recorder.events.clear();
    model->Energy.SetValue(0);
    // One point in between makes the second zero a new arrival. The funnel step is logged for the
    // first zero only, the game event for both.
    model->Energy.SetValue(1);
    model->Energy.SetValue(0);
    EXPECT_EQ(CountOf(recorder.events, "funnel Game_Screen no_more_energy_1"), 1);
    EXPECT_EQ(CountOf(recorder.events, "game_event Game_Screen out_of_item no_more_energy"), 2);
}

TEST_F(PlayerModelTest, LevelUpCarriesSurplusExperienceAcrossSeveralLevels)
{
    // Keyed by the level being completed: finishing level 1 pays 5 coins, level 2 pays 7 and level
    // 3 nothing.
    levels.coinsReward = { { 1, 5 }, { 2, 7 } };
    auto model = MakeModel();

    model->AddReputation(99);
    // 99 of the 100 points needed: the call is refused and takes neither level nor experience.
    EXPECT_FALSE(model->CompleteLevel());
    EXPECT_EQ(model->Level(), 1);
    EXPECT_EQ(model->Reputation(), 99);

    model->AddReputation(381); // 480 = 100 + 150 + 200 + 30
    std::vector<std::pair<std::int32_t, std::int32_t>> levelChanges;
    auto subscription
        = model->LevelUpdated.Subscribe([&](std::int32_t n, std::int32_t o) { levelChanges.emplace_back(n, o); });
    // Each call completes one level and carries the rest over: 480 - 100 = 380, then 380 - 150 =
    // 230, then 230 - 200 = 30.
    for (int level = 2; level <= 4; ++level) {
        const auto writes = RecordWrites();
        ASSERT_TRUE(model->CompleteLevel());
        EXPECT_EQ(RecordWrites(), writes + 1) << "experience, reward and level in one write";
        EXPECT_EQ(StoredRecord()["Level"], level);
    }
    // Level 4 is the last, so the remaining 30 points cannot buy another.
    EXPECT_FALSE(model->CompleteLevel());

    EXPECT_EQ(model->Level(), 4);
    EXPECT_EQ(model->Reputation(), 30);
    EXPECT_EQ(model->Coins.Value(), 50 + 5 + 7);
    EXPECT_TRUE(model->IsLastLevel());
    // On the last level the progress reads as zero although 30 points are still stored.
    EXPECT_FLOAT_EQ(model->ReputationProgress(), 0.0f);
    // The pairs hold the new level first, then the old one.
    EXPECT_EQ(levelChanges, (std::vector<std::pair<std::int32_t, std::int32_t>> { { 2, 1 }, { 3, 2 }, { 4, 3 } }));
    EXPECT_EQ(CountOf(recorder.events, R"(trigger level_up {"level":2})"), 1);
    EXPECT_EQ(CountOf(recorder.events, "collectable Coins 7 User_View/level_up level 0 balance 62"), 1);
    EXPECT_EQ(StoredRecord()["Level"], 4);
    EXPECT_EQ(StoredRecord()["Reputation"], 30);
    EXPECT_EQ(progress->last, (std::vector<std::int64_t> { 4, 30, 62, 10 }));
}

TEST_F(PlayerModelTest, LevelWithoutRequiredExperienceNeverDividesByZero)
{
    // Level 1 asks for no experience, so a progress of reputation over requirement would be 0 / 0.
    levels.xp = { { 1, 0 }, { 2, 100 } };
    auto model = MakeModel();

    // A level that needs nothing counts as complete, and the analytics attribute gets the same
    // finite value.
    EXPECT_FLOAT_EQ(model->ReputationProgress(), 1.0f);
    EXPECT_EQ(recorder.attributes["experience_points"], 1.0f);
    RewardContents reward;
    reward.Collectables.emplace_back(ResourceType::Reputation, 20);
    reward.AdditionalAnalyticsEventData = AdditionalAnalyticsEventData("Game_Screen", "quest", "order", "t1");
    model->ClaimReward(reward, false);
    // For reputation, the balance field of the log line holds the level progress with two
    // decimals, not the points.
    EXPECT_EQ(CountOf(recorder.events, "collectable Reputation 20 Game_Screen/quest level 1 balance 1.00"), 1);

    // Completing the level costs its requirement of 0, so all 20 points move on and make 20 / 100
    // = 0.2 of level 2.
    ASSERT_TRUE(model->CompleteLevel());
    EXPECT_EQ(model->Level(), 2);
    EXPECT_EQ(model->Reputation(), 20);
    EXPECT_FLOAT_EQ(model->ReputationProgress(), 0.2f);
}

TEST_F(PlayerModelTest, ExperienceStopsAtTheLastLevelButItsProgressIsStillLogged)
{
    // The record is written before the model is made, so the model loads this player instead of
    // seeding a new one.
    StoredRecord() = nlohmann::json { { "Level", 3 }, { "Reputation", 50 }, { "Energy", 100 } };
    auto model = MakeModel();
    RewardContents reward;
    reward.Collectables.emplace_back(ResourceType::Reputation, 40);
    reward.AdditionalAnalyticsEventData = AdditionalAnalyticsEventData("Game_Screen", "quest", "order", "t1");
    model->ClaimReward(reward, true);
    EXPECT_EQ(model->Reputation(), 50);
    // The line names the 40 points offered, but its progress comes from the unchanged 50 of 200,
    // which is 0.25; adding them would have given 0.45.
    EXPECT_EQ(CountOf(recorder.events, "collectable Reputation 40 Game_Screen/quest level 3 balance 0.25"), 1);
}

TEST_F(PlayerModelTest, ClaimingARewardGrantsEverythingAndSavesOnce)
{
    // The wired set adds the resource controller, whose instant changes are checked next to the
    // model's own state.
    auto wired = MakeWired();
    auto* model = &wired->model;
    // The setup makes each part of the reward visible: coins just under the limit, 70 energy
    // missing for the refresh, and one item already waiting in the stock.
    model->Coins.SetValue(INT_MAX - 5);
    model->SpendResource(ResourceType::Energy, 70);
    model->AddStockedItem(ItemData(catalog.FindItemConfig("flower_2")), false, false);
    std::vector<std::pair<ResourceType, std::int32_t>> instant;
    auto instantSubscription = wired->controller.OnInstantChange.Subscribe(
        [&](ResourceType type, std::int32_t value) { instant.emplace_back(type, value); });
    int claimed = 0;
    auto claimedSubscription = model->RewardClaimed.Subscribe([&] { ++claimed; });

    RewardContents reward;
    reward.Collectables = { { ResourceType::Coins, 10 }, { ResourceType::Gems, 5 }, { ResourceType::Reputation, 30 } };
    // flower_1 appears three times and not in a row, to show that equal items are grouped. The one
    // gift_bag_1 takes its contents from the single entry in GiftBags.
    reward.ItemIds = { "flower_1", "flower_1", "chest_1", "gift_bag_1", "flower_1" };
    reward.GiftBags = std::vector<std::vector<GiftBagItemConfig>> { { { "flower_2", true }, { "flower_2", true } } };
    reward.ExpertIds = { "baker" };
    reward.EnergyRefresh = true;
    reward.RefreshAllProducers = true;
    reward.InventorySlots = 2;
    reward.AdditionalAnalyticsEventData = AdditionalAnalyticsEventData("Order_Reward", "quest", "task", "t7");
    // Counted after the setup, whose own writes and uploads must not be mistaken for those of the
    // claim.
    const auto writesBefore = RecordWrites();
    const auto uploadsBefore = recorder.uploads;
    recorder.events.clear();

    model->ClaimReward(reward, false);

    // Everything in the reward shares one write, so a stored record cannot hold just a part of it.
    EXPECT_EQ(RecordWrites(), writesBefore + 1);
    EXPECT_EQ(recorder.uploads, uploadsBefore + 1);
    EXPECT_EQ(claimed, 1);
    EXPECT_EQ(model->Coins.Value(), INT_MAX);
    EXPECT_EQ(model->Gems.Value(), 15);
    EXPECT_EQ(model->Reputation(), 30);
    EXPECT_EQ(model->Energy.Value(), 100);
    EXPECT_EQ(model->AdditionalSlots(), 2) << "an order's inventory slots are granted, not only shown";
    // The values are the new balances, not the amounts added, and coins show the capped one.
    EXPECT_EQ(instant,
        (std::vector<std::pair<ResourceType, std::int32_t>> {
            { ResourceType::Coins, INT_MAX }, { ResourceType::Gems, 15 }, { ResourceType::Reputation, 30 } }));

    // The gift bag goes in front, the items behind what was already waiting.
    EXPECT_EQ(model->ItemStock(),
        (std::vector<std::pair<std::string, std::int32_t>> {
            { "gift_bag_1", 1 }, { "flower_2", 1 }, { "flower_1", 3 }, { "chest_1", 1 } }));
    auto front = model->PeekStockedItem();
    ASSERT_TRUE(front);
    auto* giftBag = front->GetAbility<ItemGiftBagAbilityData>();
    ASSERT_NE(giftBag, nullptr);
    EXPECT_EQ(giftBag->Items, (std::vector<GiftBagItemConfig> { { "flower_2", true }, { "flower_2", true } }));
    EXPECT_EQ(registry.GetDiscoveryLevel("chest_1"), static_cast<std::int32_t>(ItemRegistry::DiscoveryLevel::Unlocked));

    // The order matters as well as the content. Coins log the 10 granted although only 5 fitted
    // under the limit, the energy refresh logs the 70 points it filled, and 30 of 100 reputation
    // reads 0.30.
    const std::vector<std::string> expected = {
        "gift_bag Order_Reward 2",
        "energy_refresh Order_Reward 70 balance 100",
        "refresh_producers",
        "collectable Coins 10 Order_Reward/quest level 0 balance 2147483647",
        "collectable Gems 5 Order_Reward/quest level 0 balance 15",
        "collectable Reputation 30 Order_Reward/quest level 1 balance 0.30",
        "item Order_Reward flower_1 x3",
        "funnel Game_Screen chest_received_1 item_id1=chest_1",
        "item Order_Reward chest_1 x1",
        "expert baker",
        "unlock_expert Order_Reward baker",
    };
    std::vector<std::string> logged;
    // Lines starting with session_energy are left out, so the comparison covers only what the
    // reward itself logs.
    std::copy_if(recorder.events.begin(), recorder.events.end(), std::back_inserter(logged),
        [](const std::string& line) { return !line.starts_with("session_energy"); });
    EXPECT_EQ(logged, expected);

    // The chest funnel step is logged once per player.
    RewardContents chest;
    chest.ItemIds = { "chest_1" };
    model->ClaimReward(chest, true);
    // The events were not cleared, so the count covers both claims: the second chest adds no
    // second line.
    EXPECT_EQ(CountOf(recorder.events, "funnel Game_Screen chest_received_1 item_id1=chest_1"), 1);
}

TEST_F(PlayerModelTest, RewardItemMissingFromTheCatalogueIsLoggedAndSkipped)
{
    auto model = MakeModel();
    testsupport::LogCapture log;
    RewardContents reward;
    reward.ItemIds = { "unknown_9", "flower_1" };
    model->ClaimReward(reward, true);
    // The unknown id stands first in the list, so this also shows that the items after it are
    // still granted.
    EXPECT_EQ(model->ItemStock(), (std::vector<std::pair<std::string, std::int32_t>> { { "flower_1", 1 } }));
    EXPECT_TRUE(log.Contains("unknown_9"));
}

TEST_F(PlayerModelTest, InventorySlotPriceFollowsTheCurve)
{
    struct Case {
        InventorySlotSettings settings;
        std::int32_t bought;
        std::int32_t price;
    };
    // The price is max / (1 + e^(steepness * (midpoint - bought))), rounded. With a midpoint of 5,
    // a maximum of 100 and a steepness of 1, five slots bought give exactly half, 50, and ten give
    // 99.33, so 99.
    const Case cases[] = {
        { { 0, 5, 100, 1 }, 5, 50 },
        { { 0, 5, 100, 1 }, 0, 1 }, // 100 / (1 + e^5) is about 0.67
        { { 0, 5, 100, 1 }, 10, 99 },
        { { 0, 5, 100, 1 }, 40, 100 },
        { { 0, 5, 3, 0 }, 7, 2 }, // 1.5: halves to even
        { { 0, 5, 5, 0 }, 7, 2 }, // 2.5: halves to even
        { { 0, 5, 0, 1 }, 3, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayerModel::InventorySlotPrice(c.bought, c.settings), c.price)
            << "max " << c.settings.MaxCost << " steepness " << c.settings.Steepness << " bought " << c.bought;

    // The first setting is the number of slots a player starts with: 4 plus the 5 bought below
    // make the total of 9.
    recorder.slotSettings = InventorySlotSettings { 4, 5, 100, 1 };
    auto model = MakeModel();
    EXPECT_EQ(model->AdditionalSlotPrice(), 1);
    model->SetAdditionalSlots(5);
    EXPECT_EQ(model->AdditionalSlotPrice(), 50);
    EXPECT_EQ(model->TotalSlotCount(), 9);
    EXPECT_EQ(StoredRecord()["AdditionalSlots"], 5);
}

TEST_F(PlayerModelTest, ItemStockGiftsAndFeatures)
{
    auto model = MakeModel();

    // The listener notes how many writes had happened when it was called, which shows whether the
    // save came first.
    std::vector<std::pair<bool, int>> added;
    auto subscription
        = model->ItemAddedToTheStack.Subscribe([&](bool onTop, bool) { added.emplace_back(onTop, RecordWrites()); });
    const auto writes = RecordWrites();
    // The result is how many of that item are now in the stock, not the stock's size: the third
    // call returns 2 while three items are waiting.
    EXPECT_EQ(model->AddStockedItem(ItemData(catalog.FindItemConfig("flower_1")), false, true), 1);
    EXPECT_EQ(model->AddStockedItem(ItemData(catalog.FindItemConfig("chest_1")), true, false), 1);
    EXPECT_EQ(model->AddStockedItem(ItemData(catalog.FindItemConfig("flower_1")), true, false), 2);
    // Each event comes after its save.
    EXPECT_EQ(added,
        (std::vector<std::pair<bool, int>> { { false, writes + 1 }, { true, writes + 2 }, { true, writes + 3 } }));
    // The last item put on top leaves first, then the chest; the flower added at the back is the
    // one that remains.
    EXPECT_EQ(model->PopStockedItem()->Id, "flower_1");
    EXPECT_EQ(model->PopStockedItem()->Id, "chest_1");
    EXPECT_EQ(model->ItemStockItemsCount(), 1);

    // An empty gift still counts as present. Claiming it yields no bag but clears it, so it cannot
    // stay waiting for ever.
    model->AddGift({}, {});
    EXPECT_TRUE(model->HasGift());
    EXPECT_FALSE(model->ClaimGift());
    EXPECT_FALSE(model->HasGift());
    model->AddGift({ "flower_1", "chest_1" }, { "florist" });
    auto gift = model->ClaimGift();
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->Id, "gift_bag_1");
    EXPECT_EQ(gift->GetAbility<ItemGiftBagAbilityData>()->Items,
        (std::vector<GiftBagItemConfig> { { "flower_1", false }, { "chest_1", false } }));
    EXPECT_EQ(CountOf(recorder.events, "expert florist"), 1);
    EXPECT_TRUE(StoredRecord()["GiftItems"].is_null());
    // Cleared and held as pending in one write, until Collect stacks the bag in another.
    EXPECT_EQ(StoredRecord()["PendingGiftBag"]["Id"], "gift_bag_1");
    // The claimed bag is only pending, so the stock still holds just the flower.
    EXPECT_EQ(model->ItemStockItemsCount(), 1);
    EXPECT_TRUE(model->CollectGiftBag());
    // The first call clears the pending bag, so a repeated one finds nothing and cannot stack it
    // twice.
    EXPECT_FALSE(model->CollectGiftBag());
    EXPECT_EQ(model->PeekStockedItem()->Id, "gift_bag_1");
    EXPECT_TRUE(StoredRecord()["PendingGiftBag"].is_null());
    EXPECT_EQ(StoredRecord()["ItemStock"][0]["Id"], "gift_bag_1");

    std::vector<std::string> unlocked;
    auto featureSubscription = model->GatedFeatureUnlocked.Subscribe([&](std::string f) { unlocked.push_back(f); });
    const auto before = RecordWrites();
    // Unlocking twice raises the event and logs the unlock once, though the two calls together
    // make two writes.
    model->UnlockGatedFeature("shop_feature");
    model->UnlockGatedFeature("shop_feature");
    EXPECT_EQ(unlocked, (std::vector<std::string> { "shop_feature" }));
    EXPECT_EQ(CountOf(recorder.events, "unlock Unlock_Shop"), 1);
    EXPECT_EQ(RecordWrites(), before + 2);
    EXPECT_EQ(recorder.attributes["full_shop"], 1);
    // Locking undoes the unlock, and the analytics attribute follows it back to 0.
    model->LockGatedFeatures({ "shop_feature" });
    EXPECT_FALSE(model->IsGatedFeatureUnlocked(GatedFeature::Shop));
    EXPECT_EQ(recorder.attributes["full_shop"], 0);
}

TEST_F(PlayerModelTest, TutorialsAndUnclaimedOrderRewards)
{
    auto model = MakeModel();
    // -1 marks a tutorial with no step recorded, which keeps it apart from one at step 0.
    EXPECT_EQ(model->GetTutorialStep(TutorialType::Chest), -1);
    model->SetTutorialStep(TutorialType::Chest, 3);
    // Order is passed twice but stored once. Completed tutorials are saved as numbers, whereas the
    // steps are keyed by name.
    model->CompleteTutorials({ TutorialType::Order, TutorialType::LevelUp, TutorialType::Order });
    EXPECT_TRUE(model->IsTutorialCompleted(TutorialType::LevelUp));
    EXPECT_FALSE(model->IsTutorialCompleted(TutorialType::Shop));
    EXPECT_EQ(StoredRecord()["TutorialsSteps"], (nlohmann::json { { "Chest", 3 } }));
    EXPECT_EQ(StoredRecord()["CompletedTutorials"], (nlohmann::json { 0, 7 }));

    model->PushUnclaimedOrderData({ { "id", "A" }, { "task_index", 1 } });
    model->PushUnclaimedOrderData({ { "id", "B" }, { "task_index", 2 } });
    model->PushUnclaimedOrderData({ { "id", "C" }, { "task_index", 1 } });
    const auto prefsSaves = recorder.prefsSaves;
    // Pop takes the oldest record, so the queue is first in, first out.
    EXPECT_EQ((*model->PopUnclaimedOrderData())["id"], "A");
    // The index passed is one less than the stored task_index: 1 finds B, whose record says 2.
    EXPECT_EQ((*model->RetrieveOrderData("B", 1))["id"], "B");
    EXPECT_EQ(recorder.prefsSaves, prefsSaves); // only the key is rewritten
    testsupport::LogCapture log;
    // For C, an index of 1 would need a stored 2, but the record says 1. The miss is logged and
    // leaves the record queued, so index 0 still finds it below.
    EXPECT_FALSE(model->RetrieveOrderData("C", 1));
    EXPECT_TRUE(log.Contains("Can't find any unclaimed data for order.Id == C & taskIndex == 1"));
    EXPECT_EQ((*model->RetrieveOrderData("C", 0))["id"], "C");
    EXPECT_FALSE(model->HasUnclaimedRewardData());
    EXPECT_TRUE(StoredRecord()["UnclaimedOrders"].empty());
}

// An order's queued record leaves in the same write that pays the order's reward.
TEST_F(PlayerModelTest, AQueuedOrderRecordAndItsRewardGoInOneWrite)
{
    auto model = MakeModel();
    model->PushUnclaimedOrderData({ { "id", "A" }, { "task_index", 1 } });
    RewardContents reward;
    reward.Collectables.emplace_back(ResourceType::Coins, 30);
    const auto writes = RecordWrites();
    {
        // Both calls below would otherwise save on their own. While this object lives the writes
        // are held back, and leaving the scope makes the one that covers both.
        PlayerModel::DeferredSave deferred(*model);
        ASSERT_TRUE(model->RetrieveOrderData("A", 0));
        model->ClaimReward(reward, false);
        // Nothing is written yet, so a stop at this point would leave the order queued and unpaid,
        // ready to be claimed again.
        EXPECT_EQ(RecordWrites(), writes);
    }
    EXPECT_EQ(RecordWrites(), writes + 1);
    EXPECT_TRUE(StoredRecord()["UnclaimedOrders"].empty());
    // The 50 starting coins plus the reward of 30.
    EXPECT_EQ(StoredRecord()["Coins"], 80);
}

// The soft update's reward is paid with its offer's id in one write, and once per offer.
TEST_F(PlayerModelTest, ASoftUpdateRewardIsPaidOncePerOffer)
{
    auto model = MakeModel();
    RewardContents reward;
    reward.Collectables.emplace_back(ResourceType::Coins, 100);
    const auto writes = RecordWrites();
    model->ClaimSoftUpdateReward("1.2.0", reward, true);
    EXPECT_EQ(RecordWrites(), writes + 1);
    EXPECT_EQ(StoredRecord()["Coins"], 150);
    EXPECT_EQ(StoredRecord()["PaidSoftUpdateRewards"], (nlohmann::json { "1.2.0" }));

    testsupport::LogCapture log;
    // A second model loads the list of paid offers from the stored record, so the refusal below
    // does not rest on the first model's memory.
    auto restarted = MakeModel();
    EXPECT_TRUE(restarted->HasPaidSoftUpdateReward("1.2.0"));
    restarted->ClaimSoftUpdateReward("1.2.0", reward, true);
    EXPECT_EQ(restarted->Coins.Value(), 150);
    EXPECT_TRUE(log.Contains("soft-update reward of offer \"1.2.0\" was paid before"));
    // Another offer id is not in the list, so it pays: 150 + 100 = 250.
    restarted->ClaimSoftUpdateReward("1.3.0", reward, true);
    EXPECT_EQ(restarted->Coins.Value(), 250);
}

// A sticker's pay and its item id share one write; a second claim of the item pays nothing.
TEST_F(PlayerModelTest, AStickerIsPaidOncePerItem)
{
    auto model = MakeModel();
    RewardContents reward;
    reward.Collectables.emplace_back(ResourceType::Coins, 10);
    const auto writes = RecordWrites();
    EXPECT_TRUE(model->ClaimStickerReward("flower_1", reward, true));
    EXPECT_EQ(RecordWrites(), writes + 1);
    EXPECT_EQ(StoredRecord()["PaidStickers"], (nlohmann::json { "flower_1" }));
    testsupport::LogCapture log;
    // The result tells the caller whether anything was paid; the coins stay at 50 + 10 = 60.
    EXPECT_FALSE(model->ClaimStickerReward("flower_1", reward, true));
    EXPECT_EQ(model->Coins.Value(), 60);
}

} // namespace
