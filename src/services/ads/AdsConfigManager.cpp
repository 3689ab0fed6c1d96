/*
 * Decides whether an interstitial may be shown at a placement, which cross-promotion unit to load
 * next and how long to wait before a retry, all from the remote configuration. A check runs the
 * registered restrictions in order, reports each result to analytics and, when all pass, restarts
 * the shared timer and counters as if the advert had been shown. That makes the check a step of
 * showing, not a harmless query. Finished adverts are reported back through InterstitialShown and
 * RewardedVideoShown, which feed the campaign limits and reset the frequency rules.
 */
#include "services/ads/AdsConfigManager.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "services/core/RemoteConfig.h"
#include "services/core/SDK.h"
#include "services/core/SDKStats.h"
#include "services/storage/PreferencesEx.h"
#include "services/storage/Storage.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace orvani {

namespace {

constexpr const char* TimeBasedRule = "time_based";
constexpr const char* CustomRuleType = "custom";

// These texts are sent in the analytics payload as well as logged, so changing their case changes
// the reported values.
std::string Bool(bool value)
{
    return value ? "True" : "False";
}

// The invariant culture's general date-time pattern.
std::string InvariantDateTime(engine::DateTime t)
{
    // The month comes before the day, and each part is padded with zeros to a fixed width.
    return fmt::format(
        "{:02}/{:02}/{:04} {:02}:{:02}:{:02}", t.Month(), t.Day(), t.Year(), t.Hour(), t.Minute(), t.Second());
}

// One step of folding a list of results with an operator. The caller seeds value with true for
// "and" and false otherwise; an unknown operator returns the seed unchanged, so the whole list
// yields false.
bool Combine(const std::string& op, bool value, bool next)
{
    if (op == "or")
        return value || next;
    if (op == "and")
        return value && next;
    return value;
}

} // namespace

// The subscription and the built-in tests capture this, so the object must stay at one address.
// Interstitials shown so far come from a callback, which leaves the manager as the owner of that
// count.
AdsConfigManager::AdsConfigManager(std::function<int()> interstitialsShown)
    : interstitialsShown_(std::move(interstitialsShown))
{
    // Subscribing comes before the first read, so an update cannot slip in between the two.
    remoteConfigUpdated_ = SDK::RemoteConfig().Updated.Subscribe([this] { UpdateConfig(); });
    UpdateConfig();
    // Registration order is the order in which the tests run; custom restrictions added later
    // follow these three.
    RegisterInterstitialRestriction("newcomers_result", [this](const std::string& id) { return NewcomersTest(id); });
    RegisterInterstitialRestriction("frequency_result", [this](const std::string& id) { return FrequencyTest(id); });
    RegisterInterstitialRestriction(
        "probability_result", [this](const std::string& id) { return ProbabilityTest(id); });
}

void AdsConfigManager::UpdateConfig()
{
    // Replaces the whole configuration, so pointers from FindPlacement or into the old records
    // must not be kept across an update. Without a configuration, checks allow the advert.
    config_ = SDK::RemoteConfig().GetObject<AdsConfig>(RemoteKey);
}

const AdsConfig::Placement* AdsConfigManager::FindPlacement(const std::string& placementId) const
{
    if (!config_)
        return nullptr;
    auto it = config_->Placements.find(placementId);
    return it == config_->Placements.end() ? nullptr : &it->second;
}

// Call this only when an advert will be shown if it returns true, because passing restarts the
// timer and counters. The debug placement and a missing configuration return true earlier and
// leave that state untouched, while a placement absent from the configuration is refused.
bool AdsConfigManager::CheckIfInterstitialAvailableForPlacement(const std::string& placementId)
{
    SDK::Log("[OVSSDK][Ads] Checking config rules for placement \"" + placementId + "\"");
    if (placementId == DebugAlwaysShowPlacement) {
        SDK::Log("[OVSSDK][Ads] Debug always show placement -> True");
        return true;
    }
    if (!config_) {
        SDK::Log("[OVSSDK][Ads] Config is null -> True");
        return true;
    }
    if (!FindPlacement(placementId)) {
        SDK::Log("[OVSSDK][Ads] No configuration for placement \"" + placementId + "\" -> False");
        return false;
    }
    std::map<std::string, std::optional<std::string>> payload;
    bool result = true;
    // Every test runs, even after one failed: each has its own effects (the newcomers count).
    const auto restrictions = interstitialRestrictions_;
    // Walks a copy, so a test may register or unregister restrictions without disturbing the loop;
    // the change takes effect at the next check.
    for (const auto& [key, test] : restrictions) {
        const bool passed = test(placementId);
        payload[key] = Bool(passed);
        result = result && passed;
    }
    // Written after the tests, so these three fields win over a restriction registered under the
    // same key.
    payload["placement_id"] = placementId;
    payload["date_time"] = InvariantDateTime(engine::FrameLoop::Current().GetClock().UtcNow());
    payload["show_ad"] = Bool(result);
    LogCheck(placementId, payload);
    SDK::Log(fmt::format("[OVSSDK][Ads] Final config result for placement \"{}\" -> {}", placementId, Bool(result)));
    if (result) {
        // Only a pass moves this state: the gap is measured from now, the higher count changes the
        // gap that time rules ask for, and custom counters are measured from their present values.
        interstitialShownTime_ = DateTimeWithPause::UtcNow();
        ++interstitialShownCount_;
        for (auto& [key, counter] : customCounters_)
            counter.UpdateCachedValue();
    }
    return result;
}

