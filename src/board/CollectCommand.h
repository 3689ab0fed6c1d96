#pragma once

#include "board/BaseCommand.h"

namespace lumvale {

// Removes a collectable item whose reward its ability has already claimed.
class CollectCommand final : public BaseCommand {
public:
    CollectCommand(Cell cell, std::int32_t callDepth = 0);

    bool Execute(BoardLogic& boardLogic) override;
    std::string ToString() const override;

private:
    Cell cell_;
};

} // namespace lumvale
