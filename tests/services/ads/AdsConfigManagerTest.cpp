/*
 * Feeds ad configurations to AdsConfigManager as remote JSON and checks what it decides about
 * interstitials, cross promos and request retries. A test builds rules with the fixture's helpers,
 * publishes them through Configure or SetRemote, and then queries the manager. The manager keeps
 * state between checks, such as counter baselines and the time of the last allowed check, so the
 * order of calls within a test is part of what it verifies. Time comes from the fixture's clock,
 * and the number of interstitials shown so far comes from a plain member that tests set directly.
 */
#include "AdsFixture.h"

#include "services/ads/AdsConfigManager.h"
#include "services/core/SDKStats.h"
#include "services/storage/Storage.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using orvani::AdsConfigManager;
using Json = nlohmann::json;

class AdsConfigManagerTest : public adstest::AdsTest {
protected:
    // A placement that always passes the probability test, with the given restrictions.
    static Json Placement(Json restrictions)
    {
        // The probability is written out because a placement without it is refused, which would
        // hide the effect of the restrictions.
        return { { "interstitial_probability", 1.0 }, { "interstitial", restrictions } };
    }
    // Two levels are combined: this operator joins the groups, and each group carries its own
    // operator that joins its rules.
    static Json Frequency(const std::string& op, Json groups) { return { { "operator", op }, { "rules", groups } }; }
    // All three numbers are seconds: the base wait, the growth per allowed check, and the cap on
    // the grown wait.
    static Json TimeRule(float min, float adjustment, float max)
    {
        return { { "type", "time_based" }, { "min_time_between_interstitials", min },
            { "min_time_adjustment", adjustment }, { "min_time_max_value", max },
            { "timer_counts_in_background", true } };
    }

    // Extra holds the top-level fields next to the placements; a "placements" entry inside it
    // would be overwritten. The whole ads configuration is replaced on each call, while the
    // manager and its registered counters stay.
    void Configure(Json placements, Json extra = Json::object())
    {
        extra["placements"] = std::move(placements);
        SetRemote({ { AdsConfigManager::RemoteKey, extra } });
    }

    // Declared before the manager, so it is initialised first and destroyed last. The callback
    // reads it at call time, so a test changes the impression count by assigning here.
    int shown = 0;
    AdsConfigManager manager { [this] { return shown; } };
};

TEST_F(AdsConfigManagerTest, FrequencyOperatorsCombineGroupsAndRules)
{
    const Json pass = { { "type", "other" } };
    // The counter registered below stays at 0, so the one event this rule asks for never arrives
    // and the rule fails on each check.
    const Json fail = { { "type", "custom" }, { "key", "k" }, { "min_count_between_interstitials", 1 } };
    struct Case {
        Json frequency;
        bool expected;
    };
    // An empty list gives false for "or" and true for "and", and an unknown operator refuses even
    // a passing group. In the last two cases the groups give false (pass and fail) and true (fail
    // or pass), so only the outer operator decides.
    const std::vector<Case> cases {
        { Frequency("or", Json::array()), false },
        { Frequency("and", Json::array()), true },
        { Frequency("", Json::array({ { { "operator", "and" }, { "rules", { pass } } } })), false },
        { Frequency("xor", Json::array({ { { "operator", "and" }, { "rules", { pass } } } })), false },
        { Frequency("or",
              Json::array({ { { "operator", "and" }, { "rules", { pass, fail } } },
                  { { "operator", "or" }, { "rules", { fail, pass } } } })),
            true },
        { Frequency("and",
              Json::array({ { { "operator", "and" }, { "rules", { pass, fail } } },
                  { { "operator", "or" }, { "rules", { fail, pass } } } })),
            false },
    };
    // Without a registered counter the custom rule would pass, and the failing rule of the table
    // would not fail.
    manager.RegisterCustomCounter("k", [] { return 0; });
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Configure({ { "p", Placement({ { "ad_frequency_restrictions", cases[i].frequency } }) } });
        EXPECT_EQ(manager.CheckIfInterstitialAvailableForPlacement("p"), cases[i].expected) << "case " << i;
    }
}

