#pragma once

#include "shell/MergeEvent.h"

namespace lumvale {

// Hands the event's record to the facade's analytics service, with no custom time stamp; nothing
// when no service is installed.
void LogMergeEvent(const MergeEvent& event);

} // namespace lumvale
