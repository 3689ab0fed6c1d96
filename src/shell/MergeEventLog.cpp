#include "shell/MergeEventLog.h"

#include "services/core/SDK.h"

namespace lumvale {

void LogMergeEvent(const MergeEvent& event)
{
    auto* analytics = orvani::SDK::Analytics();
    if (!analytics)
        return;
    const auto& e = event.Event;
    analytics->LogEvent(
        e.Name.value_or(""), e.ArgumentType, e.ArgumentValue, e.GameType, e.ScreenName, e.Payload, std::nullopt);
}

} // namespace lumvale
