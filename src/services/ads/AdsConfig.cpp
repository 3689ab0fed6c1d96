/*
 * Turns the remote JSON into the AdsConfig records, one from_json for each record, nested to
 * follow the shape of the JSON. All of them go through Read, so the treatment of absent, null and
 * out-of-range members is decided in one place. The member names are the contract with the remote
 * configuration and differ in places from the field names.
 */
#include "services/ads/AdsConfig.h"

#include "platform/core/Json.h"

#include <utility>

namespace orvani {

namespace {

// Gives the type to parse into: T itself or, for an optional, the record inside it.
template <class T> struct Stored {
    using type = T;
};
// Assigning the plain record then fills the optional, so a restriction that is present is set and
// an absent one stays none.
template <class T> struct Stored<std::optional<T>> {
    using type = T;
};

// A missing or null member leaves the field at its default; an integer out of range refuses the
// record. Read into a fresh value:
// clang takes a nested record with member initialisers for not default-constructible while its
// enclosing class is incomplete, and get<T>() then refuses it.
template <class T> void Read(const nlohmann::json& j, const char* name, T& field)
{
    // Looking up a name in a value that is not an object also finds nothing, so the field keeps
    // its default there too.
    if (auto it = j.find(name); it != j.end() && !it->is_null()) {
        typename Stored<T>::type value {};
        engine::GetValue(*it, value);
        field = std::move(value);
    }
}

} // namespace

void from_json(const nlohmann::json& j, AdsConfig::Rule& r)
{
    Read(j, "type", r.Type);
    Read(j, "min_time_between_interstitials", r.MinTimeBetweenInterstitials);
    Read(j, "min_time_adjustment", r.MinTimeAdjustment);
    Read(j, "min_time_max_value", r.MinTimeMaxValue);
    Read(j, "key", r.Key);
    Read(j, "min_count_between_interstitials", r.MinCountBetweenInterstitials);
    Read(j, "timer_counts_in_background", r.TimerCountsInBackground);
    Read(j, "reset_timer_after_rewarded_video", r.ResetTimerAfterRewardedVideo);
}

void from_json(const nlohmann::json& j, AdsConfig::Group& g)
{
    Read(j, "operator", g.Operator);
    Read(j, "rules", g.Rules);
}

void from_json(const nlohmann::json& j, AdsConfig::FrequencyRestrictions& f)
{
    Read(j, "operator", f.Operator);
    // The JSON uses "rules" at both levels: here it lists groups, while inside a group it lists
    // the single rules.
    Read(j, "rules", f.Groups);
}

void from_json(const nlohmann::json& j, AdsConfig::NewcomersRestriction& n)
{
    Read(j, "first_session_only", n.FirstSessionOnly);
    Read(j, "block_first_impressions", n.BlockFirstImpressions);
    Read(j, "block_first_seconds", n.BlockFirstSeconds);
    Read(j, "timer_counts_in_background", n.TimeCountsInBackground);
}

void from_json(const nlohmann::json& j, AdsConfig::Restrictions& r)
{
    Read(j, "newcomers_restrictions", r.NewcomersRestrictions);
    Read(j, "ad_frequency_restrictions", r.FrequencyRestrictions);
}

void from_json(const nlohmann::json& j, AdsConfig::Placement& p)
{
    Read(j, "interstitial_probability", p.InterstitialProbability);
    // Despite its name this member holds the restrictions object, with the newcomers and frequency
    // parts inside.
    Read(j, "interstitial", p.Restrictions);
}

void from_json(const nlohmann::json& j, AdsConfig::CrossPromo& c)
{
    Read(j, "impression_order_number", c.ImpressionOrderNumber);
    Read(j, "lifetime_limit", c.LifetimeLimit);
    Read(j, "daily_limit", c.DailyLimit);
    Read(j, "priority", c.Priority);
    Read(j, "ad_unit", c.AdUnit);
    Read(j, "campaign_id", c.CampaignId);
}

void from_json(const nlohmann::json& j, AdsConfig& c)
{
    Read(j, "placements", c.Placements);
    Read(j, "cross_promos", c.CrossPromos);
    Read(j, "ad_request_refresh_period", c.RefreshPeriod);
    Read(j, "ad_request_refresh_period_increment_value", c.RefreshPeriodIncrementValue);
    Read(j, "ad_request_refresh_period_max_value", c.RefreshPeriodMaxValue);
    Read(j, "enable_banners", c.EnableBanners);
    Read(j, "enable_banners_landscape", c.EnableBannersLandscape);
    // The enum mapping gives its first pair, bottom, for text it does not know, so a misspelt
    // position does not fail the record.
    Read(j, "banner_position", c.BannerPosition);
    Read(j, "banner_position_landscape", c.BannerPositionLandscape);
}

} // namespace orvani
