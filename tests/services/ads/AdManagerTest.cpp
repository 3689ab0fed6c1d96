/*
 * Runs the ad manager against a scripted mediation SDK on a simulated clock. The constructor sets
 * the remote configuration, StartAds or StartLoaded starts the manager, and the tests then show
 * ads and let time pass. Results are read from several sides: the callback, the returned task, the
 * number of loads, the SDK's records and the counted analytics events. Script values that affect
 * the first load, such as the load delay, have to be set before the manager starts.
 */
#include "AdsFixture.h"

#include "services/ads/AdsConfigManager.h"
#include "services/core/SDKStats.h"
#include "services/storage/PreferencesEx.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

namespace {

using orvani::AdManager;
using Format = engine::AdsMediationSdk::Format;
using Json = nlohmann::json;

class AdManagerTest : public adstest::AdsTest {
protected:
    // Placement "p" has probability 1.0, so chance cannot refuse it. The refresh values give retry
    // waits of 5, 15 and 25 s; the next would be 35 and is held at the maximum of 30. With a
    // prefetch delay of 0 the first rewarded video is requested without a long wait.
    AdManagerTest()
    {
        SetRemote({ { orvani::AdsConfigManager::RemoteKey,
                        { { "placements", { { "p", { { "interstitial_probability", 1.0 } } } } },
                            { "ad_request_refresh_period", 5 }, { "ad_request_refresh_period_increment_value", 10 },
                            { "ad_request_refresh_period_max_value", 30 } } },
            { "ads_rewarded_video_prefetch_delay", 0 } });
    }

    // Starts the manager and waits up to 5 s until both formats are cached. The check is EXPECT
    // because ASSERT cannot be used in a function that returns a value, so after a failure the
    // test carries on without ads.
    AdManager& StartLoaded()
    {
        auto& ads = StartAds();
        EXPECT_TRUE(RunUntil([&] { return ads.HasCachedInterstitial() && ads.HasCachedRewardedVideo(); }, 5.0));
        return ads;
    }

