/*
 * Checks how the player's record is written, read back, defaulted and protected when it cannot be
 * read. The tests make changes through one model, let it go, and build another over the same cloud
 * keys, comparing stored JSON with live values. Write counters show not only what is stored but
 * whether a store happened at all. The last two tests cover the cases in which a save must leave
 * the stored record alone.
 */
#include "PlayerModelTestSupport.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace lumvale;

namespace {

using PlayerSaveTest = playertest::PlayerModelFixture;

TEST_F(PlayerSaveTest, RecordRoundTripsThroughALoadWithTheFieldNamesAsMembers)
{
    {
        // Lives only in this inner scope, so the second model can learn these changes from nothing
        // but the stored record.
        auto model = MakeModel();
        model->SpendResource(ResourceType::Coins, 20);
        model->AddResource(ResourceType::Gems, 90);
        model->SpendResource(ResourceType::Gems, 60);
        // Stays below 100, the lowest entry in the level table, so that levelling up does not
        // disturb the balances.
        model->AddReputation(42);
        model->SetAdditionalSlots(2);
        model->AddStockedItem(ItemData(catalog.FindItemConfig("chest_1")), false, false);
        model->AddGift({ "flower_1" }, {});
        model->UnlockGatedFeature("inventory_feature");
        model->CompleteTutorial(TutorialType::Producer);
        model->SetTutorialStep(TutorialType::ItemCollection, 4);
        model->PushUnclaimedOrderData({ { "id", "O1" }, { "task_index", 1 }, { "config", { { "id", "O1" } } } });
        model->SetCohortDay(3);
        model->SetFreeProducerSkipDone(true);
        model->SetLastSessionStartTime(engine::DateTime::FromParts(2026, 3, 4, 5, 6, 7));
        model->SpendResource(ResourceType::Energy, 10);
    }
    // A copy, not a reference, so later writes cannot change what is checked here.
    const auto stored = StoredRecord();
    // Month comes first: the date was built from month 3, day 4.
    EXPECT_EQ(stored["LastSessionStartTime"], "03/04/2026 05:06:07");
    EXPECT_EQ(stored["GiftExperts"], (nlohmann::json::array()));
    EXPECT_EQ(stored["TutorialsSteps"], (nlohmann::json { { "ItemCollection", 4 } }));
    EXPECT_EQ(stored["ItemStock"][0]["Id"], "chest_1");
    // The file holds the members in the record's own order, not sorted; the shop's grant
    // bookkeeping follows them.
    const auto written = nlohmann::ordered_json::parse(cloud.texts["player_data"]);
    // nlohmann::json sorts members by name and would hide their order, hence the ordered parse of
    // the raw text.
    std::vector<std::string> order;
    for (const auto& [member, value] : written.items())
        order.push_back(member);
    // The outer parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ(order,
        (std::vector<std::string> { "Energy", "EnergyTimestamp", "Coins", "Gems", "Reputation", "Level",
            "DefaultSlotsCount", "AdditionalSlots", "ItemStock", "LastSessionStartTime", "GiftItems", "GiftExperts",
            "UnlockedFeatures", "CompletedTutorials", "TutorialsSteps", "FreeProducerSkipDone", "UnclaimedOrders",
            "CohortDay", "GemsSpent", "GemsPurchased", "GemsSpentFlag", "GemsPurchasedFlag", "AppliedShopPurchases",
            "ConsumedServerRewards", "PaidPostcards", "PaidSoftUpdateRewards", "AppliedGrants", "PaidStickers",
            "PendingGiftBag" }));

    // Drops the first model's lines, so the App_Start count below covers the second load only.
    recorder.events.clear();
    auto model = MakeModel();
    // New players start with 50 coins and 10 gems: 50 - 20 = 30 coins, and 10 + 90 - 60 = 40 gems.
    // GemsSpent counts the 60 alone, not the net change.
    EXPECT_EQ(model->Coins.Value(), 30);
    EXPECT_EQ(model->Gems.Value(), 40);
    EXPECT_EQ(model->Data().GemsSpent, 60);
    EXPECT_EQ(model->Reputation(), 42);
    EXPECT_EQ(model->Energy.Value(), 90);
    // The manual clock has not moved since the spend, so no energy has come back and 100 - 10 = 90
    // still holds.
    EXPECT_EQ(model->Data().EnergyTimestamp, Now());
    EXPECT_EQ(model->TotalSlotCount(), 10);
    EXPECT_EQ(model->ItemStock(), (std::vector<std::pair<std::string, std::int32_t>> { { "chest_1", 1 } }));
    // Stops the test when the gifts are absent, because the next line dereferences them.
    ASSERT_TRUE(model->GiftItems());
    EXPECT_EQ(*model->GiftItems(), (std::vector<std::string> { "flower_1" }));
    EXPECT_TRUE(model->IsGatedFeatureUnlocked(GatedFeature::Inventory));
    EXPECT_TRUE(model->IsTutorialCompleted(TutorialType::Producer));
    EXPECT_EQ(model->GetTutorialStep(TutorialType::ItemCollection), 4);
    EXPECT_EQ(model->CohortDay(), 3);
    EXPECT_TRUE(model->FreeProducerSkipDone());
    EXPECT_EQ(model->LastSessionStartTime(), engine::DateTime::FromParts(2026, 3, 4, 5, 6, 7));
    EXPECT_EQ((*model->PopUnclaimedOrderData())["config"]["id"], "O1");
    // A returning player is not seeded again.
    EXPECT_EQ(std::count_if(recorder.events.begin(), recorder.events.end(),
                  [](const std::string& line) { return line.find("App_Start") != std::string::npos; }),
        0);
    // Loading must not alter a good record: what the model holds still equals what is stored.
    EXPECT_EQ(nlohmann::json(model->Data()), StoredRecord());
}

