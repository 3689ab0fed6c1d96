/*
 * Releases a gift bag's content one item per tap, taking entries from the back of the stored list.
 * The list shrinks only after the board has accepted the new item, and the tap that takes the last
 * entry also destroys the bag. Initialize must run before the first tap.
 */
#include "board/ItemGiftBagAbility.h"

#include "board/BoardLogic.h"
#include "board/CreateItemCommand.h"
#include "board/DestroyCommand.h"
#include "board/ItemCatalog.h"

namespace lumvale {

ItemGiftBagAbility::ItemGiftBagAbility(Item& item, std::shared_ptr<ItemGiftBagAbilityData> data)
    : ItemAbilityOf(item, std::move(data))
{ }

void ItemGiftBagAbility::Initialize(const ItemAbilityServices& services)
{
    services_ = &services;
}

bool ItemGiftBagAbility::ProcessClick(Cell cell)
{
    auto& board = services_->boardLogic;
    auto& items = TypedData().Items;
    if (items.empty())
        return true;
    const auto target = board.GetClosestFreeCell(cell);
    if (!target)
        return true;
    // This reference points into the list, so it is used up before pop_back below.
    const auto& entry = items.back();
    const auto* catalog = Owner().Services().catalog;
    ItemData record(catalog ? catalog->FindItemConfig(entry.Id) : nullptr);
    if (entry.IsLocked)
        record.AddAbilities({ std::string(ItemAbilityData::ImmovableAbility) });
    auto cause = std::make_shared<Item::SpawnedFromProducer>();
    cause->ProducerCoordinates = cell;
    CreateItemCommand create(*target, std::move(record), std::move(cause), 0);
    // On failure the entry stays in the bag and a later tap can try it again.
    if (!board.ExecuteCommand(create, true))
        return true;
    items.pop_back();
    if (services_->session)
        services_->session->AddProduceCount();
    if (items.empty()) {
        DestroyCommand destroy(cell, std::make_shared<Item::DestroyedByTransformingIntoAnotherItem>(), 0);
        board.ExecuteCommand(destroy, true);
    }
    return true;
}

} // namespace lumvale
