#include "shell/MergeEventLog.h"

#include "services/analytics/Analytics.h"

namespace lumvale {

void LogMergeEvent(const MergeEvent& event)
{
    // The whole record goes to the service, so its sub-game survives.
    if (auto* analytics = orvani::Analytics::Instance())
        analytics->LogEvent(event.ToEvent());
}

} // namespace lumvale
