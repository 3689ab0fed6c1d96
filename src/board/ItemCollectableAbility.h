#pragma once

#include "board/ItemAbility.h"
#include "board/ItemAbilityServices.h"

#include <memory>

namespace lumvale {

// A resource pick-up: a tap removes it and pays its amount with flying rewards.
class ItemCollectableAbility final : public ItemAbilityOf<ItemCollectableAbilityData> {
public:
    ItemCollectableAbility(Item& item, std::shared_ptr<ItemCollectableAbilityData> data);

    void Initialize(const ItemAbilityServices& services);

    // The item's "collectable" entry.
    const std::optional<CollectableConfig>& Config() const;

    bool ProcessClick(Cell cell) override;

private:
    const ItemAbilityServices* services_ = nullptr;
};

} // namespace lumvale
