/*
 * Releases spawns from a producer's store onto the board. Execute fetches the producer's ability,
 * then either fills free neighbouring cells or spends one charge on the closest free cell. Produce
 * picks the item by weight and creates it. Store and record are shared with the ability, so
 * charges spent here count towards its next cooldown. A producer whose spawn limit is used up is
 * transformed at the end.
 */
#include "board/PassiveProductCommand.h"

#include "board/BoardLogic.h"
#include "board/CommandNames.h"
#include "board/ItemPassiveProducerAbility.h"
#include "board/ProductionSteps.h"
#include "platform/core/Format.h"

#include <algorithm>
#include <limits>

namespace lumvale {

PassiveProductCommand::PassiveProductCommand(Cell producer, bool onlyNear, std::int32_t callDepth)
    : AbilityCommand(callDepth)
    , producer_(producer)
    , onlyNear_(onlyNear)
{ }

bool PassiveProductCommand::Execute(BoardLogic& boardLogic)
{
    LogStart();
    Need(services_, "the item ability services");
    const auto ability = ReadyProducer<ItemPassiveProducerAbility>(
        boardLogic, producer_, &Item::PassiveProducer, "PassiveProductCommand");
    if (!ability)
        return false;
    const auto config = ability->Config();
    auto& record = ability->TypedData();
    auto& store = ability->Rechargeable();

    if (onlyNear_) {
        // A SpawnLimit of 0 or less means no limit. Otherwise the smallest of three numbers wins:
        // 5 held spawns, 3 left in SpawnLeft and 2 free ring cells release 2.
        const std::int32_t budget = config.SpawnLimit > 0 ? record.SpawnLeft : std::numeric_limits<std::int32_t>::max();
        auto count = std::min(budget, store.AvailableCharges());
        if (count > 0) {
            const auto ring = boardLogic.GetEmptyNeighborCells(producer_, 1);
            count = std::min(count, static_cast<std::int32_t>(ring.size()));
            for (std::int32_t i = 0; i < count; ++i)
                if (Produce(boardLogic, config, ring[static_cast<std::size_t>(i)]) && config.SpawnLimit > 0)
                    record.SpawnLeft -= 1;
            store.Charge(count);
        }
    } else {
        store.Charge(1);
        if (const auto target = boardLogic.GetClosestFreeCell(producer_))
            Produce(boardLogic, config, *target);
    }

    // Checked after the spawns, so the last permitted one still comes from the old producer.
    if (config.SpawnLimit > 0 && record.SpawnLeft <= 0)
        ProductionSteps::TransformProducer(boardLogic, producer_, config, callDepth + 1, false);
    // True means the producer was ready, not that something was spawned: a ring without free cells
    // also ends here.
    return true;
}

bool PassiveProductCommand::Produce(BoardLogic& boardLogic, const ProducerConfig& config, Cell target)
{
    if (!boardLogic.HasEmptyValidSlot())
        return false;
    if (services_->session)
        services_->session->AddProduceCount();
    const auto* picked = ProductionSteps::PickByWeight(config.ProduceList, nextRandom_);
    if (!picked)
        return false;
    return ProductionSteps::CreateProduced(boardLogic, picked->Id, target, producer_, callDepth + 1);
}

std::string PassiveProductCommand::ToString() const
{
    return engine::Format("{0}{1}: {2}", Indent(), CommandNames::PassiveProduce(), CellText(producer_));
}

} // namespace lumvale
