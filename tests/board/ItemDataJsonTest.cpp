/*
 * Checks how item records and their ability records are written to JSON, read back, copied and
 * built from a catalogue entry. Saved data is the contract here: known kinds must come back
 * unchanged, unknown kinds must survive, and members that are not set are left out. Some live
 * state is deliberately not restored, and new records take their time from the clock, so tests
 * that need it create a fixed clock first.
 */
#include "BoardTestSupport.h"
#include "board/ItemAbilityData.h"
#include "board/ItemData.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace lumvale;

namespace {

TEST(AbilityRecordJsonTest, EveryKindRoundTripsAsSaved)
{
    boardtest::ClockAndLoop time;
    const auto golden = boardtest::ReadDataFile("ability_records.json");
    // A set, so repeated kinds in the data count once. The final check then fails if the data
    // stops covering ten different kinds.
    std::set<std::string> kinds;
    for (const auto& saved : golden) {
        auto record = ItemAbilityData::FromJson(saved);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->Type(), saved["type"].get<std::string>());
        EXPECT_EQ(record->ToJson(), saved) << saved.dump();
        // A clone must write the same JSON too, so a field forgotten in Clone shows up here.
        EXPECT_EQ(record->Clone()->ToJson(), saved) << saved.dump();
        kinds.insert(std::string(record->Type()));
    }
    EXPECT_EQ(kinds.size(), 10u);
}

TEST(AbilityRecordJsonTest, NewRecordsWriteOnlyWhatIsSet)
{
    boardtest::ClockAndLoop time;
    // Unset optional values, such as the finish of a lock or bubble, are left out. Counters at
    // zero and empty lists are still written.
    const std::pair<std::string_view, nlohmann::json> cases[] = {
        { ItemAbilityData::LockType, { { "type", "lock" } } },
        { ItemAbilityData::BubbleType, { { "type", "bubble" } } },
        { ItemAbilityData::ActiveProducerType,
            { { "type", "active_producer" }, { "timestamp", 0.0 }, { "reset_timestamp", 0.0 }, { "spent_charges", 0 },
                { "spawn_left", 0 } } },
        { ItemAbilityData::GiftBagType, { { "type", "gift_bag" }, { "items", nlohmann::json::array() } } },
        { ItemAbilityData::TutorialProducerType,
            { { "type", "tutorial_producer" }, { "spent_charges", 0 }, { "produce_item_ids", nlohmann::json::array() },
                { "produce_positions", nlohmann::json::array() }, { "produce_unsellable", true } } },
    };
    for (const auto& [type, expected] : cases)
        EXPECT_EQ(ItemAbilityData::Create(type)->ToJson(), expected) << type;
}

