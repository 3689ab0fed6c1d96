/*
 * Keeps an optional set of ad rules beside the state and callbacks that a show decision draws on.
 * Other code plugs in by string key, with counters that return an int and restrictions that answer
 * yes or no for a string. The number of interstitials shown comes through a function given to the
 * constructor, so the manager needs no link to the code that displays them.
 */
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Random.h"
#include "services/ads/AdsConfig.h"
#include "services/core/DateTimeWithPause.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace orvani {

// Decides whether a placement may show an interstitial now, from the remote rules, the pacing state
// of this process, the game's counters and the cross-promotion limits; also gives the retry delays
// of failed loads.
class AdsConfigManager {
public:
    static constexpr const char* RemoteKey = "ad_remote_config";
    static constexpr const char* DebugAlwaysShowPlacement = "debug_always_show";
    // A count stored under this exact text, spelling included, would no longer be found if the
    // text changed.
    static constexpr const char* NewcomersCountPrefsKey = "OVS_AdConfig_NewcomersIntertstitialCount";
    static constexpr float DefaultRetryTimeout = 20.0f;

    using CounterFunc = std::function<int()>;
    using RestrictionFunc = std::function<bool(const std::string&)>;

    // Holds the last value read, so tests between two updates see the same number. If the function
    // returns 3 and later 5, cachedValue stays 3 until UpdateCachedValue runs again. An empty
    // function makes that call throw std::bad_function_call.
    struct CustomCounter {
        CounterFunc valueAccessFunc;
        int cachedValue = 0;
        void UpdateCachedValue() { cachedValue = valueAccessFunc(); }
    };

    // interstitialsShown gives the number of interstitials handed over for display in this process.
    explicit AdsConfigManager(std::function<int()> interstitialsShown);

    // Returns a reference to the member, so a holder sees later changes and must not outlive the
    // manager. Check that it has a value before reading it.
    const std::optional<AdsConfig>& Config() const { return config_; }
    void UpdateConfig();
    bool CheckIfInterstitialAvailableForPlacement(const std::string& placementId);

    // Whatever accessFunc captures must stay valid for as long as the counter is registered.
    void RegisterCustomCounter(const std::string& key, CounterFunc accessFunc);
    void UnregisterCustomCounter(const std::string& key);
    bool HasCustomCounter(const std::string& key) const { return customCounters_.count(key) > 0; }
    void RegisterInterstitialRestriction(const std::string& analyticsKey, RestrictionFunc restrictionCheck);
    void UnregisterInterstitialRestriction(const std::string& analyticsKey);

    void InterstitialShown(const std::string& adUnit);
    void RewardedVideoShown(const std::string& adUnit);
    std::optional<std::string> InterstitialAdUnitOverride();
    float GetRetryRequestTimeout(int retryCount) const;
    static std::string LimitsKeyForCrossPromo(const AdsConfig::CrossPromo& crossPromo);
    // Campaign ids become storage keys, so only plain names are served.
    static bool IsPlainCampaignId(const std::string& campaignId);

    static int NewcomersIntertstitialCount();
    static void SetNewcomersIntertstitialCount(int count);

private:
    const AdsConfig::Placement* FindPlacement(const std::string& placementId) const;
    bool NewcomersTest(const std::string& placementId);
    bool FrequencyTest(const std::string& placementId);
    bool ProbabilityTest(const std::string& placementId);
    bool GroupResult(const AdsConfig::Group& group);
    bool RuleResult(const AdsConfig::Rule& rule);
    bool TimeRule(const AdsConfig::Rule& rule) const;
    bool CustomRule(const AdsConfig::Rule& rule);
    bool CampaignServable(const AdsConfig::CrossPromo& crossPromo);
    void LogCheck(const std::string& placementId, const std::map<std::string, std::optional<std::string>>& payload);

    std::function<int()> interstitialsShown_;
    std::optional<AdsConfig> config_;
    DateTimeWithPause interstitialShownTime_ {};
    int interstitialShownCount_ = 0;
    engine::Random probabilyCheckRandom_;
    std::map<std::string, CustomCounter> customCounters_;
    // A vector keeps the order of entries and could hold one key twice, unlike the map of
    // counters.
    std::vector<std::pair<std::string, RestrictionFunc>> interstitialRestrictions_;
    std::set<std::string> refusedCampaigns_;
    // Declared last and so destroyed first, while the state above still exists.
    engine::Subscription remoteConfigUpdated_;
};

} // namespace orvani