    // Lists the ad units of the interstitial loads in the order in which the SDK recorded them.
    // Rewarded loads are left out, because they run alongside and would mix into the sequence.
    std::vector<std::string> LoadedUnits()
    {
        std::vector<std::string> units;
        for (const auto& line : Sdk().Records().ReadAll())
            if (line["kind"] == "load" && line["format"] == "interstitial")
                units.push_back(line["unit"]);
        return units;
    }
};

TEST_F(AdManagerTest, RewardedVideoCallsBackOnceWithWhetherTheRewardCame)
{
    struct Case {
        const char* name;
        std::optional<double> rewardLag;
        bool closeEarly;
        std::optional<int> displayFailure;
        bool rewarded;
    };
    // The reward lag counts seconds from the moment the video is hidden. A reward 1 s later still
    // counts and one 3 s later does not, so the grace period ends somewhere between them.
    const std::vector<Case> cases {
        { "reward then hidden", std::nullopt, false, std::nullopt, true },
        { "hidden then reward inside the grace", 1.0, false, std::nullopt, true },
        { "hidden then reward past the grace", 3.0, false, std::nullopt, false },
        { "closed early", std::nullopt, true, std::nullopt, false },
        { "display failed", std::nullopt, false, 7, false },
    };
    // Videos play for 5 s, which makes closing after 1 s an early close.
    Sdk().SetPlaySeconds(5);
    auto& ads = StartLoaded();
    for (const auto& c : cases) {
        ASSERT_TRUE(RunUntil([&] { return ads.HasCachedRewardedVideo(); }, 5.0)) << c.name;
        // Both settings are written for every case, so that a lag or a display failure does not
        // carry over into the next one.
        Sdk().SetRewardAfterHidden(c.rewardLag);
        Sdk().SetDisplayFailure(c.displayFailure);
        // Taken before the show, because the request for the next video may go out at any point
        // after it.
        const int loadsBefore = Sdk().LoadCount(Format::Rewarded);
        std::vector<bool> calls;
        auto result = ads.ShowRewardedVideo("energy", [&](bool rewarded) { calls.push_back(rewarded); });
        ASSERT_TRUE(result.WasShown) << c.name;
        if (c.closeEarly) {
            RunSeconds(1);
            Sdk().Close();
        }
        // Ten seconds cover the 5 s of play and the longest lag of 3 s, with room for a wrong
        // second callback to turn up.
        RunSeconds(10);
        // The whole list is compared, so a second call fails the case even if it carries the right
        // value.
        EXPECT_EQ(calls, std::vector<bool> { c.rewarded }) << c.name;
        auto task = result.Task();
        ASSERT_TRUE(task.IsCompleted()) << c.name;
        EXPECT_EQ(std::move(task).Result(), c.rewarded) << c.name;
        EXPECT_GT(Sdk().LoadCount(Format::Rewarded), loadsBefore) << "the next video is requested: " << c.name;
    }
    // One warning over all five cases: the late reward is logged as ignored, and the reward inside
    // the grace is not.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "ignored"), 1) << "the reward past the grace";
}

TEST_F(AdManagerTest, ThrowingCallbackCannotGrantTwiceAndAShowFromACallbackReportsBack)
{
    // With synchronous callbacks and no load delay, a requested video is ready before the request
    // returns. That is what lets the callback below show another one straight away.
    Sdk().SetSynchronous(true);
    Sdk().SetLoadDelay(0);
    Sdk().SetPlaySeconds(1);
    auto& ads = StartLoaded();
    int grants = 0;
    std::optional<bool> inner;
    ads.ShowRewardedVideo("energy", [&](bool rewarded) {
        ++grants;
        // The next video was requested before this runs and loads at once.
        EXPECT_TRUE(ads.ShowRewardedVideo("energy", [&](bool r) { inner = r; }).WasShown);
        // Thrown after the inner show has begun. The manager must catch it, count one exception
        // event and not call back a second time, or the player would be rewarded twice.
        if (rewarded)
            throw std::runtime_error("grant failed");
    });
    RunSeconds(3);
    EXPECT_EQ(grants, 1);
    // The inner show reports to its own callback, although the outer callback ended by throwing.
    EXPECT_EQ(inner, true);
    EXPECT_EQ(Count("AdManager_Exception"), 1);
}

TEST_F(AdManagerTest, InterstitialBlocksInputUntil1500MillisecondsAfterItsClose)
{
    Sdk().SetPlaySeconds(2);
    auto& ads = StartLoaded();
    bool done = false;
    auto result = ads.ShowInterstitial("p", [&] { done = true; });
    ASSERT_TRUE(result.WasShown);
    EXPECT_TRUE(ads.AdShowingInProgress());
    ASSERT_TRUE(RunUntil([&] { return done; }, 5.0));
    // The callback marks the close. At 1.4 s after it input is still blocked; 0.2 s more makes 1.6
    // s, past the limit of 1.5.
    RunSeconds(1.4);
    EXPECT_TRUE(ads.AdShowingInProgress());
    RunSeconds(0.2);
    EXPECT_FALSE(ads.AdShowingInProgress());
    EXPECT_EQ(Count("Ad_Impression_Interstitial"), 1);
    EXPECT_EQ(Count("Ad_Close_Interstitial"), 1);
}

TEST_F(AdManagerTest, LoadFailuresRetryWithGrowingDelaysOneAtATime)
{
    // No advert is available, so every load fails 0.1 s after it starts.
    Sdk().SetAvailable(false);
    Sdk().SetLoadDelay(0.1);
    auto& ads = StartAds();
    ASSERT_TRUE(RunUntil([&] { return Sdk().LoadCount(Format::Interstitial) == 1; }, 2.0));
    RunSeconds(0.2);
    // A second failure while a retry waits starts no second timer.
    ads.Provider()->InterstitialAdFailedToLoad.Invoke("code: 1");
    // Each load fails 0.1 s after it starts; the retry waits 5, 15, 25, then 30 s.
    for (double wait : { 5.0, 15.0, 25.0, 30.0, 30.0 }) {
        const int before = Sdk().LoadCount(Format::Interstitial);
        const double start = clock.RealtimeSinceStartup();
        ASSERT_TRUE(RunUntil([&] { return Sdk().LoadCount(Format::Interstitial) > before; }, 40.0)) << wait;
        // Timing starts about 0.1 s after the failure, since the loop runs 0.2 s from the start of
        // a load that fails at 0.1. The tolerance covers that shortfall and the size of a frame.
        EXPECT_NEAR(clock.RealtimeSinceStartup() - start, wait, 0.35) << wait;
        // Exactly one more load: a second timer from the extra failure would show up here.
        EXPECT_EQ(Sdk().LoadCount(Format::Interstitial), before + 1) << wait;
        RunSeconds(0.2);
    }
}

TEST_F(AdManagerTest, FirstRequestLoadsTheExpressUnitThenTheRegularOneAndCrossPromoWins)
{
    SetRemote({ { "ads_mediation_android_express_interstitial_id", "express" } });
    Sdk().SetPlaySeconds(0.5);
    Sdk().SetLoadDelay(0.1);
    auto& ads = StartLoaded();
    // The first request uses the express unit. After each of the two shows a regular one is
    // requested, which makes three loads in all.
    for (int i = 0; i < 2; ++i) {
        ads.ShowInterstitial(orvani::AdsConfigManager::DebugAlwaysShowPlacement);
        ASSERT_TRUE(RunUntil([&] { return ads.HasCachedInterstitial(); }, 5.0));
    }
    EXPECT_EQ(LoadedUnits(), (std::vector<std::string> { "express", "android_interstitial", "android_interstitial" }));

    // Two interstitials have been shown. The third is already cached, so showing it triggers the
    // load for impression number 4, which this campaign claims. The configuration therefore has to
    // change before that show.
    SetRemote({ { orvani::AdsConfigManager::RemoteKey,
        { { "cross_promos",
            { { { "impression_order_number", { 4 } }, { "daily_limit", 1 }, { "lifetime_limit", 1 },
                { "ad_unit", "promo" }, { "campaign_id", "promo" } } } } } } });
    ads.ShowInterstitial(orvani::AdsConfigManager::DebugAlwaysShowPlacement);
    ASSERT_TRUE(RunUntil([&] { return ads.HasCachedInterstitial(); }, 5.0));
    EXPECT_EQ(LoadedUnits().back(), "promo");
}

TEST_F(AdManagerTest, LifetimeMilestonesOnAFreshInstallation)
{
    Sdk().SetPlaySeconds(0.2);
    Sdk().SetLoadDelay(0.1);
    auto& ads = StartLoaded();
    EXPECT_EQ(ads.ImpressionLifetimeCount(), 0);
    // Five shows reach the milestone. Half a second is longer than the 0.2 s of play, so an ad has
    // closed before the next one is awaited.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(RunUntil([&] { return ads.HasCachedInterstitial(); }, 5.0));
        ads.ShowInterstitial(orvani::AdsConfigManager::DebugAlwaysShowPlacement);
        RunSeconds(0.5);
    }
    // The total and the interstitial counter reach 5 together, and each reports its milestone
    // once.
    EXPECT_EQ(Count("Ad_Impression5"), 1);
    EXPECT_EQ(Count("Ad_Impression_Interstitial5"), 1);
}

