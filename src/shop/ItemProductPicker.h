#pragma once

#include "board/ItemRegistry.h"
#include "shop/ShopRecords.h"

#include <functional>
#include <string>
#include <vector>

namespace lumvale {

// Chooses the item products: items of the lines the orders need (never an item a current order
// asks for), then purchasable producers.
class ItemProductPicker {
public:
    // A uniform index from 0 to count - 1.
    using RandomIndex = std::function<int(int count)>;

    ItemProductPicker(const ItemRegistry& registry, ShopConfig counts, RandomIndex randomIndex);

    // needNow: the items the current orders require, largest total first; needLater: the same for
    // every uncompleted order of the postcard. The chosen ids, in choice order.
    std::vector<std::string> Pick(const std::vector<std::string>& needNow, const std::vector<std::string>& needLater);

private:
    struct Pool {
        std::string lineId;
        std::vector<std::string> items;
    };

    std::vector<const ItemLine*> LinesWithoutPermanentProducer(const std::vector<std::string>& itemIds) const;
    std::string TakeRandom(std::vector<std::string>& items);
    void PickNeedLater(const std::vector<std::string>& needNow, const std::vector<std::string>& needLater);
    void PickNeedNow(const std::vector<std::string>& needNow);
    void PickProducers();

    const ItemRegistry& registry_;
    ShopConfig counts_;
    RandomIndex randomIndex_;
    std::vector<std::string> chosen_;
    std::vector<std::string> needLaterLines_;
};

} // namespace lumvale
