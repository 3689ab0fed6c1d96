/*
 * Checks how the rules behind the out-of-energy video offer combine and what they log. A factory
 * over LocalStoragePrefs builds a determiner from the remote settings; CanShowRewardedVideo sets
 * one bit per passed rule in the caller's state and returns true when all rules hold. From the
 * lowest bit up, the rules are the switch, the placement, the loaded video, the type limit and the
 * overall limit. The state is also carried between calls, so repeating a pattern writes no second
 * set of events.
 */
#include "services/ads/AdsFixture.h"

#include "board/PlayerModel.h"
#include "board/PlayerModelTestSupport.h"
#include "services/ads/AdsConfigManager.h"
#include "shell/LocalStoragePrefs.h"
#include "shop/LumvaleAdManager.h"
#include "shop/RewardVideoShowDeterminers.h"
#include "shop/RewardedVideoRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lumvale::LumvaleAdManager;
using lumvale::OutOfEnergyRewardedVideoShowDeterminer;
using Json = nlohmann::json;

// videoLimit caps the energy type alone and overallLimit the total across types; both count within
// 24 hours.
Json EnergySettings(int videoLimit, int overallLimit)
{
    return { { "rewarded_video_limit", overallLimit }, { "rewarded_video_limit_reset_hours", 24 },
        { "rewarded_video_placements",
            { { { "type", "energy" }, { "probability", 1.0 }, { "video_limit", videoLimit },
                { "video_limit_reset_hours", 24 }, { "rewarded_units", 40 } } } } };
}

class RewardVideoShowDeterminerTest : public adstest::AdsTest {
protected:
    RewardVideoShowDeterminerTest() { SetRemote({ { "ads_rewarded_video_prefetch_delay", 0 } }); }

    LumvaleAdManager& StartLoaded()
    {
        auto& ads = StartAds<LumvaleAdManager>();
        EXPECT_TRUE(RunUntil([&] { return ads.HasActualPrecachedRewardedVideo(); }, 5.0));
        return ads;
    }

    // The rewarded-video rule events written so far, as "name check_pass reason".
    static std::vector<std::string> RuleEvents()
    {
        std::vector<std::string> lines;
        // Other events are left out. A passed check has an empty reason, so its line ends in a
        // space, as in "Ad_Limit_Check_Rewarded True ".
        for (const auto& stat : Ovs().Events()) {
            if (stat.Name == "Ad_Limit_Check_Rewarded")
                lines.push_back(stat.Name + " " + PayloadText(stat, "check_pass") + " " + PayloadText(stat, "reason"));
            else if (stat.Name.starts_with("Ad_Ready_Check") || stat.Name == "Ad_Offer_Rewarded")
                lines.push_back(stat.Name);
        }
        return lines;
    }

    lumvale::LocalStoragePrefs prefs;
    OutOfEnergyRewardedVideoShowDeterminer::Factory factory { prefs };
};

TEST_F(RewardVideoShowDeterminerTest, EveryRuleHoldingOffersTheVideoAndLogsOncePerPattern)
{
    SetRemote({ { orvani::AdsConfigManager::RemoteKey, EnergySettings(3, 5) } });
    StartLoaded();
    auto determiner = factory.Create();
    int state = 0;
    EXPECT_TRUE(determiner->CanShowRewardedVideo(state));
    EXPECT_EQ(state, 0b11111) << "five rules, all passed";
    EXPECT_TRUE(determiner->CanShowRewardedVideo(state));
    const std::vector<std::string> expected { "Ad_Ready_Check_Rewarded", "Ad_Ready_Check_Success_Rewarded",
        "Ad_Limit_Check_Rewarded True ", "Ad_Offer_Rewarded" };
    EXPECT_EQ(RuleEvents(), expected) << "the second evaluation has the same pattern";
    const auto* offer = Last("Ad_Offer_Rewarded");
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(PayloadText(*offer, "amount"), "40");
    EXPECT_EQ(PayloadText(*offer, "placement"), "energy");
    EXPECT_EQ(PayloadText(*offer, "network"), "stand_in_network");
    EXPECT_EQ(PayloadText(*Last("Ad_Ready_Check_Rewarded"), "amount"), "40");

    // A fresh offer (a new caller state) logs again.
    int other = 0;
    EXPECT_TRUE(factory.Create()->CanShowRewardedVideo(other));
    EXPECT_EQ(RuleEvents().size(), 2 * expected.size());
}

TEST_F(RewardVideoShowDeterminerTest, LimitsRefuseWithTheirReasons)
{
    // A typeWatched of 3 clears bit 3 and leaves 0b10111, though 3 of 5 overall still passes; an
    // overallWatched of 5 clears bit 4 and leaves 0b01111. A count equal to its limit refuses,
    // while 2 and 4, one below, still pass.
    struct Case {
        int typeWatched;
        int overallWatched;
        int state;
        const char* lastEvent;
    };
    // Watched counts of the current window against a type limit of 3 and an overall limit of 5.
    const Case cases[] {
        { 3, 3, 0b10111, "Ad_Limit_Check_Rewarded False energy_limit_exceeded" },
        { 1, 5, 0b01111, "Ad_Limit_Check_Rewarded False overall_limit_exceeded" },
        { 2, 4, 0b11111, "Ad_Offer_Rewarded" },
    };
    SetRemote({ { orvani::AdsConfigManager::RemoteKey, EnergySettings(3, 5) } });
    StartLoaded();
    for (const auto& c : cases) {
        auto& data = prefs.Data().AdData;
        // Stamped in the current window, so the build resets nothing.
        auto fresh = factory.Create();
        // The counts go in after the determiner was built, so its rules have to read them when
        // evaluated, not when created.
        data.TypedVideosCounter["energy"].RewardVideosWatched = c.typeWatched;
        data.OverallVideosCounter.RewardVideosWatched = c.overallWatched;
        int state = 0;
        EXPECT_EQ(fresh->CanShowRewardedVideo(state), c.state == 0b11111) << c.lastEvent;
        EXPECT_EQ(state, c.state) << c.lastEvent;
        EXPECT_EQ(RuleEvents().back(), c.lastEvent);
    }
}

