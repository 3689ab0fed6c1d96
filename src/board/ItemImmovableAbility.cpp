#include "board/ItemImmovableAbility.h"

#include "board/BoardLogic.h"

namespace lumvale {

ItemImmovableAbility::ItemImmovableAbility(Item& item, std::shared_ptr<ItemImmovableAbilityData> data)
    : ItemAbilityOf(item, std::move(data))
{ }

void ItemImmovableAbility::Initialize(const ItemAbilityServices& services)
{
    services_ = &services;
}

void ItemImmovableAbility::Use()
{
    auto& board = *services_->boardLogic;
    auto& item = Owner();
    const auto cell = board.TryGetItemCoordinates(item);
    if (!cell)
        return;
    // Held: removing the record replaces this ability.
    auto held = board.Item(*cell);
    item.RemoveAbility(ItemAbilityData::ImmovableAbility);
    const Item::SpawnedFromChest cause;
    board.OnUpdate(*cell).Invoke(held, &cause);
}

} // namespace lumvale
