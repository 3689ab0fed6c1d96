/*
 * Replaces two mergeable items by the next one and runs what follows from it. Execute works in
 * order: validate, destroy both inputs, create the result, then unlock neighbours, spawn bonus
 * items, report and raise Merged. Items are destroyed and created through nested commands one call
 * depth deeper. Inject must run first, because Execute needs the catalogue, while the reports and
 * the random source may be absent.
 */
#include "board/MergeCommand.h"

#include "board/BoardLogic.h"
#include "board/CommandNames.h"
#include "board/CreateItemCommand.h"
#include "board/DestroyCommand.h"
#include "board/IBoardReports.h"
#include "board/ItemCatalog.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"

namespace lumvale {

MergeCommand::MergeCommand(Cell source, Cell destination, std::int32_t callDepth)
    : BaseCommand(callDepth)
    , source_(source)
    , destination_(destination)
{ }

void MergeCommand::Inject(const BoardServices& services)
{
    catalog_ = services.catalog;
    reports_ = services.reports;
    nextRandom_ = services.nextRandom;
}

bool MergeCommand::Execute(BoardLogic& boardLogic)
{
    if (!boardLogic.CheckCell(source_, "MergeCommand") || !boardLogic.CheckCell(destination_, "MergeCommand"))
        return false;
    // Otherwise the one item would stand for both inputs.
    if (source_ == destination_)
        return false;
    // Held here: both leave the board before the result is made.
    const auto first = boardLogic.Item(source_);
    const auto second = boardLogic.Item(destination_);
    if (!first || !second)
        return false;
    const auto& catalog = Need(catalog_, "an item catalogue");
    const auto* mergingConfig = catalog.FindItemConfig(first->Id());
    if (!mergingConfig || !catalog.HasItemConfig(second->Id())) {
        engine::Log::Error("MergeCommand: no catalogue record for \"" + (mergingConfig ? second->Id() : first->Id())
            + "\"; nothing merged");
        return false;
    }
    if (!first->CanMerge(*second))
        return false;
    const auto* resultConfig = catalog.FindItemConfig(*mergingConfig->MergeInto);
    if (!resultConfig) {
        engine::Log::Error("MergeCommand: \"" + first->Id() + "\" merges into \"" + *mergingConfig->MergeInto
            + "\", which the catalogue does not hold; nothing merged");
        return false;
    }
    LogStart();

    DestroyCommand destroySource(source_, std::make_shared<Item::DestroyedByMerge>(), callDepth + 1);
    if (!boardLogic.ExecuteCommand(destroySource, false))
        return false;
    DestroyCommand destroyDestination(destination_, std::make_shared<Item::DestroyedByMerge>(), callDepth + 1);
    if (!boardLogic.ExecuteCommand(destroyDestination, false))
        return false;

    ItemData record(resultConfig);
    // Both inputs must be unsellable; a single sellable one is enough for the ability not to be
    // added here.
    if (first->Unsellable && second->Unsellable)
        record.AddAbilities({ std::string(ItemAbilityData::UnsellableType) });
    CreateItemCommand create(
        destination_, std::move(record), std::make_shared<Item::SpawnedFromMerge>(), callDepth + 1);
    if (!boardLogic.ExecuteCommand(create, false))
        return false;

    if (reports_)
        reports_->AddMergeCount();
    // Done before the bonus items, so that their search for a free cell sees the board with the
    // result placed and these slots unlocked.
    boardLogic.UnlockAdjacentSlots(destination_);
    SpawnBonusItems(boardLogic, *mergingConfig);
    // Logged once even if both were immovable, with the source item's id taking precedence.
    if (reports_ && (first->IsImmovable() || second->IsImmovable()))
        reports_->LogUnlockItem(first->IsImmovable() ? first->Id() : second->Id(), "merge");
    Merged.Invoke();
    return true;
}

void MergeCommand::SpawnBonusItems(BoardLogic& boardLogic, const ItemConfig& mergingConfig)
{
    if (!mergingConfig.MergeSpawnProbabilityList)
        return;
    const auto& catalog = *catalog_;
    for (const auto& entry : *mergingConfig.MergeSpawnProbabilityList) {
        // A full board ends the whole loop, so later entries do not draw at all.
        if (!boardLogic.HasEmptyValidSlot())
            return;
        // Each entry has its own draw, so one merge can spawn several items or none. Probability
        // is in percent: with 25, a draw of 0.25 gives 25 > 25, which is false, and the item
        // spawns, while 0.30 is skipped.
        const double draw = nextRandom_ ? nextRandom_() : MergeRandom::Current().NextDouble();
        if (draw * 100 > entry.Probability)
            continue;
        const auto* config = catalog.FindItemConfig(entry.Id);
        if (!config)
            continue;
        const auto cell = boardLogic.GetClosestFreeCell(source_);
        if (!cell)
            continue;
        ItemData record(config);
        // An item given an extra ability also gets BlockMergeAbility; without one it gets neither
        // from here.
        if (entry.AdditionalAbility && !entry.AdditionalAbility->empty())
            record.AddAbilities({ *entry.AdditionalAbility, std::string(ItemAbilityData::BlockMergeAbility) });
        // Read now, because the record is moved into the command on the next line.
        const bool bubble = record.GetAbility<ItemBubbleAbilityData>() != nullptr;
        CreateItemCommand create(*cell, std::move(record), std::make_shared<Item::SpawnedFromMerge>(), callDepth + 1);
        boardLogic.ExecuteCommand(create, true);
        if (bubble && reports_)
            reports_->AddBubblesCount();
    }
}

std::string MergeCommand::ToString() const
{
    return engine::Format(
        "{0}{1}: {2} and {3}", Indent(), CommandNames::Merge(), CellText(source_), CellText(destination_));
}

} // namespace lumvale