TEST_F(AdsConfigManagerTest, TimeRuleGrowsByAdjustmentUpToItsCap)
{
    Configure({ { "p",
        Placement({ { "ad_frequency_restrictions",
            Frequency("and", { { { "operator", "and" }, { "rules", { TimeRule(60, 30, 120) } } } }) } }) } });
    // The first check of a run passes whatever the thresholds.
    EXPECT_TRUE(manager.CheckIfInterstitialAvailableForPlacement("p"));
    struct Step {
        double wait;
        bool expected;
    };
    // Needed after n allowed: min(60 + 30n, 120): 90, then 120, then 120.
    const std::vector<Step> steps { { 90, false }, { 0.5, true }, { 120, false }, { 0.5, true }, { 120.5, true } };
    // The wait must be exceeded, not just reached: 90 s is refused and 90.5 s passes. A refused
    // check does not restart the timer, or the extra 0.5 s would not be enough. After the third
    // allowed check the sum is 60 + 90 = 150, which the cap cuts to 120.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        clock.Advance(steps[i].wait);
        EXPECT_EQ(manager.CheckIfInterstitialAvailableForPlacement("p"), steps[i].expected) << "step " << i;
    }
}

TEST_F(AdsConfigManagerTest, NewcomersBlockTheFirstChecksOfTheFirstSessionOnly)
{
    const Json newcomers = { { "first_session_only", true }, { "block_first_impressions", 2 } };
    Configure({ { "p", Placement({ { "newcomers_restrictions", newcomers } }) } });
    // The restriction applies to the first session only, so the refusals below mean something only
    // if this is the first start.
    ASSERT_TRUE(orvani::SDK::Stats().FirstStartup());
    RunSeconds(2);
    // Checks 1 and 2 are blocked and check 3 passes. The passing check is counted too, hence the
    // count of 3.
    EXPECT_FALSE(manager.CheckIfInterstitialAvailableForPlacement("p"));
    EXPECT_FALSE(manager.CheckIfInterstitialAvailableForPlacement("p"));
    EXPECT_TRUE(manager.CheckIfInterstitialAvailableForPlacement("p"));
    EXPECT_EQ(AdsConfigManager::NewcomersIntertstitialCount(), 3);

    // With a second app start the block no longer applies: a count of 0 would otherwise refuse
    // this check. The count then stays 0, because checks outside the first session are not
    // counted.
    orvani::SDK::Stats().AppStartCount = 2;
    AdsConfigManager::SetNewcomersIntertstitialCount(0);
    EXPECT_TRUE(manager.CheckIfInterstitialAvailableForPlacement("p"));
    EXPECT_EQ(AdsConfigManager::NewcomersIntertstitialCount(), 0);
}

TEST_F(AdsConfigManagerTest, CustomRulePassesAfterItsMinimumOfEventsAndUnknownCountersPass)
{
    const Json custom = { { "type", "custom" }, { "key", "merges" }, { "min_count_between_interstitials", 3 } };
    Configure({ { "p",
        Placement({ { "ad_frequency_restrictions",
            Frequency("and", { { { "operator", "and" }, { "rules", { custom } } } }) } }) } });
    EXPECT_TRUE(manager.CheckIfInterstitialAvailableForPlacement("p")) << "no counter registered";
    int merges = 10;
    // Registration takes the current value, 10, as the baseline that later checks are measured
    // from.
    manager.RegisterCustomCounter("merges", [&] { return merges; });
    // A second registration keeps the first counter and its baseline.
    manager.RegisterCustomCounter("merges", [] { return 1000; });
    // 12 - 10 = 2 events, one short of the minimum. At 13 the difference is 3 and the check
    // passes, which moves the baseline to 13.
    merges = 12;
    EXPECT_FALSE(manager.CheckIfInterstitialAvailableForPlacement("p"));
    merges = 13;
    EXPECT_TRUE(manager.CheckIfInterstitialAvailableForPlacement("p"));
    // 15 - 13 = 2 is refused; measured from the old baseline it would be 5 and pass.
    merges = 15;
    EXPECT_FALSE(manager.CheckIfInterstitialAvailableForPlacement("p")) << "baseline moved to 13";
}

