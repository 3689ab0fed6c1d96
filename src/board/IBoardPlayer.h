#pragma once

#include "board/Collectable.h"
#include "board/ItemData.h"

#include <cstdint>

namespace lumvale {

// What the inventory and the sale commands ask of the player model.
class IBoardPlayer {
public:
    virtual ~IBoardPlayer() = default;

    // Default slots plus bought slots.
    virtual std::int32_t TotalSlotCount() const = 0;
    // Energy, coins or gems the player holds at least `amount` of; false for any other kind.
    virtual bool CanSpendResource(ResourceType type, std::int32_t amount) const = 0;
    // Spends down to 0 at most and gives the new balance; callers check CanSpendResource first.
    virtual std::int32_t SpendResource(ResourceType type, std::int32_t amount) = 0;
    // Puts the record into the item stock, at the front when `onTheTop`.
    virtual std::int32_t AddStockedItem(ItemData record, bool onTheTop, bool immediate) = 0;
};

} // namespace lumvale
