#pragma once

#include "board/BaseCommand.h"

namespace lumvale {

// A chest whose countdown ended turns into its content item in the same cell.
class UnlockChestCommand final : public BaseCommand {
public:
    UnlockChestCommand(Cell chest, std::int32_t callDepth = 0);

    bool Execute(BoardLogic& boardLogic) override;
    std::string ToString() const override;

private:
    Cell chest_;
};

} // namespace lumvale