void AdsConfigManager::LogCheck(const std::string&, const std::map<std::string, std::optional<std::string>>& payload)
{
    // Without an analytics module the check still decides as usual and is just not reported.
    if (auto* analytics = SDK::Analytics())
        analytics->LogEvent(
            "Ad_Check", std::nullopt, std::nullopt, analytics->GameType(), std::nullopt, payload, std::nullopt);
}

// Both the attempt count and the time played must exceed their limits. With BlockFirstImpressions
// at 2, attempts 1 and 2 are refused and the third passes on count, since 3 > 2, before the time
// is looked at.
bool AdsConfigManager::NewcomersTest(const std::string& placementId)
{
    const auto* placement = FindPlacement(placementId);
    if (!placement || !placement->Restrictions || !placement->Restrictions->NewcomersRestrictions)
        return true;
    const auto& rule = *placement->Restrictions->NewcomersRestrictions;
    // From the second session on, a first-session rule passes before the count is touched, so the
    // stored number stops growing.
    if (!SDK::Stats().FirstStartup() && rule.FirstSessionOnly)
        return true;
    // Counts attempts rather than adverts: the new number is stored even when this or another test
    // refuses.
    const int count = NewcomersIntertstitialCount() + 1;
    SetNewcomersIntertstitialCount(count);
    const bool countPassed = count > rule.BlockFirstImpressions;
    SDK::Log(fmt::format(
        "[OVSSDK][Ads] Newcomers count rule: {} > {} -> {}", count, rule.BlockFirstImpressions, Bool(countPassed)));
    if (!countPassed)
        return false;
    const float played = SDK::Stats().LifetimeSessionLength(rule.TimeCountsInBackground);
    const bool timePassed = played > rule.BlockFirstSeconds;
    SDK::Log(fmt::format(
        "[OVSSDK][Ads] Newcomers time rule: {} > {} -> {}", played, rule.BlockFirstSeconds, Bool(timePassed)));
    return timePassed;
}

bool AdsConfigManager::ProbabilityTest(const std::string& placementId)
{
    const auto* placement = FindPlacement(placementId);
    const float probability = placement ? placement->InterstitialProbability : 0.0f;
    const float draw = probabilyCheckRandom_.Value();
    // Equality passes, so a draw of 0.25 meets a probability of 0.25, while 0.26 does not.
    const bool passed = draw <= probability;
    SDK::Log(fmt::format(
        "[OVSSDK][Ads] Checking probability: random = {}, probability = {} -> {}", draw, probability, Bool(passed)));
    return passed;
}

bool AdsConfigManager::FrequencyTest(const std::string& placementId)
{
    const auto* placement = FindPlacement(placementId);
    if (!placement || !placement->Restrictions || !placement->Restrictions->FrequencyRestrictions)
        return true;
    const auto& frequency = *placement->Restrictions->FrequencyRestrictions;
    // The seed decides the empty case: no groups under "and" gives true, under "or" false. For
    // "or" with results false and true, the value goes false, false, true.
    bool value = frequency.Operator == "and";
    for (const auto& group : frequency.Groups) {
        const bool groupResult = GroupResult(group);
        value = Combine(frequency.Operator, value, groupResult);
    }
    return value;
}

bool AdsConfigManager::GroupResult(const AdsConfig::Group& group)
{
    bool value = group.Operator == "and";
    for (const auto& rule : group.Rules) {
        // Evaluated before combining, so each rule is run and logged even when the outcome is
        // already settled.
        const bool ruleResult = RuleResult(rule);
        value = Combine(group.Operator, value, ruleResult);
    }
    return value;
}

