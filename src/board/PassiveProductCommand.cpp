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
    : BaseCommand(callDepth)
    , producer_(producer)
    , onlyNear_(onlyNear)
{ }

void PassiveProductCommand::Inject(const BoardServices& services)
{
    nextRandom_ = services.nextRandom;
}

bool PassiveProductCommand::Execute(BoardLogic& boardLogic)
{
    LogStart();
    const auto& services = Need(services_, "the item ability services");
    if (!boardLogic.CheckCell(producer_, "PassiveProductCommand"))
        return false;
    const auto item = boardLogic.Item(producer_);
    auto* ability = item ? dynamic_cast<ItemPassiveProducerAbility*>(item->PassiveProducer) : nullptr;
    if (!ability || !ability->CanProduce())
        return false;
    const auto config = ability->Config();
    if (!services.playerModel->Energy.CanSpend(config.EnergyCost) || !boardLogic.HasEmptyValidSlot())
        return false;
    auto& record = ability->TypedData();
    auto& store = ability->Rechargeable();

    if (onlyNear_) {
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

    if (config.SpawnLimit > 0 && record.SpawnLeft <= 0)
        ProductionSteps::TransformProducer(boardLogic, producer_, config, callDepth + 1, false);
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
