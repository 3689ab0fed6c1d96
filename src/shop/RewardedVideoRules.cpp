/*
 * Implements the single conditions a determiner combines, each answering IsTrue and describing
 * itself through Text. Outcomes are not cached here: the rules read the ads manager, the remote
 * configuration, the preferences, the item or the player model at each call. Several Text methods
 * call IsTrue again, so the text shows the state at logging time. References and pointers to those
 * services must stay valid as long as the rule does.
 */
#include "shop/RewardedVideoRules.h"

#include "board/Item.h"
#include "board/PlayerModel.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "shell/LocalStoragePrefs.h"
#include "shell/MergeRemoteConfig.h"
#include "shop/AdRemoteConfigSettings.h"
#include "shop/LumvaleAdManager.h"

namespace lumvale {

namespace {

const char* Flag(bool value)
{
    return value ? "True" : "False";
}

} // namespace

std::string AdShowRule::FailReasons::GetFailReasonFromRule(const AdShowRule& rule)
{
    return rule.FailReason();
}

bool EnabledOnGameServerRewardedVideosRule::IsTrue()
{
    const auto* ads = LumvaleAdManager::Instance();
    // A facade without this game's manager counts as disabled.
    return ads && ads->RewardedVideosEnabled();
}

std::string EnabledOnGameServerRewardedVideosRule::Text()
{
    return engine::Format("{0} rule, enabled on gs = {1}", TypeName(), Flag(IsTrue()));
}

PlacementEnabledRewardedVideoRule::PlacementEnabledRewardedVideoRule(std::string placementType)
    : placementType_(std::move(placementType))
{ }

bool PlacementEnabledRewardedVideoRule::IsTrue()
{
    const auto settings = MergeRemoteConfig::AdRemoteConfigSettings<AdRemoteConfigSettings>();
    // Reads the configuration on every call, so an update shows in the next evaluation. Missing
    // settings and a missing placement both fail.
    return settings && settings->GetRewardedVideoPlacement(placementType_);
}

std::string PlacementEnabledRewardedVideoRule::Text()
{
    return engine::Format("{0} rule, enabled on gs = {1}", TypeName(), Flag(IsTrue()));
}

PrecachedRewardedVideoRule::PrecachedRewardedVideoRule(LumvaleAdManager* ads)
    : ads_(ads)
{ }

bool PrecachedRewardedVideoRule::IsTrue()
{
    // The pointer is the one found when the rule was built, and null fails the rule. The call also
    // runs the provider's expiry check, so Text repeats that check too.
    return ads_ && ads_->HasActualPrecachedRewardedVideo();
}

std::string PrecachedRewardedVideoRule::Text()
{
    return engine::Format("{0} rule, hasVideos = {1}", TypeName(), Flag(IsTrue()));
}

ItemProbabilityRewardedVideoRule::ItemProbabilityRewardedVideoRule(std::shared_ptr<Item> item, float probability)
    : item_(std::move(item))
    , probability_(probability)
{
    // The chance is handed to the item only while it has no stored answer. The answer lives on the
    // item, not in the rule, so rebuilding the determiner doesn't draw again for an item already
    // decided.
    if (!item_->Data().AllowedToShowRewardedVideo)
        item_->SetRewardedVideoProbability(probability_);
}

bool ItemProbabilityRewardedVideoRule::IsTrue()
{
    // An item still without an answer is refused.
    return item_->Data().AllowedToShowRewardedVideo.value_or(false);
}

std::string ItemProbabilityRewardedVideoRule::Text()
{
    return engine::Format("{0} rule, probability = {1}", TypeName(), probability_);
}

TypeRewardedVideoLimitRule::TypeRewardedVideoLimitRule(
    std::string placementType, std::int32_t limit, LocalStoragePrefs& prefs)
    : placementType_(std::move(placementType))
    , limit_(limit)
    , prefs_(prefs)
{ }

std::int32_t TypeRewardedVideoLimitRule::Watched() const
{
    const auto& typed = prefs_.Data().AdData.TypedVideosCounter;
    const auto it = typed.find(placementType_);
    // Looks up with find so that asking for an unknown type reports 0 and adds no entry to the
    // saved data.
    return it == typed.end() ? 0 : it->second.RewardVideosWatched;
}

bool TypeRewardedVideoLimitRule::IsTrue()
{
    // Fails on a missing counter although Watched would give 0 and pass a positive limit. The text
    // then reads "watched = 0 limit = 5" for a failed rule, and the error log tells the two cases
    // apart.
    if (!prefs_.Data().AdData.TypedVideosCounter.contains(placementType_)) {
        engine::Log::Error("No " + placementType_ + " type in ad data");
        return false;
    }
    // The limit is the number of videos allowed: with 5, a count of 4 passes and 5 fails, and a
    // limit of 0 allows none.
    return Watched() < limit_;
}

std::string TypeRewardedVideoLimitRule::Text()
{
    return engine::Format("{0} rule, watched = {1} limit = {2}", TypeName(), Watched(), limit_);
}

OverallRewardedVideoLimitRule::OverallRewardedVideoLimitRule(std::int32_t limit, LocalStoragePrefs& prefs)
    : limit_(limit)
    , prefs_(prefs)
{ }

bool OverallRewardedVideoLimitRule::IsTrue()
{
    // Uses the one counter shared by all placements, with the same strict comparison as the typed
    // limit.
    return prefs_.Data().AdData.OverallVideosCounter.RewardVideosWatched < limit_;
}

std::string OverallRewardedVideoLimitRule::Text()
{
    return engine::Format("{0} rule, watched = {1} limit = {2}", TypeName(),
        prefs_.Data().AdData.OverallVideosCounter.RewardVideosWatched, limit_);
}

CurrencyCostRewardedVideoRule::CurrencyCostRewardedVideoRule(Collectable cost, std::int32_t limit)
    : cost_(cost)
    , limit_(limit)
{ }

std::string CurrencyCostRewardedVideoRule::Text()
{
    // Prints the amount without its currency, so a limit has to be read knowing which threshold
    // the determiner chose.
    return engine::Format("{0} rule, current cost = {1} limit = {2}", TypeName(), cost_.Amount, limit_);
}

TutorialRewardedVideosRule::TutorialRewardedVideosRule(TutorialType kind, PlayerModel& playerModel)
    : kind_(kind)
    , playerModel_(playerModel)
{ }

bool TutorialRewardedVideosRule::IsTrue()
{
    // Asked afresh each time, so finishing the tutorial takes effect without building a new rule.
    return playerModel_.IsTutorialCompleted(kind_);
}

std::string TutorialRewardedVideosRule::Text()
{
    return engine::Format("{0} rule, completed = {1} type = {2}", TypeName(), Flag(IsTrue()), ToString(kind_));
}

} // namespace lumvale
