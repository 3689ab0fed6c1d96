/*
 * Runs the game's ads manager on a scripted mediation SDK and checks when an interstitial or a
 * rewarded video may play. Configure sends the placement rules as remote values and StartLoaded
 * waits until both ad formats are cached. Game events such as a merge then pass through
 * InterstitialEventsTracker, which leads to a raised counter in LocalStoragePrefs and a check
 * whether an ad may show.
 */
#include "services/ads/AdsFixture.h"

#include "board/MergeCommand.h"
#include "board/PlayerModel.h"
#include "board/PlayerModelTestSupport.h"
#include "platform/core/TaskScope.h"
#include "services/ads/AdsConfigManager.h"
#include "shell/LocalStoragePrefs.h"
#include "shop/InterstitialEventsTracker.h"
#include "shop/LumvaleAdManager.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using lumvale::LumvaleAdManager;
using Format = engine::AdsMediationSdk::Format;
using Json = nlohmann::json;

// Puts a single rule into a single group, both joined by "and", so that rule alone decides;
// probability 1.0 leaves nothing to chance. With a minimum of 3, the third count lets the ad show.
Json CustomPlacement(const char* counter, int minimum)
{
    const Json rule = { { "type", "custom" }, { "key", counter }, { "min_count_between_interstitials", minimum } };
    return { { "interstitial_probability", 1.0 },
        { "interstitial",
            { { "ad_frequency_restrictions",
                { { "operator", "and" }, { "rules", { { { "operator", "and" }, { "rules", { rule } } } } } } } } } };
}

class LumvaleAdManagerTest : public adstest::AdsTest {
protected:
    LumvaleAdManagerTest()
    {
        Sdk().SetPlaySeconds(2);
        SetRemote({ { "ads_rewarded_video_prefetch_delay", 0 } });
    }

    // Merges need a count of 3 and level-ups a count of 1, while "always" carries no restriction
    // and so can show as soon as an ad is cached.
    void Configure()
    {
        SetRemote({ { orvani::AdsConfigManager::RemoteKey,
            { { "placements",
                { { LumvaleAdManager::AdPlacements::ItemsMerged,
                      CustomPlacement(LumvaleAdManager::AdCustomCounters::Merges, 3) },
                    { LumvaleAdManager::AdPlacements::LevelUp,
                        CustomPlacement(LumvaleAdManager::AdCustomCounters::LevelUps, 1) },
                    { "always", { { "interstitial_probability", 1.0 } } } } } } } });
    }

    LumvaleAdManager& StartLoaded()
    {
        auto& ads = StartAds<LumvaleAdManager>();
        EXPECT_TRUE(RunUntil([&] { return ads.HasCachedInterstitial() && ads.HasCachedRewardedVideo(); }, 5.0));
        return ads;
    }

    // Reads through a second LocalStoragePrefs, so the value proves the counter was saved and not
    // just changed in the fixture's own prefs.
    int StoredCount(const char* counter)
    {
        lumvale::LocalStoragePrefs fresh;
        return fresh.Data().AdData.InterstitialCounters.GetOrCreateCounterValue(counter);
    }

    // Declaration order matters: registry is built from catalog, and wired from the recorder,
    // catalog, registry and levels above it.
    lumvale::LocalStoragePrefs prefs;
    playertest::Recorder recorder;
    lumvale::ItemCatalog catalog = *lumvale::ItemCatalog::Load(nlohmann::json::parse(playertest::CatalogJson));
    lumvale::ItemRegistry registry { catalog, {} };
    playertest::StandInLevels levels;
    playertest::WiredPlayer wired { recorder, catalog, registry, levels };
    lumvale::PlayerModel& player = wired.model;
};

TEST_F(LumvaleAdManagerTest, MergesRaiseTheCounterUntilTheRuleLetsAnInterstitialShow)
{
    Configure();
    auto& ads = StartLoaded();
    ads.RegisterCounters(prefs);
    lumvale::InterstitialEventsTracker tracker(player, prefs, ads);
    const int loadsBefore = Sdk().LoadCount(Format::Interstitial);

    lumvale::MergeCommand::Merged.Invoke();
    lumvale::MergeCommand::Merged.Invoke();
    EXPECT_FALSE(Sdk().Playing());
    lumvale::MergeCommand::Merged.Invoke();
    ASSERT_TRUE(Sdk().Playing());
    EXPECT_EQ(StoredCount(LumvaleAdManager::AdCustomCounters::Merges), 3);
    EXPECT_EQ(Count("Ad_Check"), 3);

    ASSERT_TRUE(RunUntil([&] { return ads.HasCachedInterstitial(); }, 10.0));
    EXPECT_EQ(Sdk().LoadCount(Format::Interstitial), loadsBefore + 1) << "the next one is requested";
    // A fourth merge counts as 1 of 3 since the last ad, so nothing plays.
    lumvale::MergeCommand::Merged.Invoke();
    EXPECT_FALSE(Sdk().Playing()) << "the count starts over from the shown one";
}

