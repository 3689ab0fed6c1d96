#pragma once

#include "board/BaseCommand.h"
#include "board/BoardLogic.h"
#include "board/ItemAbilityServices.h"

#include <functional>
#include <memory>
#include <string_view>

namespace lumvale {

// A command an item ability starts: it runs with the ability services handed to Init and draws
// from the board's shared generator.
class AbilityCommand : public BaseCommand {
public:
    using BaseCommand::BaseCommand;

    void Init(const ItemAbilityServices& services) { services_ = &services; }
    void Inject(const BoardServices& services) override;

protected:
    // The producer ability of kind A in the slot of the cell's item when it can spawn now: it has a
    // charge and spawns left, the player the energy and the board a free slot; null otherwise. The
    // pointer holds the item, so the producer outlives its leaving the board.
    template <class A>
    std::shared_ptr<A> ReadyProducer(
        BoardLogic& boardLogic, Cell cell, ItemAbility* Item::*slot, std::string_view command) const
    {
        if (!boardLogic.CheckCell(cell, command))
            return nullptr;
        const auto& item = boardLogic.Item(cell);
        auto* ability = item ? dynamic_cast<A*>((*item).*slot) : nullptr;
        if (!ability || !ability->CanProduce())
            return nullptr;
        if (!services_->playerModel.Energy.CanSpend(ability->Config().EnergyCost) || !boardLogic.HasEmptyValidSlot())
            return nullptr;
        return std::shared_ptr<A>(item, ability);
    }

    const ItemAbilityServices* services_ = nullptr;
    std::function<double()> nextRandom_;
};

} // namespace lumvale
