/*
 * Replaces a bubble with an item drawn by weight from the remote bubble settings, using a nested
 * destroy and then a nested create on the same cell.
 */
#include "board/BreakBubbleCommand.h"

#include "board/BoardLogic.h"
#include "board/BubbleSettings.h"
#include "board/CommandNames.h"
#include "board/CreateItemCommand.h"
#include "board/DestroyCommand.h"
#include "board/ItemCatalog.h"
#include "board/ProductionSteps.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

namespace lumvale {

BreakBubbleCommand::BreakBubbleCommand(Cell bubble, std::int32_t callDepth)
    : AbilityCommand(callDepth)
    , bubble_(bubble)
{ }

bool BreakBubbleCommand::Execute(BoardLogic& boardLogic)
{
    LogStart();
    const auto& services = Need(services_, "the item ability services");
    // The bubble has to go first, because CreateItemCommand refuses an occupied cell. If it can't
    // be removed, nothing is drawn.
    DestroyCommand destroy(bubble_, std::make_shared<Item::DestroyedByPoppingBubble>(), callDepth + 1);
    if (!boardLogic.ExecuteCommand(destroy, true))
        return false;
    const auto* settings = services.bubbleSettings ? &services.bubbleSettings->Config() : nullptr;
    const ItemProduceProbability* picked = nullptr;
    // Two things can be absent: the settings service, which leaves a null pointer, and a usable
    // configuration, which leaves an empty optional.
    if (settings && *settings)
        picked = ProductionSteps::PickByWeight((*settings)->TransformsInto, nextRandom_);
    if (!picked) {
        engine::Log::Error("BreakBubbleCommand: the bubble settings give no item for " + CellText(bubble_));
        // The bubble is already gone, so the command still reports success and the cell stays
        // empty.
        return true;
    }
    const auto* catalog = boardLogic.Services().catalog;
    CreateItemCommand create(bubble_, ItemData(catalog ? catalog->FindItemConfig(picked->Id) : nullptr),
        std::make_shared<Item::SpawnedFromRemovedFromBubble>(), callDepth + 1);
    // The result is not passed on: once the bubble is removed, the command returns true even if no
    // item could be placed.
    boardLogic.ExecuteCommand(create, true);
    return true;
}

std::string BreakBubbleCommand::ToString() const
{
    return engine::Format("{0}{1}: {2}", Indent(), CommandNames::BreakBubble(), CellText(bubble_));
}

} // namespace lumvale