TEST_F(RewardVideoShowDeterminerTest, MissingSettingsKeepOnlyTheCommonRulesAndThePlacementRuleFails)
{
    // Settings that are present but list no energy placement must act like no settings at all.
    const Json withoutEnergy = { { "rewarded_video_limit", 5 },
        { "rewarded_video_placements", { { { "type", "bubbled_item" }, { "video_limit", 3 } } } } };
    for (const Json& settings : { Json(nullptr), withoutEnergy }) {
        SetRemote({ { orvani::AdsConfigManager::RemoteKey, settings } });
        // The manager is started in the first pass and stays in the SDK slot for the second.
        if (!orvani::SDK::Ads())
            StartLoaded();
        int state = 0;
        EXPECT_FALSE(factory.Create()->CanShowRewardedVideo(state));
        // The two limit rules are absent, so bits 3 and 4 stay 0; only bit 1, the placement, is a
        // real failure among the three.
        EXPECT_EQ(state, 0b101) << "three rules: switch and video pass, placement fails";
        EXPECT_EQ(RuleEvents().back(), "Ad_Limit_Check_Rewarded False ");
        EXPECT_TRUE(prefs.Data().AdData.TypedVideosCounter.empty()) << "no resetter ran";
    }
}

TEST_F(RewardVideoShowDeterminerTest, NoLoadedVideoRefusesWithoutAnalytics)
{
    SetRemote({ { orvani::AdsConfigManager::RemoteKey, EnergySettings(3, 5) } });
    // Set before the start so that no video loads; StartLoaded would fail here because it expects
    // one.
    Sdk().SetAvailable(false);
    StartAds<LumvaleAdManager>();
    int state = 0;
    EXPECT_FALSE(factory.Create()->CanShowRewardedVideo(state));
    // Only bit 2, the loaded video, is clear; the limits pass, yet no rule event is written,
    // unlike a refusal by a limit.
    EXPECT_EQ(state, 0b11011);
    EXPECT_TRUE(RuleEvents().empty());
}

TEST_F(RewardVideoShowDeterminerTest, RuleTextsNameTheirValues)
{
    playertest::Recorder recorder;
    auto catalog = *lumvale::ItemCatalog::Load(nlohmann::json::parse(playertest::CatalogJson));
    lumvale::ItemRegistry registry { catalog, {} };
    playertest::StandInLevels levels;
    playertest::WiredPlayer wired { recorder, catalog, registry, levels };
    auto& player = wired.model;
    struct Case {
        std::unique_ptr<lumvale::AdShowRule> rule;
        bool passes;
        std::string text;
        std::string reason;
    };
    // The fail reason belongs to the kind of rule, not to the outcome: the cost of 0 passes and
    // still names one. Taken straight from the rule, the type limit's reason keeps its {0}; in the
    // determiner's event the type stands there, as in energy_limit_exceeded.
    Case cases[] {
        { std::make_unique<lumvale::CurrencyCostRewardedVideoRule>(
              lumvale::Collectable(lumvale::ResourceType::Gems, 30), 20),
            false, "CurrencyCostRewardedVideoRule rule, current cost = 30 limit = 20", "cost_threshold_exceeded" },
        { std::make_unique<lumvale::CurrencyCostRewardedVideoRule>(
              lumvale::Collectable(lumvale::ResourceType::Gems, 0), 20),
            true, "CurrencyCostRewardedVideoRule rule, current cost = 0 limit = 20", "cost_threshold_exceeded" },
        { std::make_unique<lumvale::TypeRewardedVideoLimitRule>("producer_cooldown", 2, prefs), false,
            "TypeRewardedVideoLimitRule rule, watched = 0 limit = 2", "{0}_limit_exceeded" },
        { std::make_unique<lumvale::TutorialRewardedVideosRule>(lumvale::TutorialType::Unbubbling, player), false,
            "TutorialRewardedVideosRule rule, completed = False type = Unbubbling", "" },
        { std::make_unique<lumvale::PrecachedRewardedVideoRule>(nullptr), false,
            "PrecachedRewardedVideoRule rule, hasVideos = False", "" },
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.rule->IsTrue(), c.passes) << c.text;
        EXPECT_EQ(c.rule->Text(), c.text);
        EXPECT_EQ(lumvale::AdShowRule::FailReasons::GetFailReasonFromRule(*c.rule), c.reason) << c.text;
    }
    // A type without a counter fails its rule even though 0 watched is below the limit of 2, and
    // logs an error.
    EXPECT_GE(log.Count(engine::LogLevel::Error, "No producer_cooldown type in ad data"), 1);
}

} // namespace
