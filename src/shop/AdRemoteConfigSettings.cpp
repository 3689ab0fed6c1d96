/*
 * Maps the rewarded-video settings to and from JSON and finds a placement by its type. Both
 * readers reset the record first and then fill it key by key, and the settings reader and writer
 * handle the placement list through the placement's own conversions.
 */
#include "shop/AdRemoteConfigSettings.h"

#include "board/RecordJson.h"

namespace lumvale {

using recordjson::Read;

std::optional<RewardedVideoPlacement> AdRemoteConfigSettings::GetRewardedVideoPlacement(const std::string& type) const
{
    if (!RewardedVideoPlacements)
        return std::nullopt;
    // The first match wins, so a later placement with the same type is never returned. The result
    // is a copy; changing it does not alter the settings.
    for (const auto& placement : *RewardedVideoPlacements)
        if (placement.Type == type)
            return placement;
    return std::nullopt;
}

void to_json(nlohmann::json& j, const RewardedVideoPlacement& p)
{
    j = nlohmann::json { { "probability", p.Probability }, { "video_limit", p.VideoLimit },
        { "threshold_gems", p.ThresholdGems }, { "threshold_coins", p.ThresholdCoins },
        { "video_limit_reset_hours", p.VideoLimitResetHours }, { "type", p.Type },
        { "rewarded_units", p.RewardedUnits } };
}

void from_json(const nlohmann::json& j, RewardedVideoPlacement& p)
{
    // Without the reset, a reused record could keep values from an earlier document.
    p = {};
    Read(j, "probability", p.Probability);
    Read(j, "video_limit", p.VideoLimit);
    Read(j, "threshold_gems", p.ThresholdGems);
    Read(j, "threshold_coins", p.ThresholdCoins);
    Read(j, "video_limit_reset_hours", p.VideoLimitResetHours);
    Read(j, "type", p.Type);
    Read(j, "rewarded_units", p.RewardedUnits);
}

void to_json(nlohmann::json& j, const AdRemoteConfigSettings& s)
{
    nlohmann::json out { { "rewarded_video_limit", s.RewardedVideoLimit },
        { "rewarded_video_limit_reset_hours", s.RewardedVideoLimitResetHours } };
    // An absent list is left out of the output instead of written as null, while a list that is
    // present but empty is still written.
    if (s.RewardedVideoPlacements)
        out["rewarded_video_placements"] = *s.RewardedVideoPlacements;
    out["available_quantity"] = s.AvailableQuantity;
    out["rewarded_units"] = s.RewardedUnits;
    j = out;
}

void from_json(const nlohmann::json& j, AdRemoteConfigSettings& s)
{
    s = {};
    Read(j, "rewarded_video_limit", s.RewardedVideoLimit);
    Read(j, "rewarded_video_limit_reset_hours", s.RewardedVideoLimitResetHours);
    Read(j, "rewarded_video_placements", s.RewardedVideoPlacements);
    Read(j, "available_quantity", s.AvailableQuantity);
    Read(j, "rewarded_units", s.RewardedUnits);
}

} // namespace lumvale
