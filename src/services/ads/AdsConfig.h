/*
 * Plain data for the interstitial rules, filled by the from_json overloads and read by
 * AdsConfigManager. A placement is found by its id and may carry newcomers and frequency
 * restrictions; frequency is a two-level tree of groups and rules, each level joined by its own
 * operator. An empty optional means that the restriction does not apply, so its test passes.
 */
#pragma once

#include "services/ads/AdRecords.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvani {

// The interstitial rules of the remote object "ad_remote_config". Missing members read as zero, false
// or none; members of the game's own share are ignored.
struct AdsConfig {
    struct Rule {
        // "time_based" uses the time fields and "custom" uses Key with the minimum count; a rule
        // of another type passes.
        std::string Type;
        float MinTimeBetweenInterstitials = 0;
        float MinTimeAdjustment = 0;
        float MinTimeMaxValue = 0;
        std::string Key;
        int MinCountBetweenInterstitials = 0;
        bool TimerCountsInBackground = false;
        bool ResetTimerAfterRewardedVideo = false;
    };
    struct Group {
        // "and" or "or"; with other text, or none, the group evaluates to false.
        std::string Operator;
        std::vector<Rule> Rules;
    };
    struct FrequencyRestrictions {
        std::string Operator;
        std::vector<Group> Groups;
    };
    struct NewcomersRestriction {
        bool FirstSessionOnly = false;
        int BlockFirstImpressions = 0;
        float BlockFirstSeconds = 0;
        bool TimeCountsInBackground = false;
    };
    struct Restrictions {
        std::optional<NewcomersRestriction> NewcomersRestrictions;
        // The type is qualified because the member has the same name, which would otherwise change
        // its meaning within the struct.
        std::optional<AdsConfig::FrequencyRestrictions> FrequencyRestrictions;
    };
    struct Placement {
        float InterstitialProbability = 0;
        std::optional<AdsConfig::Restrictions> Restrictions;
    };
    struct CrossPromo {
        // Counted from 1: a list of 1 and 4 offers the campaign for the first and fourth
        // interstitials.
        std::vector<int> ImpressionOrderNumber;
        // Both limits must be above the count so far, so a limit left at zero keeps the campaign
        // from being served.
        int LifetimeLimit = 0;
        int DailyLimit = 0;
        int Priority = 0;
        std::string AdUnit;
        std::string CampaignId;
    };

    std::map<std::string, Placement> Placements;
    std::vector<CrossPromo> CrossPromos;
    float RefreshPeriod = 0;
    float RefreshPeriodIncrementValue = 0;
    float RefreshPeriodMaxValue = 0;
    bool EnableBanners = false;
    bool EnableBannersLandscape = false;
    orvani::BannerPosition BannerPosition = orvani::BannerPosition::Bottom;
    orvani::BannerPosition BannerPositionLandscape = orvani::BannerPosition::Bottom;
};

void from_json(const nlohmann::json& j, AdsConfig::Rule& r);
void from_json(const nlohmann::json& j, AdsConfig::Group& g);
void from_json(const nlohmann::json& j, AdsConfig::FrequencyRestrictions& f);
void from_json(const nlohmann::json& j, AdsConfig::NewcomersRestriction& n);
void from_json(const nlohmann::json& j, AdsConfig::Restrictions& r);
void from_json(const nlohmann::json& j, AdsConfig::Placement& p);
void from_json(const nlohmann::json& j, AdsConfig::CrossPromo& c);
void from_json(const nlohmann::json& j, AdsConfig& c);

} // namespace orvani