TEST_F(AdsConfigManagerTest, DebugPlacementPassesWithoutCheckEventOrPacing)
{
    const Json custom = { { "type", "custom" }, { "key", "k" }, { "min_count_between_interstitials", 1 } };
    Configure({ { "p",
        Placement({ { "ad_frequency_restrictions",
            Frequency("and", { { { "operator", "and" }, { "rules", { custom } } } }) } }) } });
    int value = 0;
    manager.RegisterCustomCounter("k", [&] { return value; });
    // One event since registration is enough for exactly one passing check. Had the debug check
    // used it up, the check of "p" would see 1 - 1 = 0 and fail.
    value = 1;
    EXPECT_TRUE(manager.CheckIfInterstitialAvailableForPlacement(AdsConfigManager::DebugAlwaysShowPlacement));
    EXPECT_EQ(Count("Ad_Check"), 0);
    EXPECT_TRUE(manager.CheckIfInterstitialAvailableForPlacement("p")) << "the debug check kept the baseline";
    EXPECT_EQ(Count("Ad_Check"), 1);
    EXPECT_EQ(PayloadText(*Last("Ad_Check"), "placement_id"), "p");
    EXPECT_EQ(PayloadText(*Last("Ad_Check"), "show_ad"), "True");
    // A placement missing from the configuration is refused before any event is logged, so the
    // count stays at 1.
    EXPECT_FALSE(manager.CheckIfInterstitialAvailableForPlacement("unknown"));
    EXPECT_EQ(Count("Ad_Check"), 1);
}

TEST_F(AdsConfigManagerTest, IntegersThatDoNotFitRefuseTheConfiguration)
{
    // Each function puts the number under test into a different integer field and returns an
    // otherwise small configuration.
    const std::vector<std::function<Json(const Json&)>> places {
        [](const Json& n) {
            return Json { { "placements",
                { { "p", Placement({ { "newcomers_restrictions", { { "block_first_impressions", n } } } }) } } } };
        },
        [](const Json& n) {
            const Json rule = { { "type", "custom" }, { "key", "k" }, { "min_count_between_interstitials", n } };
            return Json { { "placements",
                { { "p",
                    Placement({ { "ad_frequency_restrictions",
                        Frequency(
                            "and", Json::array({ { { "operator", "and" }, { "rules", { rule } } } })) } }) } } } };
        },
        [](const Json& n) {
            return Json { { "cross_promos", { { { "daily_limit", n } } } } };
        },
        [](const Json& n) {
            return Json { { "cross_promos", { { { "impression_order_number", { n } } } } } };
        },
    };
    // The texts cover a huge value of either sign, one more than the largest 32-bit signed
    // integer, the largest 64-bit unsigned integer, and a fraction. Parsing them from text gives
    // each the number type that received JSON would have.
    for (std::size_t place = 0; place < places.size(); ++place)
        for (const char* text : { "1e30", "-1e30", "2147483648", "18446744073709551615", "1.5" }) {
            SCOPED_TRACE(std::to_string(place) + " " + text);
            SetRemote({ { AdsConfigManager::RemoteKey, places[place](Json::parse(text)) } });
            // One bad number refuses the whole object, not just its field.
            EXPECT_EQ(
                orvani::SDK::RemoteConfig().GetObject<orvani::AdsConfig>(AdsConfigManager::RemoteKey), std::nullopt);
            // The same field with 3 is accepted, so the refusal came from the number and not from
            // the shape of the configuration.
            SetRemote({ { AdsConfigManager::RemoteKey, places[place](Json(3)) } });
            EXPECT_NE(
                orvani::SDK::RemoteConfig().GetObject<orvani::AdsConfig>(AdsConfigManager::RemoteKey), std::nullopt);
        }
}

TEST_F(AdsConfigManagerTest, MissingPlacementProbabilityPracticallyNeverShows)
{
    Configure({ { "p", Json::object() } });
    int passed = 0;
    for (int i = 0; i < 200; ++i)
        passed += manager.CheckIfInterstitialAvailableForPlacement("p");
    EXPECT_EQ(passed, 0);
}

