#pragma once

#include "board/IBoardOrderTask.h"
#include "progression/Order.h"
#include "progression/OrderCompletionServices.h"

#include <memory>

namespace lumvale {

// A completed task as the board delivers it: its items fly to the order's ribbon and each arrival
// counts on the task. Holds the order so that a random order removed from the album stays alive
// until its delivery is over.
class OrderTaskDelivery final : public IBoardOrderTask {
public:
    OrderTaskDelivery(std::shared_ptr<Order> order, OrderTask& task, const IOrderRibbonSockets* ribbonSockets)
        : order_(std::move(order))
        , task_(task)
        , ribbonSockets_(ribbonSockets)
    { }

    std::vector<RequiredItem> RequiredItems() const override;
    nlohmann::json OrderRecord() const override { return order_->Data(); }
    std::optional<Vector3> RibbonSocketPosition(const std::string& itemId) const override;
    std::optional<FlightTarget> RibbonSocketTarget(const std::string& itemId) const override;
    void SetBoardItemFlightComplete() override { task_.SetBoardItemFlightComplete(); }

private:
    std::shared_ptr<Order> order_;
    OrderTask& task_;
    const IOrderRibbonSockets* ribbonSockets_;
};

} // namespace lumvale