TEST_F(PlayerSaveTest, MissingMembersKeepTheirDefaults)
{
    // Converts the JSON directly, without a model, so the defaults come from the record type
    // itself. A null GiftItems counts as absent, and Level falls back to 1, not 0.
    const auto save = nlohmann::json::parse(R"({"Energy": 12, "GiftItems": null})").get<PlayerSave>();
    EXPECT_EQ(save.Energy, 12);
    EXPECT_EQ(save.Level, 1);
    EXPECT_FALSE(save.GiftItems);
    EXPECT_FALSE(save.UnlockedFeatures);
    EXPECT_FALSE(save.IsGatedFeatureUnlocked(GatedFeature::Shop));
}

// Key files that can be moved aside, as the cloud-save folder's are; installed while it lives.
class AsideCloudKeys final : public boardtest::MemoryCloudKeys {
public:
    // Erasing the key leaves no record under it, while writes is untouched, so moving a record
    // aside does not count as a store.
    std::optional<std::string> KeepAside(const std::string& key) override
    {
        aside[key] = keys[key];
        keys.erase(key);
        return key + ".corrupt";
    }

    std::map<std::string, nlohmann::json> aside;
};

TEST_F(PlayerSaveTest, UnreadableRecordIsKeptAsideAndNotOverwrittenByTheNewPlayer)
{
    AsideCloudKeys keys;
    // Several entries pair a broken member with 900 valid coins; the 50 expected below shows that
    // no half-read record survives. 4294967296 is 2^32, which would wrap to 0 in 32 bits.
    const nlohmann::json corruptRecords[] = {
        nlohmann::json { { "Energy", "lots" }, { "Coins", 900 } },
        nlohmann::json::array({ 1, 2 }),
        nlohmann::json { { "ItemStock", { { { "Id", 5 } } } } },
        // Numbers that do not fit their field are never wrapped or clamped into one.
        nlohmann::json { { "Gems", 1e23 }, { "Coins", 900 } },
        nlohmann::json { { "Coins", 12.5 } },
        nlohmann::json { { "EnergyTimestamp", -1e300 } },
        nlohmann::json { { "TutorialsSteps", { { "Order", 4294967296LL } } } },
        nlohmann::json { { "ItemStock", { { { "Id", "a" }, { "LastKnownPos", { { "x", 1e20 }, { "y", 0 } } } } } } },
    };
    // The key store is shared by the rounds, so the record, write counts and uploads are set anew
    // each time; the log capture is new per round and counts one error for this record alone.
    for (const auto& corrupt : corruptRecords) {
        keys.keys[PlayerModel::PlayerDataKey] = corrupt;
        keys.writes.clear();
        recorder.uploads = 0;
        testsupport::LogCapture log;

        auto model = MakeModel();

        EXPECT_EQ(log.Count(engine::LogLevel::Error, "player_data"), 1) << corrupt.dump();
        EXPECT_EQ(keys.aside[PlayerModel::PlayerDataKey], corrupt);
        EXPECT_EQ(model->Energy.Value(), 100);
        EXPECT_EQ(model->Coins.Value(), 50);
        EXPECT_EQ(keys.writes[PlayerModel::PlayerDataKey], 0);
        EXPECT_EQ(recorder.uploads, 0);

        // Nothing is written until the player changes something.
        model->Tick();
        // An explicit save is held back too, not just the one a tick might cause.
        model->Save();
        EXPECT_EQ(keys.writes[PlayerModel::PlayerDataKey], 0);
        // The first real change lifts the hold: 50 - 5 = 45 coins are stored with one write, and
        // the copy kept aside stays as it was.
        model->SpendResource(ResourceType::Coins, 5);
        EXPECT_EQ(keys.writes[PlayerModel::PlayerDataKey], 1);
        EXPECT_EQ(keys.keys[PlayerModel::PlayerDataKey]["Coins"], 45);
        EXPECT_EQ(keys.aside[PlayerModel::PlayerDataKey], corrupt);
    }
}

TEST_F(PlayerSaveTest, SavingBeforeLoadWritesNothing)
{
    // Built by hand because MakeModel() would load at once. Saving now would replace a stored
    // record with values that were never read from it.
    playertest::WiredPlayer wired(recorder, catalog, registry, levels);
    testsupport::LogCapture log;
    wired.model.Save();
    EXPECT_EQ(RecordWrites(), 0);
    EXPECT_TRUE(log.Contains("not loaded"));
}

} // namespace
