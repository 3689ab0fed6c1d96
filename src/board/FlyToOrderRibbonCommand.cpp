/*
 * Sends an item from its cell to its order's place in the ribbon, then applies the board result
 * and tells the order task the flight is complete. The item leaves the board at once, while the
 * completion waits for the landing, or follows immediately if there is no flight.
 */
#include "board/FlyToOrderRibbonCommand.h"

#include "board/BoardLogic.h"
#include "board/CommandNames.h"
#include "board/DestroyCommand.h"
#include "platform/core/Format.h"

namespace lumvale {

FlyToOrderRibbonCommand::FlyToOrderRibbonCommand(
    Cell cell, std::shared_ptr<IBoardOrderTask> orderTask, std::int32_t callDepth)
    : BaseCommand(callDepth)
    , cell_(cell)
    , orderTask_(std::move(orderTask))
{ }

void FlyToOrderRibbonCommand::Inject(const BoardServices& services)
{
    flights_ = services.flights;
}

bool FlyToOrderRibbonCommand::Execute(BoardLogic& boardLogic)
{
    boardLogic_ = &boardLogic;
    LogStart();
    // Checked first because every later path ends in a call on the order task.
    if (!orderTask_)
        throw std::logic_error("FlyToOrderRibbonCommand run without an order task");
    const auto item = boardLogic.CheckCell(cell_, "FlyToOrderRibbonCommand") ? boardLogic.Item(cell_) : nullptr;
    if (!item) {
        // With no item to fly the completion is still signalled, so the order task is told even
        // though the command returns false.
        OnFlyingItemReachedTarget();
        return false;
    }
    bool flying = false;
    if (flights_) {
        const auto start = flights_->GetSlotPosition(cell_);
        if (auto socket = orderTask_->RibbonSocketTarget(item->Id())) {
            // shared_from_this needs an owning shared pointer; a command created on the stack is
            // stopped here with a clear message.
            if (weak_from_this().expired())
                throw std::logic_error("FlyToOrderRibbonCommand must be held by a shared pointer to fly");
            // The flight holds the command until it lands.
            flying = flights_->FlyItemTo(item->Id(), start, std::move(*socket),
                [self = shared_from_this()] { self->OnFlyingItemReachedTarget(); });
        }
    }
    // Runs after the flight has been set up, since that needs the item's id. The false goes with
    // the ApplyResult made on arrival.
    DestroyCommand destroy(cell_, std::make_shared<Item::DestroyedByOrderFulfilled>(), callDepth + 1);
    boardLogic.ExecuteCommand(destroy, false);
    if (!flying)
        OnFlyingItemReachedTarget();
    return true;
}

void FlyToOrderRibbonCommand::OnFlyingItemReachedTarget()
{
    // Makes a repeated arrival harmless: the result is applied and the order task told only once.
    if (arrived_)
        return;
    arrived_ = true;
    if (boardLogic_)
        boardLogic_->ApplyResult();
    orderTask_->SetBoardItemFlightComplete();
}

std::string FlyToOrderRibbonCommand::ToString() const
{
    // Also works without an order task, printing "null" for its record.
    return engine::Format("{0}{1}: <color=grey>[{2}]</color> complete particles start fly from {3} ", Indent(),
        CommandNames::FlyToOrderRibbon(), orderTask_ ? orderTask_->OrderRecord().dump() : std::string("null"),
        CellText(cell_));
}

} // namespace lumvale
