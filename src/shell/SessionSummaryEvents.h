#pragma once

#include "shell/MergeEvent.h"

#include <cstdint>

namespace lumvale {

class SessionSummary;

// The player's state that both session summaries report, read from the models when the event is
// made.
struct SessionFigures {
    std::int32_t Level = 0;
    std::int32_t Gems = 0;
    std::int32_t Coins = 0;
    float Xp = 0; // progress within the level, 0 to 1
    std::int32_t GridAvailable = 0; // unlocked cells
    std::int32_t GridEmpty = 0; // unlocked and empty
    std::int32_t RandomOrders = 0;
    std::int32_t StoryOrders = 0; // of the current postcard
    std::int32_t Producers = 0; // producers that can merge
    std::int32_t ProducersAvailable = 0; // of those, the ones holding a charge
    bool InventoryUnlocked = false; // the gated feature "inventory_feature"
    std::int32_t InventorySlots = 0;
    std::int32_t InventoryAvailable = 0;
    std::int32_t Energy = 0; // the current balance
};

// Screen = the screen shown last, argument "count" = the session number, then the figures.
class BaseSessionSummaryEvent : public MergeEvent {
protected:
    BaseSessionSummaryEvent(const char* name, const SessionFigures& figures, std::int32_t sessionNumber);
};

// "Session_Start_Summary", with the current energy.
class SessionStartSummaryEvent : public BaseSessionSummaryEvent {
public:
    SessionStartSummaryEvent(const SessionFigures& figures, std::int32_t sessionNumber);
};

// "Session_End_Summary", with the session's counters and the energy recorded at the last pause.
// Building it clears the summary.
class SessionEndSummaryEvent : public BaseSessionSummaryEvent {
public:
    SessionEndSummaryEvent(
        const SessionFigures& figures, std::int32_t sessionNumber, float sessionLength, SessionSummary& summary);
};

} // namespace lumvale
