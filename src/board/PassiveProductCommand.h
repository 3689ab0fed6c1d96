#pragma once

#include "board/BaseCommand.h"
#include "board/ItemAbilityServices.h"

#include <functional>

namespace lumvale {

// A self-spawning producer's release: on its timer (onlyNear) as many held spawns as its ring of
// neighbours has free cells, on a tap one spawn into the closest free cell.
class PassiveProductCommand final : public BaseCommand {
public:
    PassiveProductCommand(Cell producer, bool onlyNear, std::int32_t callDepth = 0);

    void Init(const ItemAbilityServices& services) { services_ = &services; }
    void Inject(const BoardServices& services) override;
    bool Execute(BoardLogic& boardLogic) override;
    std::string ToString() const override;

private:
    bool Produce(BoardLogic& boardLogic, const ProducerConfig& config, Cell target);

    Cell producer_;
    bool onlyNear_;
    const ItemAbilityServices* services_ = nullptr;
    std::function<double()> nextRandom_;
};

} // namespace lumvale
