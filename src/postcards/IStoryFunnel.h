#pragma once

#include <cstdint>

namespace lumvale {

// The total play time the story's funnel steps are sent with; the application keeps it.
class IStoryFunnel {
public:
    virtual ~IStoryFunnel() = default;
    // Whole seconds of play, earlier runs included.
    virtual std::int64_t FunnelTime() const = 0;
};

} // namespace lumvale