bool AdsConfigManager::RuleResult(const AdsConfig::Rule& rule)
{
    if (rule.Type == TimeBasedRule)
        return TimeRule(rule);
    if (rule.Type == CustomRuleType)
        return CustomRule(rule);
    // An unknown type does not block under "and", but under "or" it makes the whole group pass.
    return true;
}

bool AdsConfigManager::TimeRule(const AdsConfig::Rule& rule) const
{
    const float passed = interstitialShownTime_.SecondsPassed(rule.TimerCountsInBackground);
    // The gap grows with each interstitial passed since this object was created. With 30 seconds,
    // an adjustment of 5 and 3 shown it is 45; a maximum of 40 cuts that to 40, and then exactly
    // 40 seconds is still too early because the comparison is strict. A maximum of zero means no
    // cap.
    float needed
        = rule.MinTimeBetweenInterstitials + rule.MinTimeAdjustment * static_cast<float>(interstitialShownCount_);
    if (rule.MinTimeMaxValue != 0)
        needed = std::min(needed, rule.MinTimeMaxValue);
    const bool result = passed > needed;
    SDK::Log(fmt::format("[OVSSDK][Ads] Checking time based rule: {} > {} -> {}", passed, needed, Bool(result)));
    return result;
}

bool AdsConfigManager::CustomRule(const AdsConfig::Rule& rule)
{
    auto it = customCounters_.find(rule.Key);
    // A rule whose counter nobody has registered passes, so the configuration may name counters
    // this game does not have.
    if (it == customCounters_.end())
        return true;
    const int value = it->second.valueAccessFunc();
    // Reaching the minimum is enough: a value of 12 against a cached 9 satisfies a minimum of 3.
    const bool result = value - it->second.cachedValue >= rule.MinCountBetweenInterstitials;
    SDK::Log(fmt::format("[OVSSDK][Ads] Checking custom rule \"{}\": {} - {} >= {} -> {}", rule.Key, value,
        it->second.cachedValue, rule.MinCountBetweenInterstitials, Bool(result)));
    return result;
}

void AdsConfigManager::RegisterCustomCounter(const std::string& key, CounterFunc accessFunc)
{
    // The first registration wins; to replace a counter's function, unregister the key first.
    if (customCounters_.count(key))
        return;
    CustomCounter counter { std::move(accessFunc), 0 };
    // Takes the baseline at registration, so earlier progress does not count towards the first
    // interstitial.
    counter.UpdateCachedValue();
    customCounters_.emplace(key, std::move(counter));
}

void AdsConfigManager::UnregisterCustomCounter(const std::string& key)
{
    // Rules that name the key pass from now on, as for a counter that was never registered.
    customCounters_.erase(key);
}

void AdsConfigManager::RegisterInterstitialRestriction(
    const std::string& analyticsKey, RestrictionFunc restrictionCheck)
{
    for (auto& [key, test] : interstitialRestrictions_)
        if (key == analyticsKey) {
            // Replacing in place keeps the test's position in the order. Reusing a built-in key
            // such as "frequency_result" replaces the built-in test.
            test = std::move(restrictionCheck);
            return;
        }
    interstitialRestrictions_.emplace_back(analyticsKey, std::move(restrictionCheck));
}

void AdsConfigManager::UnregisterInterstitialRestriction(const std::string& analyticsKey)
{
    // An unknown key removes nothing. The built-in tests can be removed in the same way by their
    // keys.
    std::erase_if(interstitialRestrictions_, [&](const auto& entry) { return entry.first == analyticsKey; });
}

void AdsConfigManager::RewardedVideoShown(const std::string&)
{
    if (!config_)
        return;
    // The timer and counters are shared by all placements, so a reset flag on one rule of one
    // placement takes effect for the others too.
    for (const auto& [id, placement] : config_->Placements) {
        if (!placement.Restrictions || !placement.Restrictions->FrequencyRestrictions)
            continue;
        for (const auto& group : placement.Restrictions->FrequencyRestrictions->Groups)
            for (const auto& rule : group.Rules) {
                if (!rule.ResetTimerAfterRewardedVideo)
                    continue;
                // Only the date moves; the count of interstitials shown stays, so the gap enlarged
                // by the adjustment is kept.
                if (rule.Type == TimeBasedRule)
                    interstitialShownTime_.Date = engine::FrameLoop::Current().GetClock().UtcNow();
                else if (rule.Type == CustomRuleType)
                    if (auto it = customCounters_.find(rule.Key); it != customCounters_.end())
                        it->second.UpdateCachedValue();
            }
    }
}

