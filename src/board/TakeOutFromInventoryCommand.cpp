/*
 * Moves a stored item from the inventory to a board cell. The checks come first, then the
 * inventory gives the item up, and only then is it set on the board.
 */
#include "board/TakeOutFromInventoryCommand.h"

#include "board/BoardLogic.h"
#include "board/CommandNames.h"
#include "board/Inventory.h"
#include "platform/core/Format.h"

namespace lumvale {

TakeOutFromInventoryCommand::TakeOutFromInventoryCommand(std::shared_ptr<Item> item, Cell cell, std::int32_t callDepth)
    : BaseCommand(callDepth)
    , item_(std::move(item))
    , cell_(cell)
{ }

void TakeOutFromInventoryCommand::Inject(const BoardServices& services)
{
    inventory_ = services.inventory;
}

bool TakeOutFromInventoryCommand::Execute(BoardLogic& boardLogic)
{
    if (!item_ || !boardLogic.CheckCell(cell_, "TakeOutFromInventoryCommand"))
        return false;
    // Tested before TakeOut, because an item taken out for a locked or occupied cell would have no
    // place to go.
    if (!boardLogic.GetBoard().IsEmptyAndUnlocked(cell_))
        return false;
    // If the inventory does not release the item, the board stays as it is, so the item cannot end
    // up in both places.
    if (!Need(inventory_, "the inventory").TakeOut(item_))
        return false;
    Item::SpawnedFromInventory cause;
    boardLogic.Set(cell_, item_, &cause);
    return true;
}

std::string TakeOutFromInventoryCommand::ToString() const
{
    return engine::Format("{0}{1}: move [{2}] from inventory to {3}", Indent(), CommandNames::TakeOutFromInventory(),
        item_ ? nlohmann::json(item_->Data()).dump() : std::string("null"), CellText(cell_));
}

} // namespace lumvale