TEST_F(LumvaleAdManagerTest, ALevelJumpAsksOnceAndALowerLevelNothing)
{
    Configure();
    auto& ads = StartLoaded();
    ads.RegisterCounters(prefs);
    lumvale::InterstitialEventsTracker tracker(player, prefs, ads);

    // A jump from level 2 to 5 counts as one level-up, not three. An equal level (5, 5) and a drop
    // (4, 5) change neither the counter nor the number of checks.
    player.LevelUpdated.Invoke(5, 2);
    EXPECT_EQ(StoredCount(LumvaleAdManager::AdCustomCounters::LevelUps), 1);
    EXPECT_EQ(Count("Ad_Check"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "upgraded artificially"), 1);
    player.LevelUpdated.Invoke(5, 5);
    player.LevelUpdated.Invoke(4, 5);
    EXPECT_EQ(StoredCount(LumvaleAdManager::AdCustomCounters::LevelUps), 1);
    EXPECT_EQ(Count("Ad_Check"), 1);
}

TEST_F(LumvaleAdManagerTest, AwaitedInterstitialRunsItsActionUnlessTheSceneUnloadsFirst)
{
    Configure();
    auto& ads = StartLoaded();
    for (bool reload : { false, true }) {
        ASSERT_TRUE(RunUntil([&] { return ads.HasCachedInterstitial(); }, 10.0));
        ads.SetSceneUnloadValue(false);
        bool ran = false;
        engine::TaskScope scope;
        ASSERT_TRUE(ads.ShowInterstitial("always"));
        scope.Run(ads.AwaitInterstitial([&] { ran = true; }));
        // 1 s into a 2 s ad the action must still wait; 2 s more carries the loop past the end,
        // where the action runs only if the flag stayed false.
        RunSeconds(1);
        EXPECT_FALSE(ran);
        if (reload)
            ads.SetSceneUnloadValue(true);
        RunSeconds(2);
        EXPECT_EQ(ran, !reload) << (reload ? "reloaded" : "stayed");
    }
}

TEST_F(LumvaleAdManagerTest, ConfigurationArrivingLateStillRegistersTheCounters)
{
    SetRemote({ { orvani::AdsConfigManager::RemoteKey, nullptr } });
    auto& ads = StartLoaded();
    ads.RegisterCounters(prefs);
    EXPECT_FALSE(ads.ShowInterstitial("always")) << "no configuration, no interstitial";

    // Seven merges are already stored when the rules arrive, and the late registration takes that
    // total as its starting point: one more gives 8 - 7 = 1, too few, and the third gives 10 - 7 =
    // 3. Counted from zero, the first merge would already show an ad.
    prefs.Data().AdData.InterstitialCounters.SetCounterValue(LumvaleAdManager::AdCustomCounters::Merges, 7);
    Configure();
    ASSERT_TRUE(ads.ConfigManager()->HasCustomCounter(LumvaleAdManager::AdCustomCounters::Merges));
    lumvale::InterstitialEventsTracker tracker(player, prefs, ads);
    lumvale::MergeCommand::Merged.Invoke();
    EXPECT_FALSE(Sdk().Playing()) << "one merge since the late registration is not three";
    lumvale::MergeCommand::Merged.Invoke();
    lumvale::MergeCommand::Merged.Invoke();
    EXPECT_TRUE(Sdk().Playing());
}

TEST_F(LumvaleAdManagerTest, FailedVideoEventOnlyForAShowThePlayerIsWaitingOn)
{
    Configure();
    auto& ads = StartLoaded();
    int failed = 0;
    auto subscription = ads.RewardedVideoFailedToDisplay.Subscribe([&] { ++failed; });

    // An expiry found by a check only requests again.
    Sdk().SetExpiry(1.0);
    RunSeconds(2);
    EXPECT_FALSE(ads.HasActualPrecachedRewardedVideo());
    EXPECT_EQ(failed, 0);
    Sdk().SetExpiry(std::nullopt);
    ASSERT_TRUE(RunUntil([&] { return ads.HasActualPrecachedRewardedVideo(); }, 5.0));

    // The show is accepted and WasShown is true, yet the display fails a moment later; the failure
    // arrives through the callback as false and raises the event once.
    Sdk().SetDisplayFailure(3);
    std::optional<bool> rewarded;
    ASSERT_TRUE(ads.ShowRewardedVideo("energy", [&](bool r) { rewarded = r; }).WasShown);
    RunSeconds(0.5);
    EXPECT_EQ(rewarded, false);
    EXPECT_EQ(failed, 1);
}

TEST_F(LumvaleAdManagerTest, RewardedVideosSwitchedOffCallBackFalseWithoutAnyCall)
{
    SetRemote({ { "ads_rewarded_video_enabled", false } });
    auto& ads = StartAds<LumvaleAdManager>();
    std::optional<bool> rewarded;
    EXPECT_FALSE(ads.ShowRewardedVideo("energy", [&](bool r) { rewarded = r; }).WasShown);
    EXPECT_EQ(rewarded, false);
    EXPECT_EQ(Count("Ad_Call_Rewarded"), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "not enabled on GS"), 1);
}

} // namespace
