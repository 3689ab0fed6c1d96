#pragma once

#include "board/BaseCommand.h"
#include "board/ItemAbilityServices.h"

#include <functional>

namespace lumvale {

// A tap on a tap producer: uses a charge and spawns one item into the free cell closest to it; the
// last spawn of a limited producer also replaces the producer by its "transform_into" item.
class ActiveProductCommand final : public BaseCommand {
public:
    ActiveProductCommand(Cell producer, std::int32_t callDepth = 0);

    void Init(const ItemAbilityServices& services) { services_ = &services; }
    void Inject(const BoardServices& services) override;
    bool Execute(BoardLogic& boardLogic) override;
    std::string ToString() const override;

private:
    Cell producer_;
    const ItemAbilityServices* services_ = nullptr;
    std::function<double()> nextRandom_;
};

} // namespace lumvale