TEST(AbilityRecordJsonTest, PassiveProducerReadBackChargesFromItsSavedTimestamp)
{
    boardtest::ClockAndLoop time;
    ItemPassiveProducerAbilityData live;
    live.Timestamp = 1'000.0;
    live.SpawnLeft = 2;
    live.HeldSpawns = 3;
    live.SpawnsAfterCooldown = 1;
    // This state, the held spawns and the spawns after cooldown do not survive saving: the record
    // comes back charging with both counts at 0. Only the timestamp and the spawns left are
    // carried over.
    live.Charging = false;
    auto back = ItemAbilityData::FromJson(live.ToJson());
    auto* passive = dynamic_cast<ItemPassiveProducerAbilityData*>(back.get());
    ASSERT_TRUE(passive);
    EXPECT_TRUE(passive->Charging);
    EXPECT_EQ(passive->HeldSpawns, 0);
    EXPECT_EQ(passive->SpawnsAfterCooldown, 0);
    EXPECT_EQ(passive->Timestamp, 1'000.0);
    EXPECT_EQ(passive->SpawnLeft, 2);

    // A saved record without "timestamp" keeps the new-record value: now.
    auto fresh = ItemAbilityData::FromJson({ { "type", "passive_producer" } });
    EXPECT_EQ(dynamic_cast<ItemPassiveProducerAbilityData&>(*fresh).Timestamp, 1'767'225'600'000.0);
}

TEST(AbilityRecordJsonTest, UnknownKindIsKeptWordForWord)
{
    testsupport::LogCapture log;
    // "fuel" belongs to no known record. It has to survive reading and writing, so data of an
    // unknown kind is not lost on the next save; the kind is only logged.
    const nlohmann::json saved = { { "type", "rocket" }, { "fuel", 3 } };
    auto record = ItemAbilityData::FromJson(saved);
    EXPECT_EQ(record->Type(), "rocket");
    EXPECT_EQ(record->ToJson(), saved);
    EXPECT_TRUE(log.Contains("rocket"));
}

TEST(AbilityRecordJsonTest, LockIsUnlockedOnlyAfterItsFinish)
{
    boardtest::ClockAndLoop time;
    const double now = 1'767'225'600'000.0;
    ItemLockAbilityData lock;
    // No finish time means the countdown has not started, so the lock is closed.
    EXPECT_FALSE(lock.IsUnlocked());
    lock.FinishAt = now;
    // The comparison is strict: at the exact finish the lock is still closed, and 1 ms later it is
    // open.
    EXPECT_FALSE(lock.IsUnlocked());
    lock.FinishAt = now - 1;
    EXPECT_TRUE(lock.IsUnlocked());
}

TEST(ItemDataJsonTest, RoundTripAndOmittedMembers)
{
    boardtest::ClockAndLoop time;
    ItemData data;
    data.Id = "chest_1";
    // Creates the list itself, still empty. Having an empty list is different from having none,
    // which is the case checked at the end.
    data.Abilities.emplace();
    data.Abilities->push_back(std::make_shared<ItemLockAbilityData>());
    data.LastKnownPos = Cell { 3, 5 };
    const nlohmann::json written = data;
    EXPECT_EQ(written,
        nlohmann::json::parse(R"({"Id":"chest_1","Abilities":[{"type":"lock"}],"LastKnownPos":{"x":3,"y":5}})"));

    data.AllowedToShowRewardedVideo = false;
    data.PutInInventoryTimestamp = 12.5;
    data.PutInStackTimestamp = 7.0;
    const nlohmann::json full = data;
    // Compared as JSON, so a member dropped on the way in or out makes the two sides differ.
    EXPECT_EQ(nlohmann::json(full.get<ItemData>()), full);

    // No ability list at all is not written, and reads back as none.
    const auto bare = nlohmann::json::parse(R"({"Id":"flower_1","Ignored":1})").get<ItemData>();
    EXPECT_FALSE(bare.Abilities);
    EXPECT_EQ(nlohmann::json(bare), nlohmann::json::parse(R"({"Id":"flower_1"})"));
}

TEST(ItemDataJsonTest, CopiesDoNotShareRecords)
{
    ItemData data;
    data.Id = "bag";
    data.AddAbilities({ "gift_bag" });
    // Records are held through shared pointers, so a plain member copy would let both items change
    // the same record. The copy has to clone them: adding to its bag leaves the first bag empty.
    ItemData copy = data;
    copy.GetAbility<ItemGiftBagAbilityData>()->Items.push_back({ "flower_1", false });
    EXPECT_TRUE(data.GetAbility<ItemGiftBagAbilityData>()->Items.empty());
}

TEST(ItemDataTest, RecordsFromTheCatalogueEntryInFixedOrder)
{
    boardtest::ClockAndLoop time;
    ItemConfig config;
    config.Id = "everything";
    // Filled in a different order from the one expected below, which shows that the order of the
    // records does not depend on how the entry was set up.
    config.ActiveProducer.emplace().SpawnLimit = 3;
    config.PassiveProducer.emplace().SpawnLimit = 7;
    config.Collectable = CollectableConfig { ResourceType::Coins, 1 };
    config.Lock = LockConfig {};
    ItemData data(&config);
    ASSERT_TRUE(data.Abilities);
    std::vector<std::string> types;
    for (const auto& record : *data.Abilities)
        types.emplace_back(record->Type());
    EXPECT_EQ(types, (std::vector<std::string> { "lock", "collectable", "passive_producer", "active_producer" }));
    // A new producer starts full: its spawns left equal the limit of the entry, here 7 and 3.
    EXPECT_EQ(data.GetAbility<ItemPassiveProducerAbilityData>()->SpawnLeft, 7);
    EXPECT_EQ(data.GetAbility<ItemActiveProducerAbilityData>()->SpawnLeft, 3);
    // Having a lock does not start it; the finish stays unset until the unlock begins.
    EXPECT_FALSE(data.GetAbility<ItemLockAbilityData>()->FinishAt);
}

TEST(ItemDataTest, NullConfigLogsAndStaysEmpty)
{
    testsupport::LogCapture log;
    // A null entry is tolerated: one error is logged and the result has no id and no ability list.
    ItemData data(nullptr);
    EXPECT_TRUE(data.Id.empty());
    EXPECT_FALSE(data.Abilities);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Can't create item data. Config is null"), 1);
}

TEST(ItemDataTest, AddedAbilitiesAndTheTutorialProducerOnTop)
{
    ItemData data;
    // This call skips "tutorial_producer", "collectable" and the empty name, and keeps the other
    // three in the order given.
    data.AddAbilities({ "immovable", "tutorial_producer", "collectable", "", "block_merge", "bubble" });
    data.AddAbilityOnTheTop("tutorial_producer");
    // Only the tutorial producer can go on top, so this call changes nothing and the bubble
    // appears once, at the end.
    data.AddAbilityOnTheTop("bubble");
    data.AddAbilityOnTheTop("tutorial_producer");
    std::vector<std::string> types;
    for (const auto& record : *data.Abilities)
        types.emplace_back(record->Type());
    EXPECT_EQ(types,
        (std::vector<std::string> { "tutorial_producer", "tutorial_producer", "immovable", "block_merge", "bubble" }));
    // The later one is in front.
    auto* first = dynamic_cast<ItemTutorialProducerAbilityData*>((*data.Abilities)[0].get());
    first->SpentCharges = 9;
    // With two records of one kind, the lookup returns the one nearest the front.
    EXPECT_EQ(data.GetAbility<ItemTutorialProducerAbilityData>()->SpentCharges, 9);
}

} // namespace
