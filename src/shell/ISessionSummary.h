#pragma once

#include <cstdint>

namespace lumvale {

// The session's counters as the board and the orders report into them; SessionSummary implements it.
class ISessionSummary {
public:
    virtual ~ISessionSummary() = default;
    // The energy at the last pause.
    virtual void SetEnergy(std::int32_t energy) = 0;
    // One more item produced this session.
    virtual void AddProduceCount() = 0;
    // One more story or random order completed this session.
    virtual void AddStoryOrderCompleted() = 0;
    virtual void AddRandomOrderCompleted() = 0;
};

} // namespace lumvale
