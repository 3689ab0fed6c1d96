#pragma once

#include "board/AbilityCommand.h"

namespace lumvale {

// A bubble whose time ran out: the bubbled item goes and an item drawn from the bubble settings
// takes its cell.
class BreakBubbleCommand final : public AbilityCommand {
public:
    BreakBubbleCommand(Cell bubble, std::int32_t callDepth = 0);

    bool Execute(BoardLogic& boardLogic) override;
    std::string ToString() const override;

private:
    Cell bubble_;
};

} // namespace lumvale
