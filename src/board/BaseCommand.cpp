/*
 * Supplies board commands with throwing defaults for Execute and Undo, so a derived command must
 * override whichever is called, and with shared log text. LogStart goes through the derived
 * ToString.
 */
#include "board/BaseCommand.h"

#include "services/core/SDK.h"

namespace lumvale {

bool BaseCommand::Execute(BoardLogic&)
{
    throw std::logic_error("not implemented");
}

bool BaseCommand::Undo(BoardLogic&)
{
    throw std::logic_error("not implemented");
}

void BaseCommand::LogStart() const
{
    if (orvani::SDK::Settings().DebugLogsEnabled)
        orvani::SDK::Log(ToString());
}

std::string BaseCommand::CellText(Cell cell)
{
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

} // namespace lumvale
