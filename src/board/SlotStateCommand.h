#pragma once

#include "board/BaseCommand.h"

namespace lumvale {

// Locks or opens a cell through the board service; true even when nothing changed.
class SlotStateCommand final : public BaseCommand {
public:
    SlotStateCommand(Cell cell, bool locked, std::int32_t callDepth = 0);
    SlotStateCommand(std::int32_t x, std::int32_t y, bool locked, std::int32_t callDepth = 0)
        : SlotStateCommand(Cell { x, y }, locked, callDepth)
    { }

    bool Execute(BoardLogic& boardLogic) override;
    std::string ToString() const override;

private:
    Cell cell_;
    bool locked_;
};

} // namespace lumvale
