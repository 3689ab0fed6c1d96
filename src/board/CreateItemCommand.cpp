/*
 * Checks the cell and the record, marks the item as discovered if the cell is open, then builds
 * the item and puts it on the board. Every refusal comes before the first change, so a false
 * result leaves board and registry untouched.
 */
#include "board/CreateItemCommand.h"

#include "board/BoardLogic.h"
#include "board/CommandNames.h"
#include "board/ItemCatalog.h"
#include "board/ItemRegistry.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

namespace lumvale {

CreateItemCommand::CreateItemCommand(
    Cell cell, ItemData record, std::shared_ptr<const Item::Event> cause, std::int32_t callDepth)
    : BaseCommand(callDepth)
    , cell_(cell)
    , record_(std::move(record))
    , cause_(std::move(cause))
{ }

void CreateItemCommand::Inject(const BoardServices& services)
{
    // Only stored here; Execute asks for each service through Need at the point of use.
    itemFactory_ = services.itemFactory;
    itemRegistry_ = services.itemRegistry;
    catalog_ = services.catalog;
}

bool CreateItemCommand::Execute(BoardLogic& boardLogic)
{
    LogStart();
    if (!boardLogic.CheckCell(cell_, "CreateItemCommand"))
        return false;
    if (boardLogic.Item(cell_))
        return false;
    if (!Need(catalog_, "an item catalogue").HasItemConfig(record_.Id)) {
        engine::Log::Error(
            "CreateItemCommand: no catalogue record for item \"" + record_.Id + "\" at " + CellText(cell_));
        return false;
    }
    if (!boardLogic.IsLocked(cell_)) {
        // Either ability alone is enough to reduce the discovery to a silhouette.
        const bool silhouette
            = record_.GetAbility<ItemImmovableAbilityData>() || record_.GetAbility<ItemBlockMergeAbilityData>();
        Need(itemRegistry_, "an item registry")
            .DiscoverItems(
                silhouette ? ItemRegistry::DiscoveryLevel::Silhouette : ItemRegistry::DiscoveryLevel::Unlocked,
                { record_.Id });
    }
    // The record is moved into the item, so its id and abilities must be read before this line,
    // and one command can place only one item.
    auto item = Need(itemFactory_, "an item factory").Create(std::move(record_));
    boardLogic.Set(cell_, item, cause_.get());
    // Called after Set, so the item is already on its cell when the hook runs.
    item->OnCreate();
    return true;
}

std::string CreateItemCommand::ToString() const
{
    return engine::Format("{0}{1}: <color=grey>[{2}]</color> at {3}", Indent(), CommandNames::CreateItem(),
        nlohmann::json(record_).dump(), CellText(cell_));
}

} // namespace lumvale
