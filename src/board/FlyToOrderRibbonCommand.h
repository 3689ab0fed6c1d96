#pragma once

#include "board/BaseCommand.h"
#include "board/IBoardOrderTask.h"
#include "board/ItemAbilityServices.h"

#include <memory>

namespace lumvale {

// Takes one item that completes an order task off the board and flies its picture to the task's
// ribbon. Every unit counts towards the delivery: without a live socket or a flight the arrival is
// reported at once, so the task's delivery count is always reached.
class FlyToOrderRibbonCommand final : public BaseCommand, public std::enable_shared_from_this<FlyToOrderRibbonCommand> {
public:
    FlyToOrderRibbonCommand(Cell cell, std::shared_ptr<IBoardOrderTask> orderTask, std::int32_t callDepth = 0);

    void Inject(const BoardServices& services) override;
    // Held by a shared pointer: it stays alive until its flight lands.
    bool Execute(BoardLogic& boardLogic) override;
    std::string ToString() const override;

    void OnFlyingItemReachedTarget();

private:
    Cell cell_;
    std::shared_ptr<IBoardOrderTask> orderTask_;
    IBoardFlights* flights_ = nullptr;
    BoardLogic* boardLogic_ = nullptr;
    bool arrived_ = false;
};

} // namespace lumvale
