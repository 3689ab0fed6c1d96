/*
 * Builds analytics events from fixed arguments, turns them into JSON records and compares each
 * family with its golden file under tests/shell/golden. The last two tests read an event's payload
 * directly instead. Before a test body runs, the fixture installs the recording analytics, sets
 * the last shown screen and makes a comma-decimal locale global, so a number formatted through
 * that locale shows up as a mismatch. Records are compared as arrays, so the order of the events
 * in a list must match the golden file.
 */
#include "EventsTestSupport.h"
#include "ShellTestSupport.h"

#include "services/analytics/Analytics.h"
#include "shell/GameEvents.h"
#include "shell/LumvaleAnalyticEvents.h"
#include "shell/SessionSummary.h"
#include "shell/SessionSummaryEvents.h"
#include "shell/TransactionEvents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <locale>
#include <string>
#include <vector>

using namespace lumvale;

namespace {

// A device whose culture writes "1.234,5": no payload number may follow it.
struct CommaDecimals final : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds the char value 3, not the digit, so digits are grouped in threes: a stream
    // using this locale writes 1234567 as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

class GameEventsTest : public shelltest::ShellFixture {
protected:
    // std::locale::global returns the locale it replaces, and previous_ keeps that one for the
    // destructor. The new locale is the classic one with just its char number punctuation swapped;
    // it owns the facet and deletes it, so the bare new needs no matching delete.
    GameEventsTest()
        : previous_(std::locale::global(std::locale(std::locale::classic(), new CommaDecimals)))
    {
        eventstest::InstallRecordingAnalytics();
        // ScreenShownEvent takes its source from this name, so the screen records depend on it.
        orvani::Analytics::Instance()->LastShownScreenName = "Game_Screen";
    }
    // The global locale belongs to the whole process; without this, later tests in the same binary
    // would format with commas too.
    ~GameEventsTest() override { std::locale::global(previous_); }

    // The records of one event family against its golden file. On a mismatch the records as
    // made are written beside the build for review.
    static void ExpectGolden(const std::string& family, const std::vector<orvani::analytics::Event>& events)
    {
        // Starting from an explicit array makes an empty list compare as [] and not as null.
        nlohmann::json actual = nlohmann::json::array();
        for (const auto& e : events)
            actual.push_back(eventstest::RecordJson(e));
        const auto path = std::filesystem::path(LUMVALE_SOURCE_DIR) / "tests/shell/golden" / (family + ".json");
        std::ifstream in(path);
        // A golden file that cannot be opened gives a null value, which never equals an array, so
        // a new family fails below and still gets its records written out. A file that opens but
        // is not valid JSON makes parse throw, and the test fails without that output.
        const auto expected = in ? nlohmann::json::parse(in) : nlohmann::json();
        if (actual != expected) {
            const auto out = std::filesystem::path(LUMVALE_BINARY_DIR) / (family + ".actual.json");
            // The temporary stream closes at the end of this statement, so the file is complete
            // before the failure names it.
            std::ofstream(out) << actual.dump(2) << '\n';
            ADD_FAILURE() << family << " differs from " << path << "; made: " << out;
        }
    }

