/*
 * Converts a game event and logs it; without an analytics instance the event is dropped.
 */
#include "extras/ExtrasAnalytics.h"

#include "services/analytics/Analytics.h"
#include "shell/MergeEvent.h"

namespace lumvale {

void LogExtrasEvent(const MergeEvent& event)
{
    if (auto* analytics = orvani::Analytics::Instance())
        analytics->LogEvent(event.ToEvent());
}

} // namespace lumvale
