/*
 * Exchanges the contents of two cells with two Set calls, each with its own cause: what lands in
 * the source cell was moved by a swap, what lands in the destination was dropped there. Both cells
 * are checked before either is written.
 */
#include "board/SwapCommand.h"

#include "board/BoardLogic.h"
#include "board/CommandNames.h"
#include "board/IBoardCamera.h"
#include "platform/core/Format.h"

namespace lumvale {

SwapCommand::SwapCommand(Cell source, Cell destination, std::int32_t level)
    : source_(source)
    , destination_(destination)
    , level_(level)
{ }

void SwapCommand::Inject(const BoardServices& services)
{
    camera_ = services.camera;
}

bool SwapCommand::Execute(BoardLogic& boardLogic)
{
    if (!boardLogic.CheckCell(source_, "SwapCommand") || !boardLogic.CheckCell(destination_, "SwapCommand"))
        return false;
    // Both contents are read before the first Set, which overwrites the source cell and would
    // otherwise lose the moved item.
    auto moved = boardLogic.Item(source_);
    auto other = boardLogic.Item(destination_);

    Item::MovedBySwap swapped;
    // The displaced item comes from the destination: when (1, 2) is dropped on (3, 4), the item
    // now at (1, 2) carries (3, 4).
    swapped.PreviousCoordinates = destination_;
    boardLogic.Set(source_, other, &swapped);

    Item::SpawnedFromDroppedOntoBoard dropped;
    if (camera_)
        dropped.EndDragPosition = camera_->PointerWorldPosition();
    boardLogic.Set(destination_, moved, &dropped);
    return true;
}

std::string SwapCommand::ToString() const
{
    return engine::Format(
        "{0}{1}: {2} and {3}", Indent(), CommandNames::Swap(), CellText(source_), CellText(destination_));
}

} // namespace lumvale
