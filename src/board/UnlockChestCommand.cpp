/*
 * Opens a chest by destroying its item and creating the content in the same cell, both as commands
 * one level deeper. It acts only on an item whose lock is an ItemLockAbility. The countdown is not
 * checked here, so the caller has to run the command at the right time.
 */
#include "board/UnlockChestCommand.h"

#include "board/BoardLogic.h"
#include "board/CommandNames.h"
#include "board/CreateItemCommand.h"
#include "board/DestroyCommand.h"
#include "board/ItemCatalog.h"
#include "board/ItemLockAbility.h"
#include "platform/core/Format.h"

namespace lumvale {

UnlockChestCommand::UnlockChestCommand(Cell chest, std::int32_t callDepth)
    : BaseCommand(callDepth)
    , chest_(chest)
{ }

bool UnlockChestCommand::Execute(BoardLogic& boardLogic)
{
    LogStart();
    if (!boardLogic.CheckCell(chest_, "UnlockChestCommand"))
        return false;
    const auto item = boardLogic.Item(chest_);
    // The cast gives null for a null pointer too, so an empty cell, an item without a lock and a
    // lock of another type all end in the same refusal.
    const auto* lock = item ? dynamic_cast<const ItemLockAbility*>(item->Lock) : nullptr;
    if (!lock)
        return false;
    // Copied out before the destroy, so the create below no longer depends on the chest's lock or
    // its config.
    const std::string content = lock->Config().TransformsInto.value_or("");
    DestroyCommand destroy(chest_, std::make_shared<Item::DestroyedByIsChestAndGotOpened>(), callDepth + 1);
    // Stops when the chest could not be removed, so no content is created in a cell that still
    // holds it.
    if (!boardLogic.ExecuteCommand(destroy, false))
        return false;
    const auto* catalog = boardLogic.Services().catalog;
    CreateItemCommand create(chest_, ItemData(catalog ? catalog->FindItemConfig(content) : nullptr),
        std::make_shared<Item::SpawnedFromChest>(), callDepth + 1);
    boardLogic.ExecuteCommand(create, false);
    return true;
}

std::string UnlockChestCommand::ToString() const
{
    return engine::Format("{0}{1}: {2}", Indent(), CommandNames::UnlockChest(), CellText(chest_));
}

} // namespace lumvale
