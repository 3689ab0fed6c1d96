#pragma once

#include "board/ItemConfig.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lumvale {

class ItemCatalog;
class ItemRegistry;

// One item line: the ids from level 1 upwards along "merge_into".
class ItemLine {
public:
    // Throws std::runtime_error when no line record starts with the first id.
    ItemLine(std::vector<std::string> items, const ItemRegistry& itemRegistry, const ItemCatalog& catalog);

    std::string Id;
    std::vector<std::string> Items;
    // Some item of the line is a producer without spawn limit.
    bool HasPermanentProducer = false;

    const ItemLineConfig& Config() const;
    // The highest index whose item is Unlocked or Full; -1 when none is.
    std::int32_t GetLastDiscoveredIndex() const;
    // In line order, the discovered-so-far items that the shop may offer.
    std::vector<std::string> GetPurchasableItems() const;

private:
    const ItemRegistry* itemRegistry_;
    const ItemCatalog* catalog_;
};

} // namespace lumvale
