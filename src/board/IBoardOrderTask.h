#pragma once

#include "board/FlightTarget.h"
#include "platform/scene/VectorMath.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumvale {

using engine::Vector3;

// An order task as the board delivers it: the items it takes off the board and the ribbon they
// fly to. The orders implement it.
class IBoardOrderTask {
public:
    struct RequiredItem {
        std::string Id;
        std::int32_t Quantity = 0;
    };

    virtual ~IBoardOrderTask() = default;

    virtual std::vector<RequiredItem> RequiredItems() const = 0;
    // The task's saved order record, for the log.
    virtual nlohmann::json OrderRecord() const = 0;
    // Where the live ribbon socket for that item id stands; none without one.
    virtual std::optional<Vector3> RibbonSocketPosition(const std::string& itemId) const = 0;
    // The same as a target that follows the socket while the item flies (the carousel scrolls);
    // without a live source the item lands where the socket stood at the start.
    virtual std::optional<FlightTarget> RibbonSocketTarget(const std::string& itemId) const
    {
        if (auto point = RibbonSocketPosition(itemId))
            return FlightTarget { *point, {} };
        return std::nullopt;
    }
    // One unit of the delivery arrived; the task announces its items delivered after the last.
    virtual void SetBoardItemFlightComplete() = 0;
};

} // namespace lumvale