// The id becomes the last part of a storage key after a slash, so only letters, digits,
// underscore, hyphen and dot are allowed, and the two dot names are refused. "spring_01" passes,
// "a/b" does not.
bool AdsConfigManager::IsPlainCampaignId(const std::string& campaignId)
{
    if (campaignId.empty() || campaignId == "." || campaignId == "..")
        return false;
    // Taking the character as unsigned matters: std::isalnum is undefined for negative values,
    // which bytes outside ASCII can give as plain char.
    return std::all_of(campaignId.begin(), campaignId.end(),
        [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-' || c == '.'; });
}

bool AdsConfigManager::CampaignServable(const AdsConfig::CrossPromo& crossPromo)
{
    if (IsPlainCampaignId(crossPromo.CampaignId))
        return true;
    // The insertion succeeds only the first time, so a refused id is logged once although it is
    // checked again on later requests.
    if (refusedCampaigns_.insert(crossPromo.CampaignId).second)
        engine::Log::Error("[OVSSDK][Ads] CrossPromo campaign id \"" + crossPromo.CampaignId
            + "\" is not a plain name; the campaign is not served");
    return false;
}

void AdsConfigManager::InterstitialShown(const std::string& adUnit)
{
    if (!config_)
        return;
    for (const auto& crossPromo : config_->CrossPromos) {
        // Matching is by ad unit, so campaigns that share a unit are each counted for the same
        // impression.
        if (crossPromo.AdUnit != adUnit || !CampaignServable(crossPromo))
            continue;
        const auto key = LimitsKeyForCrossPromo(crossPromo);
        Storage::Daily().Save(key, Storage::Daily().Load(key, 0) + 1);
        Storage::Lifetime().Save(key, Storage::Lifetime().Load(key, 0) + 1);
    }
}

std::optional<std::string> AdsConfigManager::InterstitialAdUnitOverride()
{
    if (!config_ || config_->CrossPromos.empty())
        return std::nullopt;
    // The advert being requested is the next one: after 4 shown it is number 5, and only campaigns
    // that list 5 are considered.
    const int impression = interstitialsShown_() + 1;
    for (const auto& crossPromo : config_->CrossPromos) {
        const auto& numbers = crossPromo.ImpressionOrderNumber;
        const bool listed = std::find(numbers.begin(), numbers.end(), impression) != numbers.end();
        SDK::Log(fmt::format("[OVSSDK][Ads] CrossPromo \"{}\" impression number {} -> {}", crossPromo.CampaignId,
            impression, Bool(listed)));
        if (!listed || !CampaignServable(crossPromo))
            continue;
        const auto key = LimitsKeyForCrossPromo(crossPromo);
        const int daily = Storage::Daily().Load(key, 0);
        const int lifetime = Storage::Lifetime().Load(key, 0);
        // Strict comparisons: a daily limit of 2 allows counts 0 and 1 and stops at 2. A campaign
        // over its limit does not end the search; the next in configuration order gets its turn.
        const bool within = daily < crossPromo.DailyLimit && lifetime < crossPromo.LifetimeLimit;
        SDK::Log(fmt::format("[OVSSDK][Ads] CrossPromo \"{}\" checking limits: daily {} < {} lifetime {} < {} -> {}",
            crossPromo.CampaignId, daily, crossPromo.DailyLimit, lifetime, crossPromo.LifetimeLimit, Bool(within)));
        if (within)
            return crossPromo.AdUnit;
    }
    // No override, so the provider's usual unit applies.
    return std::nullopt;
}

float AdsConfigManager::GetRetryRequestTimeout(int retryCount) const
{
    if (!config_)
        return DefaultRetryTimeout;
    // The first retry is number 1 and waits the plain period. With a period of 10, an increment of
    // 5 and a maximum of 15, retry 3 computes 20 and waits 15. Unlike in the time rule, a maximum
    // of zero is still applied as a cap here.
    return std::min(config_->RefreshPeriod + config_->RefreshPeriodIncrementValue * static_cast<float>(retryCount - 1),
        config_->RefreshPeriodMaxValue);
}

std::string AdsConfigManager::LimitsKeyForCrossPromo(const AdsConfig::CrossPromo& crossPromo)
{
    // The same key is used in the daily and the lifetime storage, so saving and checking must both
    // build it here to meet the same counts.
    return "cross_promo_limits/" + crossPromo.CampaignId;
}

int AdsConfigManager::NewcomersIntertstitialCount()
{
    // Kept in preferences, so the count carries over between sessions; a fresh install starts at
    // zero.
    return PreferencesEx::Store().GetInt(NewcomersCountPrefsKey, 0);
}

void AdsConfigManager::SetNewcomersIntertstitialCount(int count)
{
    PreferencesEx::Store().SetInt(NewcomersCountPrefsKey, count);
}

} // namespace orvani
