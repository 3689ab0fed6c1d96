/*
 * Keeps items that have left the board, in a list with a revision number that grows on every
 * change. PutIn and TakeOut first let the item stamp or settle its stored time, then change the
 * list and the revision, and only then raise their event, so listeners see the finished list. Load
 * replaces the whole list from saved records and raises neither event.
 */
#include "board/Inventory.h"

#include "board/IBoardPlayer.h"
#include "board/IBoardReports.h"

#include <algorithm>

namespace lumvale {

Inventory::Inventory(IBoardPlayer& playerModel, const Item::Factory& itemFactory, IBoardReports* reports)
    : playerModel_(playerModel)
    , itemFactory_(itemFactory)
    , reports_(reports)
{ }

std::int32_t Inventory::EmptySlotCount() const
{
    // With 5 slots and 6 stored items this gives -1, which HasEmptySlot reads as full.
    return playerModel_.TotalSlotCount() - static_cast<std::int32_t>(items_.size());
}

bool Inventory::CanAccept(const Item& item) const
{
    return HasEmptySlot() && !item.IsImmovable() && !item.IsBubble() && !item.IsGiftBag();
}

bool Inventory::PutIn(const ItemPtr& item)
{
    if (!item || std::find(items_.begin(), items_.end(), item) != items_.end())
        return false;
    item->PutInInventory();
    items_.push_back(item);
    ++revision_;
    ItemPutIn.Invoke(item);
    if (!HasEmptySlot())
        SetFullAttribute(true);
    return true;
}

bool Inventory::TakeOut(const ItemPtr& item)
{
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end())
        return false;
    item->TakeFromInventory();
    items_.erase(it);
    ++revision_;
    ItemTakenOut.Invoke(item);
    // Cleared after the event, so its listeners can still read the id.
    item->TutorialId.clear();
    SetFullAttribute(false);
    return true;
}

std::vector<std::shared_ptr<const ItemData>> Inventory::GetData() const
{
    std::vector<std::shared_ptr<const ItemData>> records;
    records.reserve(items_.size());
    // Each pointer shares ownership of the item but points at its record, so a record stays valid
    // after its item is taken out.
    for (const auto& item : items_)
        records.push_back(std::shared_ptr<const ItemData>(item, &item->Data()));
    return records;
}

void Inventory::Load(std::optional<std::vector<ItemData>> records)
{
    items_.clear();
    ++revision_;
    if (records) {
        items_.reserve(records->size());
        for (auto& record : *records)
            items_.push_back(itemFactory_.Create(std::move(record)));
    }
    SetFullAttribute(!HasEmptySlot());
}

void Inventory::ForEachItem(const std::function<void(const Item&)>& visit) const
{
    for (const auto& item : items_)
        visit(*item);
}

void Inventory::SetFullAttribute(bool full)
{
    if (reports_)
        reports_->SetAttribute(FullAttribute, full ? 1 : 0);
}

} // namespace lumvale
