#pragma once

#include "board/AbilityCommand.h"

namespace lumvale {

// A self-spawning producer's release: on its timer (onlyNear) as many held spawns as its ring of
// neighbours has free cells, on a tap one spawn into the closest free cell.
class PassiveProductCommand final : public AbilityCommand {
public:
    PassiveProductCommand(Cell producer, bool onlyNear, std::int32_t callDepth = 0);

    bool Execute(BoardLogic& boardLogic) override;
    std::string ToString() const override;

private:
    bool Produce(BoardLogic& boardLogic, const ProducerConfig& config, Cell target);

    Cell producer_;
    bool onlyNear_;
};

} // namespace lumvale
