#pragma once

#include "board/BaseCommand.h"
#include "board/ItemAbilityServices.h"

#include <functional>

namespace lumvale {

// A bubble whose time ran out: the bubbled item goes and an item drawn from the bubble settings
// takes its cell.
class BreakBubbleCommand final : public BaseCommand {
public:
    BreakBubbleCommand(Cell bubble, std::int32_t callDepth = 0);

    void Init(const ItemAbilityServices& services) { services_ = &services; }
    void Inject(const BoardServices& services) override;
    bool Execute(BoardLogic& boardLogic) override;
    std::string ToString() const override;

private:
    Cell bubble_;
    const ItemAbilityServices* services_ = nullptr;
    std::function<double()> nextRandom_;
};

} // namespace lumvale
