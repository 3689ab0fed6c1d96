/*
 * Zeroes a watched-video count whose time window is over. Both reseters pass their counter and
 * reset hours to ResetIfDue, which gets the current window's start from ShouldLimitBeRefreshed.
 * The counters live in the shared prefs data, and no Save is called here.
 */
#include "shop/AdRuleReseters.h"

#include "platform/core/FrameLoop.h"
#include "shell/LocalStoragePrefs.h"

#include <cmath>

namespace lumvale {

namespace {

void ResetIfDue(VideosCounter& counter, std::int32_t resetHours)
{
    std::int64_t stamp = 0;
    if (AdRuleReseterBase::ShouldLimitBeRefreshed(counter.LastResetTimestamp, resetHours, stamp)) {
        counter.RewardVideosWatched = 0;
        // The stamp is the window's start, not the present moment, so a second call in the same
        // window finds the two equal and keeps the count.
        counter.LastResetTimestamp = stamp;
    }
}

} // namespace

bool AdRuleReseterBase::ShouldLimitBeRefreshed(
    std::int64_t lastResetTimestamp, std::int32_t resetHours, std::int64_t& newResetTimestamp)
{
    const auto now = engine::FrameLoop::Current().GetClock().LocalNow();
    const auto midnight = now.Date();
    // Integer division rounds down to a whole window: with 5 hours at 13:40, 13 / 5 is 2, so the
    // window began at 10:00. The range test keeps zero out of the division.
    const int hours = resetHours <= 0 || resetHours > 23 ? 0 : resetHours * (now.Hour() / resetHours);
    const auto windowStart = midnight.AddSeconds(hours * 3600.0);
    const auto nextMidnight = midnight.AddDays(1);
    const auto boundary = windowStart < nextMidnight ? windowStart : nextMidnight;
    // The local wall clock read as if it were UTC: no zone conversion either way.
    newResetTimestamp = static_cast<std::int64_t>(std::llround(boundary.ToUnixSeconds()));
    return lastResetTimestamp < newResetTimestamp;
}

OverallVideoRuleReseter::OverallVideoRuleReseter(LocalStoragePrefs& prefs, std::int32_t resetHours)
    : prefs_(prefs)
    , resetHours_(resetHours)
{ }

void OverallVideoRuleReseter::ResetLimitIfNeeded()
{
    ResetIfDue(prefs_.Data().AdData.OverallVideosCounter, resetHours_);
}

TypedVideoCountRuleReseter::TypedVideoCountRuleReseter(
    LocalStoragePrefs& prefs, std::int32_t resetHours, std::string placementType)
    : prefs_(prefs)
    , resetHours_(resetHours)
    , placementType_(std::move(placementType))
{ }

void TypedVideoCountRuleReseter::ResetLimitIfNeeded()
{
    ResetIfDue(prefs_.Data().AdData.TypedVideosCounter[placementType_], resetHours_);
}

} // namespace lumvale