TEST_F(AdManagerTest, AnUpgradedInstallationStartsItsCountersAt1000)
{
    // A previous version marks the installation as upgraded. It must be set before the manager
    // starts, because the counters get their starting value then.
    orvani::SDK::Stats().PrevAppVersion = "0.0.1";
    Sdk().SetPlaySeconds(0.2);
    auto& ads = StartLoaded();
    // Past impressions of an older installation are unknown here, so counting starts at 1000,
    // where low milestones such as the fifth impression are already behind.
    EXPECT_EQ(ads.InterstitialImpressionLifetimeCount(), 1000);
    EXPECT_EQ(ads.RewardedImpressionLifetimeCount(), 1000);
}

TEST_F(AdManagerTest, InitializedHoldsWhenCompletionHandlersRun)
{
    std::optional<bool> initializedInHandler;
    // Subscribed before the start, since completion is signalled while StartAds runs: the value is
    // checked right after it returns.
    auto subscription = AdManager::InitializeCompleted().Subscribe([&] {
        initializedInHandler = AdManager::Instance()->Initialized();
        AdManager::Instance()->ShowRewardedVideo("energy");
    });
    StartAds();
    EXPECT_EQ(initializedInHandler, true);
    EXPECT_EQ(Count("Ad_Call_Fail_NotInitialized_Rewarded"), 0);
    // The show inside the handler gets as far as looking for an advert and finds none. A "not
    // initialized" failure would mean that handlers ran before the state was set.
    EXPECT_EQ(Count("Ad_Call_Fail_NoAdToShow_Rewarded"), 1);
}

TEST_F(AdManagerTest, RewardedVideosSwitchedOffFailAfterTheCallEvent)
{
    SetRemote({ { "ads_rewarded_video_enabled", false } });
    auto& ads = StartAds();
    std::optional<bool> rewarded;
    // The callback gets false before the call returns, so a caller that waits for an answer is not
    // left hanging.
    EXPECT_FALSE(ads.ShowRewardedVideo("energy", [&](bool r) { rewarded = r; }).WasShown);
    EXPECT_EQ(rewarded, false);
    // The call is counted even though the format is off, followed by the event that names the
    // reason.
    EXPECT_EQ(Count("Ad_Call_Rewarded"), 1);
    EXPECT_EQ(Count("Ad_Call_Fail_NotEnabled_Rewarded"), 1);
}

TEST_F(AdManagerTest, AllowedInterstitialWithoutAnAdvertStillCountsAndRequests)
{
    // Loading takes 3 s, so the show after 0.1 s meets a request that is still under way.
    Sdk().SetLoadDelay(3);
    auto& ads = StartAds();
    RunSeconds(0.1);
    EXPECT_FALSE(ads.ShowInterstitial("p").WasShown);
    EXPECT_EQ(Count("Ad_Call_Fail_StillLoading_Interstitial"), 1);
    // The placement check is counted although nothing could be shown.
    EXPECT_EQ(Count("Ad_Check"), 1);
    ASSERT_TRUE(RunUntil([&] { return ads.HasCachedInterstitial(); }, 5.0));
    // An advert is cached by now, so the refusal comes from the placement missing in the
    // configuration. It is refused before the call event, which stays at the 1 counted for "p".
    EXPECT_FALSE(ads.ShowInterstitial("unlisted").WasShown);
    EXPECT_EQ(Count("Ad_Call_Interstitial"), 1);
}

} // namespace
