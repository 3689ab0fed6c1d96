/*
 * Turns a task's required items and its order's ribbon sockets into the form the board uses to fly
 * delivered items.
 */
#include "progression/OrderTaskDelivery.h"

namespace lumvale {

std::vector<IBoardOrderTask::RequiredItem> OrderTaskDelivery::RequiredItems() const
{
    std::vector<RequiredItem> items;
    for (const auto& entry : task_.RequiredItems())
        items.push_back(RequiredItem { entry.Id, entry.Quantity });
    return items;
}

std::optional<Vector3> OrderTaskDelivery::RibbonSocketPosition(const std::string& itemId) const
{
    // Without ribbon sockets there is no position, and so no flight target either.
    if (!ribbonSockets_)
        return std::nullopt;
    return ribbonSockets_->RibbonSocketPosition(*order_, itemId);
}

// Pairs the position at the time of the call with a callback that asks again, so a moving ribbon
// can be followed.
std::optional<FlightTarget> OrderTaskDelivery::RibbonSocketTarget(const std::string& itemId) const
{
    const auto point = RibbonSocketPosition(itemId);
    if (!point)
        return std::nullopt;
    // The flight holds the order, as the delivery does, until it lands.
    return FlightTarget { *point,
        [sockets = ribbonSockets_, order = order_, itemId] { return sockets->RibbonSocketPosition(*order, itemId); } };
}

} // namespace lumvale
