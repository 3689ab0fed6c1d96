#pragma once

#include "board/ItemAbility.h"
#include "board/ItemAbilityServices.h"

#include <memory>

namespace lumvale {

// An item that cannot be moved, tapped or sold until the player unlocks it.
class ItemImmovableAbility final : public ItemAbilityOf<ItemImmovableAbilityData> {
public:
    ItemImmovableAbility(Item& item, std::shared_ptr<ItemImmovableAbilityData> data);

    void Initialize(const ItemAbilityServices& services);

    // Unlocked for currency: the item becomes movable.
    void Use() override;

private:
    const ItemAbilityServices* services_ = nullptr;
};

} // namespace lumvale
