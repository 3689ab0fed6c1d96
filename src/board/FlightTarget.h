#pragma once

#include "platform/scene/VectorMath.h"

#include <functional>
#include <optional>

namespace lumvale {

// Where a flight lands: a point, and optionally where its target stands now. The source answers
// none once the target is gone; the flight then keeps the last point it had.
struct FlightTarget {
    engine::Vector3 point;
    std::function<std::optional<engine::Vector3>()> livePosition;

    // The target's current position, remembering it as the last known point.
    engine::Vector3 Refresh()
    {
        if (livePosition) {
            if (auto now = livePosition())
                point = *now;
            else
                livePosition = nullptr;
        }
        return point;
    }
    bool IsLive() const { return static_cast<bool>(livePosition); }
};

} // namespace lumvale
