/*
 * Lifts the immovable record from its item when Use runs, through the board in the services that
 * Initialize stored, so Initialize has to come first.
 */
#include "board/ItemImmovableAbility.h"

#include "board/BoardLogic.h"
#include "board/ItemAbilities.h"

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
    RemoveAbilitiesInPlace(
        services_->boardLogic, Owner(), { ItemAbilityData::ImmovableAbility }, Item::SpawnedFromChest {});
}

} // namespace lumvale
