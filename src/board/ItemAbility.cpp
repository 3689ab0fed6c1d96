/*
 * Gives the ability base's hooks a neutral answer, so that a behaviour overrides just the ones it
 * needs; a tap nobody handles reports false.
 */
#include "board/ItemAbility.h"

namespace lumvale {

ItemAbility::ItemAbility(Item& item, std::shared_ptr<ItemAbilityData> data)
    : item_(item)
    , data_(std::move(data))
{ }

bool ItemAbility::ProcessClick(Cell)
{
    return false;
}
void ItemAbility::ProcessTick(Cell)
{ }
void ItemAbility::TakeFromInventory(double)
{ }
void ItemAbility::PutInInventory()
{ }
void ItemAbility::Use()
{ }
void ItemAbility::OnSell()
{ }
void ItemAbility::OnSellUndo()
{ }
void ItemAbility::TakeFromStack(double)
{ }

} // namespace lumvale
