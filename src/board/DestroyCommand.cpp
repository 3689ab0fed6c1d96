/*
 * Removes the item from a cell, returning false and changing nothing if the cell is invalid or
 * empty.
 */
#include "board/DestroyCommand.h"

#include "board/BoardLogic.h"
#include "board/CommandNames.h"
#include "platform/core/Format.h"

namespace lumvale {

DestroyCommand::DestroyCommand(Cell cell, std::shared_ptr<const Item::Event> cause, std::int32_t callDepth)
    : BaseCommand(callDepth)
    , cell_(cell)
    , cause_(std::move(cause))
{ }

bool DestroyCommand::Execute(BoardLogic& boardLogic)
{
    LogStart();
    if (!boardLogic.CheckCell(cell_, "DestroyCommand"))
        return false;
    auto item = boardLogic.Item(cell_);
    if (!item)
        return false;
    // The hook runs while the item is still on its cell; clearing the cell first would reverse
    // that order.
    item->OnDestroy();
    boardLogic.Set(cell_, nullptr, cause_.get());
    return true;
}

std::string DestroyCommand::ToString() const
{
    return engine::Format("{0}{1}: at {2}", Indent(), CommandNames::Destroy(), CellText(cell_));
}

} // namespace lumvale
