#pragma once

#include "board/AbilityCommand.h"

namespace lumvale {

// A tap on a tap producer: uses a charge and spawns one item into the free cell closest to it; the
// last spawn of a limited producer also replaces the producer by its "transform_into" item.
class ActiveProductCommand final : public AbilityCommand {
public:
    ActiveProductCommand(Cell producer, std::int32_t callDepth = 0);

    bool Execute(BoardLogic& boardLogic) override;
    std::string ToString() const override;

private:
    Cell producer_;
};

} // namespace lumvale
