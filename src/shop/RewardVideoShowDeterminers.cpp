/*
 * Builds the ordered rule list behind each rewarded-video offer, evaluates it and writes analytics
 * when the outcome changes. A factory creates a determiner and initializes it, which adds the
 * common rules first and then, if the placement is configured, its limits and any item rules.
 * CanShowRewardedVideo stores each rule's outcome, and the logging walks those stored outcomes in
 * the same order. The order of adding rules is therefore also the bit order of the caller's
 * pattern and decides which failure is reported. Preferences and player model are held by
 * reference and must outlive the determiner.
 */
#include "shop/RewardVideoShowDeterminers.h"

#include "board/Item.h"
#include "services/core/SDK.h"
#include "shell/MergeRemoteConfig.h"
#include "shop/LumvaleAdManager.h"

#include <cstddef>

namespace lumvale {

namespace {

constexpr const char* ItemIdKey = "item_id";
constexpr const char* PlacementKey = "placement";
constexpr const char* AmountKey = "amount";

// Replaces the first {0} only and returns a pattern without one unchanged, the empty reason of a
// passed rule included. For example, "{0} limit" with "energy" becomes "energy limit".
std::string ReplaceWord(std::string pattern, const std::string& word)
{
    if (const auto at = pattern.find("{0}"); at != std::string::npos)
        pattern.replace(at, 3, word);
    return pattern;
}

// The rewarded units of the game placement of that type; none for a missing one.
std::optional<std::int32_t> RewardedUnits(const std::string& type)
{
    const auto settings = MergeRemoteConfig::AdRemoteConfigSettings<AdRemoteConfigSettings>();
    if (!settings)
        return std::nullopt;
    const auto placement = settings->GetRewardedVideoPlacement(type);
    if (!placement)
        return std::nullopt;
    return placement->RewardedUnits;
}

} // namespace

// Calls the virtual PlacementType, so it has to run from an Initialize method and not from the
// base constructor, where the derived override is not reachable yet. These three rules take bits 0
// to 2 in every determiner.
void BaseRewardVideoShowDeterminer::SetCommonRules()
{
    AddRule(std::make_unique<EnabledOnGameServerRewardedVideosRule>());
    AddRule(std::make_unique<PlacementEnabledRewardedVideoRule>(PlacementType()));
    AddRule(std::make_unique<PrecachedRewardedVideoRule>(LumvaleAdManager::Instance()));
}

void BaseRewardVideoShowDeterminer::AddRule(std::unique_ptr<AdShowRule> rule)
{
    rules_.push_back({ std::move(rule), false });
}

void BaseRewardVideoShowDeterminer::ResetValuesIfNeeded()
{
    for (const auto& reseter : ruleReseters_)
        reseter->ResetLimitIfNeeded();
}

std::optional<std::pair<AdRemoteConfigSettings, RewardedVideoPlacement>>
BaseRewardVideoShowDeterminer::ReadPlacement() const
{
    auto settings = MergeRemoteConfig::AdRemoteConfigSettings<AdRemoteConfigSettings>();
    if (!settings)
        return std::nullopt;
    auto placement = settings->GetRewardedVideoPlacement(PlacementType());
    if (!placement)
        return std::nullopt;
    // Settings and placement leave as the caller's own values, so the limits taken from them stay
    // as they were when the determiner was built.
    return std::pair { std::move(*settings), std::move(*placement) };
}

void BaseRewardVideoShowDeterminer::AddLimitRules(
    LocalStoragePrefs& prefs, const AdRemoteConfigSettings& settings, const RewardedVideoPlacement& placement)
{
    ruleReseters_.push_back(std::make_unique<OverallVideoRuleReseter>(prefs, settings.RewardedVideoLimitResetHours));
    ruleReseters_.push_back(
        std::make_unique<TypedVideoCountRuleReseter>(prefs, placement.VideoLimitResetHours, PlacementType()));
    // Runs before any rule is evaluated, because the limit rules read the watched counts from the
    // same preferences and would otherwise judge a window that has already passed.
    ResetValuesIfNeeded();
    // The typed limit stands ahead of the overall one, so when both are used up the typed limit is
    // the failure that gets reported.
    AddRule(std::make_unique<TypeRewardedVideoLimitRule>(PlacementType(), placement.VideoLimit, prefs));
    AddRule(std::make_unique<OverallRewardedVideoLimitRule>(settings.RewardedVideoLimit, prefs));
}

bool BaseRewardVideoShowDeterminer::CanShowRewardedVideo(int& state)
{
    bool result = true;
    int pattern = 0;
    for (std::size_t i = 0; i < rules_.size(); ++i) {
        // Every rule runs, so the pattern names each one's outcome.
        rules_[i].state = rules_[i].rule->IsTrue();
        result = result && rules_[i].state;
        // The energy determiner with its placement has five rules, so all passing gives 31. If
        // only the typed limit, bit 3, fails, the pattern is 31 - 8 = 23.
        if (rules_[i].state)
            pattern |= 1 << i;
    }
    // Repeated refreshes with the same outcomes write nothing. Going from 31 to 23 logs once, and
    // the next 23 is silent.
    if (pattern == state)
        return result;
    state = pattern;
    LogAnalyticsFromCache();
    return result;
}

// Stops at the first failed rule, so later failures go unreported and the offer event needs every
// rule to pass. For the energy pattern 23, the ready check is logged as passed, then the typed
// limit as failed, and no offer follows.
void BaseRewardVideoShowDeterminer::LogAnalyticsFromCache()
{
    for (auto& entry : rules_) {
        if (!entry.state) {
            LogRule(*entry.rule, false);
            orvani::SDK::Log("Failed to pass " + entry.rule->Text());
            return;
        }
        if (dynamic_cast<PrecachedRewardedVideoRule*>(entry.rule.get())
            || dynamic_cast<TypeRewardedVideoLimitRule*>(entry.rule.get()))
            LogRule(*entry.rule, true);
    }
    LogOfferRewarded();
}

void BaseRewardVideoShowDeterminer::LogRule(AdShowRule& rule, bool result)
{
    // Fetched for every logged rule, so an item determiner needs item_ set even when its placement
    // is missing.
    const auto words = AnalyticsWords();
    const auto reason = result ? std::string() : AdShowRule::FailReasons::GetFailReasonFromRule(rule);
    // Only the typed limit's reason has its {0} filled in, with the determiner's own limit word.
    // The ready check carries no reason at all.
    if (dynamic_cast<TypeRewardedVideoLimitRule*>(&rule))
        LogCheckRewarded(result, words.itemId, words.placement, ReplaceWord(reason, words.limitReason));
    else if (dynamic_cast<PrecachedRewardedVideoRule*>(&rule))
        LogReadyCheckRule(result, words.itemId, words.placement);
    else
        LogCheckRewarded(result, words.itemId, words.placement, reason);
}

void BaseRewardVideoShowDeterminer::LogCheckRewarded(
    bool result, const std::string& itemId, const std::string& placement, const std::string& failReason)
{
    auto* ads = LumvaleAdManager::Instance();
    // The count, network and funnel id come from the manager, and the fields below are added to
    // them. Values exist only if ads is not null, so testing values also covers the pointer used
    // for LogEvent.
    auto values = ads ? ads->GetRewardedAdValuesForLimitCheck() : std::nullopt;
    if (!values)
        return;
    (*values)[PlacementKey] = placement;
    (*values)[ItemIdKey] = itemId;
    (*values)["check_pass"] = result ? "True" : "False";
    (*values)["reason"] = failReason;
    ads->LogEvent("Ad_Limit_Check_Rewarded", values);
}

void BaseRewardVideoShowDeterminer::LogOfferRewarded(
    const std::string& itemId, const std::string& placement, std::int32_t amount)
{
    auto* ads = LumvaleAdManager::Instance();
    auto values = ads ? ads->GetRewardedAdValuesForLimitCheck() : std::nullopt;
    if (!values)
        return;
    (*values)[ItemIdKey] = itemId;
    (*values)[PlacementKey] = placement;
    (*values)[AmountKey] = std::to_string(amount);
    ads->LogEvent("Ad_Offer_Rewarded", values);
}

void BaseRewardVideoShowDeterminer::LogReadyCheckRule(
    bool result, const std::string& itemId, const std::string& placement)
{
    auto* ads = LumvaleAdManager::Instance();
    auto values = ads ? ads->GetRewardedAdValuesForLimitCheck() : std::nullopt;
    if (!values)
        return;
    (*values)[ItemIdKey] = itemId;
    (*values)[PlacementKey] = placement;
    // The amount is left empty when no placement of that name is configured, which keeps it apart
    // from a configured 0.
    const auto units = RewardedUnits(placement);
    (*values)[AmountKey] = units ? std::to_string(*units) : std::string();
    // Both events carry the same parameters; the second one tells the outcome by its name.
    ads->LogEvent("Ad_Ready_Check_Rewarded", values);
    ads->LogEvent(result ? "Ad_Ready_Check_Success_Rewarded" : "Ad_Ready_Check_Failed_Rewarded", values);
}

std::unique_ptr<OutOfEnergyRewardedVideoShowDeterminer> OutOfEnergyRewardedVideoShowDeterminer::Factory::Create() const
{
    auto determiner = std::make_unique<OutOfEnergyRewardedVideoShowDeterminer>();
    determiner->Initialize(prefs_);
    return determiner;
}

void OutOfEnergyRewardedVideoShowDeterminer::Initialize(LocalStoragePrefs& prefs)
{
    SetCommonRules();
    const auto placement = ReadPlacement();
    // Without a placement only the common rules remain, and the placement rule among them fails
    // for as long as the placement is missing.
    if (!placement)
        return;
    AddLimitRules(prefs, placement->first, placement->second);
}

void OutOfEnergyRewardedVideoShowDeterminer::LogOfferRewarded()
{
    // Calls the base's three-argument overload, which this class's own LogOfferRewarded would hide
    // without the using declaration in the header.
    LogOfferRewarded("", "energy", RewardedUnits("energy").value_or(0));
}

void ItemRewardVideoShowDeterminer::InitializeForItem(
    std::shared_ptr<Item> item, PlayerModel& playerModel, LocalStoragePrefs& prefs, TutorialType tutorial)
{
    SetCommonRules();
    // Set before the early return and before Cost(), since the overrides of Cost and
    // AnalyticsWords dereference it.
    item_ = std::move(item);
    const auto placement = ReadPlacement();
    if (!placement)
        return;
    const auto& [settings, rewarded] = *placement;
    // Takes bit 3 here, which moves the limits to bits 4 and 5 and leaves cost and tutorial at 6
    // and 7. All eight passing gives 255, and a failed cost alone gives 255 - 64 = 191.
    AddRule(std::make_unique<ItemProbabilityRewardedVideoRule>(item_, rewarded.Probability));
    AddLimitRules(prefs, settings, rewarded);
    const auto cost = Cost();
    // Gems have their own threshold, and every other currency is measured against the coin
    // threshold.
    AddRule(std::make_unique<CurrencyCostRewardedVideoRule>(
        cost, cost.Type == ResourceType::Gems ? rewarded.ThresholdGems : rewarded.ThresholdCoins));
    AddRule(std::make_unique<TutorialRewardedVideosRule>(tutorial, playerModel));
}

void ItemRewardVideoShowDeterminer::LogOfferRewarded()
{
    const auto words = AnalyticsWords();
    LogOfferRewarded(words.itemId, words.placement, 0);
}

void BubbledItemRewardedVideoShowDeterminer::Initialize(
    std::shared_ptr<Item> item, PlayerModel& playerModel, LocalStoragePrefs& prefs)
{
    InitializeForItem(std::move(item), playerModel, prefs, TutorialType::Unbubbling);
}

BaseRewardVideoShowDeterminer::Words BubbledItemRewardedVideoShowDeterminer::AnalyticsWords() const
{
    // Filled by position as placement, limit reason, item id. All three are strings, so a swapped
    // order would still compile and only show up in the analytics.
    return { "bubble_skip", "bubble_unlock", item_->Id() };
}

Collectable BubbledItemRewardedVideoShowDeterminer::Cost() const
{
    const auto cost = item_->UnBubbleCost();
    // Repacks the currency and amount as a Collectable so that the base can treat both kinds of
    // item cost alike.
    return { cost.Currency, cost.Amount };
}

void ProducerItemRewardedVideoShowDeterminer::Initialize(
    std::shared_ptr<Item> item, PlayerModel& playerModel, LocalStoragePrefs& prefs)
{
    InitializeForItem(std::move(item), playerModel, prefs, TutorialType::Producer);
}

BaseRewardVideoShowDeterminer::Words ProducerItemRewardedVideoShowDeterminer::AnalyticsWords() const
{
    return { "producer_skip", "producer_skip", item_->Id() };
}

Collectable ProducerItemRewardedVideoShowDeterminer::Cost() const
{
    return item_->ChargeSkipCost();
}

} // namespace lumvale