TEST_F(AdsConfigManagerTest, CrossPromoServesByImpressionNumberWithinDailyLimit)
{
    // Impression numbers count from 1 and refer to the next interstitial: with 0 shown the next is
    // number 1, which is listed.
    const Json promo = { { "impression_order_number", { 1, 3 } }, { "daily_limit", 1 }, { "lifetime_limit", 10 },
        { "ad_unit", "promo_unit" }, { "campaign_id", "spring-2026.a" } };
    Configure(Json::object(), { { "cross_promos", { promo } } });
    orvani::Storage::ClearIfNeeded();
    EXPECT_EQ(manager.InterstitialAdUnitOverride(), "promo_unit");
    manager.InterstitialShown("promo_unit");
    shown = 1;
    EXPECT_EQ(manager.InterstitialAdUnitOverride(), std::nullopt) << "second impression is not listed";
    // The next impression is number 3, which is listed, so only the daily limit can refuse it.
    shown = 2;
    EXPECT_EQ(manager.InterstitialAdUnitOverride(), std::nullopt) << "daily limit reached";

    // A full day later the daily count is cleared and impression 3 is served. The lifetime count
    // survives and is still 1, since asking for the override counts nothing; only
    // InterstitialShown does.
    clock.Advance(86'400);
    orvani::Storage::ClearIfNeeded();
    EXPECT_EQ(manager.InterstitialAdUnitOverride(), "promo_unit");
    EXPECT_EQ(orvani::Storage::Lifetime().Load("cross_promo_limits/spring-2026.a", 0), 1);
}

TEST_F(AdsConfigManagerTest, CampaignIdThatIsNotAPlainNameIsNeverServed)
{
    // The id becomes part of a storage key, so separators, dot names and an empty id are refused.
    for (const std::string id : { "../../preferences", "a/b", "..", ".", "" }) {
        const Json promo = { { "impression_order_number", { 1 } }, { "daily_limit", 5 }, { "lifetime_limit", 5 },
            { "ad_unit", "u" }, { "campaign_id", id } };
        Configure(Json::object(), { { "cross_promos", { promo } } });
        // Cleared for each id, so the limit of one error covers just the two calls below.
        log.Clear();
        EXPECT_EQ(manager.InterstitialAdUnitOverride(), std::nullopt) << id;
        manager.InterstitialShown("u");
        EXPECT_LE(log.Count(engine::LogLevel::Error), 1) << id;
    }
    // Reporting the ad unit as shown must not have written a daily count for any of the refused
    // ids.
    const auto daily = orvani::Storage::Daily().SavePath();
    EXPECT_TRUE(!std::filesystem::exists(daily) || std::filesystem::is_empty(daily));
}

TEST_F(AdsConfigManagerTest, RetryTimeoutGrowsToItsMaximumOr20WithoutConfig)
{
    SetRemote({ { AdsConfigManager::RemoteKey, nullptr } });
    EXPECT_EQ(manager.GetRetryRequestTimeout(1), 20.0f);
    Configure(Json::object(),
        { { "ad_request_refresh_period", 5 }, { "ad_request_refresh_period_increment_value", 10 },
            { "ad_request_refresh_period_max_value", 30 } });
    // Request n waits 5 + 10 * (n - 1) seconds: the fourth would be 35 and is cut to 30.
    const std::vector<float> expected { 5, 15, 25, 30, 30 };
    for (std::size_t n = 1; n <= expected.size(); ++n)
        EXPECT_EQ(manager.GetRetryRequestTimeout(static_cast<int>(n)), expected[n - 1]) << n;
}

TEST_F(AdsConfigManagerTest, RewardedVideoRestartsFlaggedWaits)
{
    // With no growth and a maximum of 0 the wait stays 60 s; the zero does not cap it to nothing.
    Json rule = TimeRule(60, 0, 0);
    rule["reset_timer_after_rewarded_video"] = true;
    Configure({ { "p",
        Placement({ { "ad_frequency_restrictions",
            Frequency("and", { { { "operator", "and" }, { "rules", { rule } } } }) } }) } });
    EXPECT_TRUE(manager.CheckIfInterstitialAvailableForPlacement("p"));
    clock.Advance(50);
    // The video restarts the wait although its placement is not "p". At 80 s only 30 s have passed
    // since the video, so the check is refused; 31 s later it is 61 s and passes.
    manager.RewardedVideoShown("any");
    clock.Advance(30);
    EXPECT_FALSE(manager.CheckIfInterstitialAvailableForPlacement("p"));
    clock.Advance(31);
    EXPECT_TRUE(manager.CheckIfInterstitialAvailableForPlacement("p"));
}

} // namespace
