/*
 * Sets the lock flag of one cell through BoardLogic; a cell that fails CheckCell gives false and
 * changes nothing.
 */
#include "board/SlotStateCommand.h"

#include "board/BoardLogic.h"
#include "board/CommandNames.h"
#include "platform/core/Format.h"

namespace lumvale {

SlotStateCommand::SlotStateCommand(Cell cell, bool locked, std::int32_t callDepth)
    : BaseCommand(callDepth)
    , cell_(cell)
    , locked_(locked)
{ }

bool SlotStateCommand::Execute(BoardLogic& boardLogic)
{
    if (!boardLogic.CheckCell(cell_, "SlotStateCommand"))
        return false;
    boardLogic.SetLockState(cell_.x, cell_.y, locked_);
    return true;
}

std::string SlotStateCommand::ToString() const
{
    // Built from the command's own members, so it shows the requested state, not the one the cell
    // has at the moment.
    return engine::Format("{0}{1} <color=grey> : {2} {3} </color>", Indent(), CommandNames::SlotState(),
        locked_ ? "aoe" : "ao,e", CellText(cell_));
}

} // namespace lumvale
