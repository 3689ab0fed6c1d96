#pragma once

namespace lumvale {

class MergeEvent;

// Hands a game event to the analytics service, when the facade has one.
void LogExtrasEvent(const MergeEvent& event);

} // namespace lumvale
