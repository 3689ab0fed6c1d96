#pragma once

#include "board/IItemBoard.h"
#include "board/Item.h"
#include "board/ItemData.h"
#include "platform/core/Event.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace lumvale {

class IBoardPlayer;
class IBoardReports;

// Items kept off the board in the player's slots, in the order they were put in. They keep their
// identity and records while stored; the cloud key "inventory" is written with the board.
class Inventory final : public IItemInventory {
public:
    using ItemPtr = std::shared_ptr<Item>;

    static constexpr const char* FullAttribute = "inventory_full";

    Inventory(IBoardPlayer& playerModel, const Item::Factory& itemFactory, IBoardReports* reports = nullptr);
    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;

    engine::Event<const ItemPtr&> ItemPutIn;
    engine::Event<const ItemPtr&> ItemTakenOut;

    const std::vector<ItemPtr>& Items() const { return items_; }
    // Negative when a data change left fewer slots than stored items.
    std::int32_t EmptySlotCount() const;
    bool HasEmptySlot() const { return EmptySlotCount() > 0; }
    // A free slot and an item that is neither immovable, bubbled nor a gift bag.
    bool CanAccept(const Item& item) const;

    // False when the item is already stored. Capacity is the caller's check (CanAccept), as is
    // taking the item off the board.
    bool PutIn(const ItemPtr& item);
    // False, changing nothing, for an item that is not stored.
    bool TakeOut(const ItemPtr& item);

    // The stored items' live records, in order.
    std::vector<std::shared_ptr<const ItemData>> GetData() const;
    // Rebuilds the stored items from saved records (none: empty); they neither tick nor run their
    // creation hooks while stored.
    void Load(std::optional<std::vector<ItemData>> records);

    void ForEachItem(const std::function<void(const Item&)>& visit) const override;

    // Raised by every change of the stored items: a save skips an inventory it already wrote.
    std::uint64_t Revision() const { return revision_; }

private:
    void SetFullAttribute(bool full);

    IBoardPlayer& playerModel_;
    const Item::Factory& itemFactory_;
    IBoardReports* reports_;
    std::vector<ItemPtr> items_;
    std::uint64_t revision_ = 0;
};

} // namespace lumvale
