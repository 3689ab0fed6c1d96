#pragma once

#include "board/ItemAbility.h"
#include "board/ItemAbilityServices.h"

#include <memory>

namespace lumvale {

// A gift bag: each tap releases its last item into the free cell closest to it; the empty bag goes.
class ItemGiftBagAbility final : public ItemAbilityOf<ItemGiftBagAbilityData> {
public:
    ItemGiftBagAbility(Item& item, std::shared_ptr<ItemGiftBagAbilityData> data);

    void Initialize(const ItemAbilityServices& services);

    bool ProcessClick(Cell cell) override;

private:
    const ItemAbilityServices* services_ = nullptr;
};

} // namespace lumvale
