/*
 * Removes a collected item by running a nested DestroyCommand with the collected cause.
 */
#include "board/CollectCommand.h"

#include "board/BoardLogic.h"
#include "board/CommandNames.h"
#include "board/DestroyCommand.h"
#include "platform/core/Format.h"

namespace lumvale {

CollectCommand::CollectCommand(Cell cell, std::int32_t callDepth)
    : BaseCommand(callDepth)
    , cell_(cell)
{ }

bool CollectCommand::Execute(BoardLogic& boardLogic)
{
    LogStart();
    DestroyCommand destroy(cell_, std::make_shared<Item::DestroyedByCollected>(), callDepth + 1);
    // The result is ignored, so collecting from an empty or invalid cell also returns true.
    boardLogic.ExecuteCommand(destroy, true);
    return true;
}

std::string CollectCommand::ToString() const
{
    return engine::Format("{0}{1}: {2}", Indent(), CommandNames::Collect(), CellText(cell_));
}

} // namespace lumvale