    std::locale previous_;
};

TEST_F(GameEventsTest, FunnelAndStartUpRecords)
{
    // The first payload brings its own funnel_length of 999 beside the separate argument 125, so
    // the golden file pins what becomes of both. 1234567 is long enough to gain separators if the
    // global locale were followed.
    ExpectGolden("funnel",
        {
            UserFunnelEvent("Game_Screen", "producer_cooldown_all_1", 125,
                MergeEvent::Payload { { "item_id1", "tool_1" }, { "funnel_length", "999" } }),
            UserFunnelEvent(std::nullopt, "app_start_1", 0),
            AdditionalUserFunnelEvent("Game_Screen", "cooldown", "producer_cooldown_all",
                MergeEvent::Payload { { "producer_cooldown_all", "4" } }),
            AdditionalUserFunnelEvent("Home", "block", "grid_blocked"),
            AppStartEvent(1234567, 987, true, { "init", "config" }),
            AppStartEvent(1500, 20, false, { "init" }),
            GameConfigSetupEvent(7, { { "item_config_set_id", "3" }, { "level_set_id", "1" } }),
            SettingsChangeEvent("notifications", "off", "on", std::string("energy_refreshed")),
            SettingsChangeEvent("language", "de-DE", "en-US"),
        });
}

TEST_F(GameEventsTest, ScreenRecords)
{
    // The first two events set against each other show optional arguments filled in and left out,
    // with an empty string as one more case. The two push events cover both values of their flag.
    ExpectGolden("screens",
        {
            ScreenShownEvent("Shop", std::nullopt, std::nullopt, "Game_Screen", std::string("Coins"),
                std::string("Ready"), std::string("Offers_Tab"), MergeEvent::Payload { { "slots_available", "3" } }),
            ScreenShownEvent("Level_Info", std::string("level"), std::string("4"), ""),
            ScreenInteractionEvent("Rate_Us", "yes"),
            CutsceneInteractionEvent("Cutscene_Start", "skip", "cutscene_12"),
            StoreOpenEvent("Game_Screen", 15, 1200, 80, 6, "Top_Home", std::string("gems"), std::nullopt, 350),
            PushNotificationOpenEvent(true, "Energy Refreshed"),
            PushNotificationReceivedEvent(false, "weekly_offer"),
        });
}

TEST_F(GameEventsTest, BoardAndQuestRecords)
{
    // The rewards cover an entry without a second value, a quantity above one and a quantity of
    // one, so the records show how a list of unlike rewards is laid out.
    const std::vector<NewQuestEvent::Reward> rewards {
        { std::string("coins"), std::nullopt, 5 },
        { std::string("item"), std::string("flower_2"), 2 },
        { std::string("gift_bag"), std::string("gift_bag_1"), 1 },
    };
    // 0.125f is exact in binary, so its text carries no rounding noise and a difference points to
    // the formatting. The two NewQuestEvent calls differ in the name of their id key and in which
    // optional arguments are present.
    ExpectGolden("board",
        {
            NewItemEvent("flower_3", "silhouette"),
            NewStickerEvent("flower_3"),
            ItemStackMoveEvent("flower_1", 4),
            LevelUpEvent("5", 0.125f),
            UnlockEvent("Unlock_Shop"),
            UnlockExpertEvent("Game_Screen", "expert_baker", "task_7"),
            UnlockGridEvent(3),
            UnlockItemEvent("stone_2", "merge"),
            UserAcquisitionEvent("gem_spend_50"),
            NewQuestEvent("order_id", "order_12", "Home", std::string("story_order"),
                MergeEvent::Payload { { "quest_length", "30" } }, rewards),
            NewQuestEvent("postcard_id", "postcard_2", "Home", std::nullopt, std::nullopt,
                std::vector<NewQuestEvent::Reward> { { std::string("expert"), std::string("expert_baker"), 1 } }),
            CompleteQuestEvent("task_id", "task_7", "Game_Screen", std::string("story_order"),
                MergeEvent::Payload { { "details", "ready" } }),
        });
}

TEST_F(GameEventsTest, TransactionRecords)
{
    // Empty strings stand beside std::nullopt here, so the golden file pins how an empty value and
    // an absent one are each written. Negative amounts are spending, such as -10 gems, and keep
    // their sign as passed.
    ExpectGolden("transactions",
        {
            CoinsTransactionEvent("Game_Screen", 40, std::string("in_game"), std::nullopt, std::string("flower_4"),
                std::string("1240"), std::string("t-1"), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                std::string("item"), std::string("flower_4")),
            GemsTransactionEvent("Shop", -10, std::string("in_game"), std::string("producer_skip"),
                std::string("tool_2"), std::string("5"), std::string("t-2"), std::string("selection"),
                std::string("skip_producer"), std::string("story_order"), false, std::string("producer_skip"),
                std::string("tool_2")),
            CurrencyTransactionEvent("Home", 3, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                std::nullopt, std::nullopt, std::nullopt, true, std::nullopt, std::nullopt),
            EnergyTransactionEvent("Game_Screen", -1, std::string("in_game"), std::nullopt, std::string("tool_1"),
                std::string("99"), std::string(""), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                std::string("tool_1")),
            EnergyRefreshTransactionEvent("Home", 100, "task_3", "100"),
            ExperienceItemTransactionEvent("Home", 12.5f, 4, std::string("quest"), std::string("order"),
                std::string("order_1"), std::string("37"), std::string(""), std::nullopt, std::nullopt, std::nullopt,
                std::nullopt, std::string("")),
            GiftBagItemEvent(
                "Home", 1, std::string("quest"), std::string("order"), std::string("order_1"), std::string("t-3")),
            InventoryItemTransaction("Inventory", 1, std::string("in_game"), std::string("inventory"),
                std::string("slot_5"), std::string("inventory_slots"), std::string("5"), std::string("t-4")),
            BoardItemTransactionEvent("Game_Screen", -1, std::string("in_game"), std::string("sell"),
                std::string("stone_1"), std::string("stone_1"), std::string("t-5"), std::string("selection"),
                std::nullopt),
        });
}

TEST_F(GameEventsTest, SessionSummaryRecords)
{
    SessionSummary summary;
    summary.SetMergeCount(12);
    summary.SetProduceCount(30);
    summary.SetStoryOrderCompletedCount(2);
    summary.SetRandomOrderCompletedCount(1);
    summary.SetBubblesCount(3);
    summary.SetEnergy(41);
    // The values go in by position, so inserting or reordering a member of SessionFigures shifts
    // them. Only 6 occurs twice; swapping any other two members changes the records.
    SessionFigures figures { 6, 25, 1300, 0.35f, 40, 12, 2, 3, 5, 4, false, 8, 6, 77 };
    // The copy differs in one flag, so the start record shows the inventory locked and the end
    // record shows it unlocked.
    SessionFigures inventoryOpen = figures;
    inventoryOpen.InventoryUnlocked = true;
    ExpectGolden("session",
        {
            SessionStartSummaryEvent(figures, 14),
            SessionEndSummaryEvent(inventoryOpen, 14, 1234.5f, summary),
        });
}

TEST_F(GameEventsTest, AdvertRecords)
{
    // check_pass is already in the payload when AdReadyCheckResultRewardedEvent gets its own flag,
    // so the call with false pins how the two combine.
    const MergeEvent::Payload payload { { "placement", "energy" }, { "check_pass", "True" } };
    ExpectGolden("ads",
        {
            AdLimitCheckRewardedEvent(payload),
            AdOfferRewardedEvent(payload),
            AdReadyCheckRewardedEvent(std::nullopt),
            AdReceivedRewardedEvent(payload),
            AdReadyCheckResultRewardedEvent(true, payload),
            AdReadyCheckResultRewardedEvent(false, payload),
        });
}

// What the golden files cannot show: the keys a bare transaction carries and the source taken
// from the screen the analytics service showed last.
TEST_F(GameEventsTest, BareCoinsTransactionHasOnlyTheAlwaysWrittenKeys)
{
    const CoinsTransactionEvent event("Game_Screen", 5, std::string("in_game"), std::nullopt, std::string("x"),
        std::string("10"), std::string("t"), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
        std::string("item"), std::string("x"));
    std::vector<std::string> keys;
    // The expected list below is alphabetical, so this comparison relies on the payload iterating
    // in key order. value() throws if the event has no payload at all, which also fails the test.
    for (const auto& [key, value] : event.Event.Payload.value())
        keys.push_back(key);
    EXPECT_EQ(keys,
        (std::vector<std::string> {
            "balance", "balance_type", "currency", "itemid", "itemtype", "subtypeid", "transaction_id", "type" }));
}

TEST_F(GameEventsTest, ScreenShownSourceFollowsTheLastShownScreen)
{
    // Replaces the fixture's Game_Screen before the event is built; the expected source is the
    // same name in lower case.
    orvani::Analytics::Instance()->LastShownScreenName = "Order_Info";
    const ScreenShownEvent event("Shop", std::nullopt, std::nullopt, "");
    EXPECT_EQ(event.Event.Payload->at("source"), "order_info");
}

} // namespace
