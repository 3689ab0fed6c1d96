/*
 * Hands out a fixed list of items, one per tap, with SpentCharges serving both as the count of
 * items given and as the index of the next. ProcessClick checks energy, then room, then creates
 * the item through ProduceItem, and changes charges and energy only when that succeeded. Once the
 * list has run out, a tap removes the ability and returns false. Initialize must come before the
 * first tap, as services_ is null until then.
 */
#include "board/ItemTutorialProducerAbility.h"

#include "board/BoardLogic.h"
#include "board/CreateItemCommand.h"
#include "board/ItemActiveProducerAbility.h"
#include "board/ItemCatalog.h"
#include "platform/core/Log.h"

namespace lumvale {

ItemTutorialProducerAbility::ItemTutorialProducerAbility(
    Item& item, std::shared_ptr<ItemTutorialProducerAbilityData> data)
    : ItemAbilityOf(item, std::move(data))
{ }

void ItemTutorialProducerAbility::Initialize(const ItemAbilityServices& services)
{
    services_ = &services;
}

ProducerConfig ItemTutorialProducerAbility::Config() const
{
    return Owner().Config().ActiveProducer.value_or(ProducerConfig {});
}

bool ItemTutorialProducerAbility::CanProduce() const
{
    return TypedData().SpentCharges >= 0
        && static_cast<std::size_t>(TypedData().SpentCharges) < TypedData().ProduceItemIds.size();
}

bool ItemTutorialProducerAbility::ProduceItem(const std::string& itemId, Cell pos, Cell producerPosition)
{
    const auto* catalog = Owner().Services().catalog;
    ItemData record(catalog ? catalog->FindItemConfig(itemId) : nullptr);
    if (TypedData().ProduceUnsellable)
        record.AddAbilities({ std::string(ItemAbilityData::UnsellableType) });
    auto cause = std::make_shared<Item::SpawnedFromProducer>();
    cause->ProducerCoordinates = producerPosition;
    CreateItemCommand create(pos, std::move(record), std::move(cause), 0);
    return services_->boardLogic.ExecuteCommand(create, false);
}

bool ItemTutorialProducerAbility::ProcessClick(Cell cell)
{
    auto& player = services_->playerModel;
    auto& board = services_->boardLogic;
    const auto energyCost = Config().EnergyCost;
    // Checked before the list, so a tap without enough energy also leaves an exhausted ability in
    // place.
    if (!player.Energy.CanSpend(energyCost)) {
        TriggerOutOfEnergy(*services_);
        return true;
    }
    if (CanProduce()) {
        if (!board.HasEmptyValidSlot())
            return true;
        const auto given = static_cast<std::size_t>(TypedData().SpentCharges);
        std::optional<Cell> target;
        // Positions may be fewer than items: with three items and two positions, the third tap has
        // index 2 and goes to the free cell closest to the tapped one.
        if (given < TypedData().ProducePositions.size())
            target = TypedData().ProducePositions[given];
        else
            target = board.GetClosestFreeCell(cell);
        if (target && ProduceItem(TypedData().ProduceItemIds[given], *target, cell)) {
            TypedData().SpentCharges += 1;
            board.ApplyResult();
            player.Energy.Spend(energyCost);
            Produced.Invoke();
            if (services_->session)
                services_->session->AddProduceCount();
        } else {
            engine::Log::Error("Tutorial Producer couldn't produce item!");
        }
        return true;
    }
    // Every scripted item given: the tap producer takes over with the charges they used.
    const auto given = TypedData().SpentCharges;
    // The count and the owner are both taken before the removal, so nothing of this ability has to
    // be read after it.
    auto& item = Owner();
    item.RemoveAbility(ItemAbilityData::TutorialProducerType);
    if (auto* producer = dynamic_cast<ItemActiveProducerAbility*>(item.ActiveProducer))
        producer->Rechargeable().Charge(given);
    return false;
}

} // namespace lumvale
