#pragma once

#include "board/Cell.h"
#include "board/ItemAbilityData.h"

#include <memory>

namespace lumvale {

class Item;

// The base of every item behaviour. Each ability works on its own record in the item's data;
// the base answers every call with nothing.
class ItemAbility {
public:
    ItemAbility(Item& item, std::shared_ptr<ItemAbilityData> data);
    virtual ~ItemAbility() = default;
    ItemAbility(const ItemAbility&) = delete;
    ItemAbility& operator=(const ItemAbility&) = delete;

    ItemAbilityData& Data() const { return *data_; }
    Item& Owner() const { return item_; }

    // True when the tap was taken; the item stops offering it.
    virtual bool ProcessClick(Cell cell);
    virtual void ProcessTick(Cell cell);
    // The time the item spent in the inventory, in milliseconds.
    virtual void TakeFromInventory(double delayMilliseconds);
    virtual void PutInInventory();
    virtual void Use();
    virtual void OnSell();
    virtual void OnSellUndo();
    // The time the item spent in the item stock, in milliseconds.
    virtual void TakeFromStack(double delayMilliseconds);

private:
    Item& item_;
    std::shared_ptr<ItemAbilityData> data_;
};

// An ability that reads its record as its own kind.
template <class Record> class ItemAbilityOf : public ItemAbility {
public:
    ItemAbilityOf(Item& item, std::shared_ptr<Record> data)
        : ItemAbility(item, data)
        , record_(data.get())
    { }

    Record& TypedData() const { return *record_; }

private:
    Record* record_;
};

} // namespace lumvale
