/*
 * Runs one tap on a producer: check it is ready, spend a charge, find a cell, transform a producer
 * on its last spawn, then pick and create the item. Nested steps get callDepth + 1, which indents
 * their log lines.
 */
#include "board/ActiveProductCommand.h"

#include "board/BoardLogic.h"
#include "board/CommandNames.h"
#include "board/ItemActiveProducerAbility.h"
#include "board/ProductionSteps.h"
#include "platform/core/Format.h"

namespace lumvale {

ActiveProductCommand::ActiveProductCommand(Cell producer, std::int32_t callDepth)
    : AbilityCommand(callDepth)
    , producer_(producer)
{ }

bool ActiveProductCommand::Execute(BoardLogic& boardLogic)
{
    LogStart();
    const auto& services = Need(services_, "the item ability services");
    const auto ability = ReadyProducer<ItemActiveProducerAbility>(
        boardLogic, producer_, &Item::ActiveProducer, "ActiveProductCommand");
    if (!ability)
        return false;
    // A copy, so the settings used below do not depend on the producer staying on the board.
    const auto config = ability->Config();
    ability->Rechargeable().Charge(1);
    const auto target = boardLogic.GetClosestFreeCell(producer_);
    if (!target)
        return false;
    // A SpawnLimit of 0 or less means unlimited. With a limit, one spawn left makes this the last.
    if (config.SpawnLimit > 0 && ability->TypedData().SpawnLeft <= 1)
        ProductionSteps::TransformProducer(boardLogic, producer_, config, callDepth + 1, true);

    const auto* picked = ProductionSteps::PickByWeight(config.ProduceList, nextRandom_);
    // Still true without a new item, because the charge is already spent. The slot check is
    // repeated since the transform may have changed the board.
    if (!picked || !boardLogic.HasEmptyValidSlot())
        return true;
    if (services.session)
        services.session->AddProduceCount();
    ProductionSteps::CreateProduced(boardLogic, picked->Id, *target, producer_, callDepth + 1);
    return true;
}

std::string ActiveProductCommand::ToString() const
{
    return engine::Format("{0}{1}: {2}", Indent(), CommandNames::ActiveProduce(), CellText(producer_));
}

} // namespace lumvale
