/*
 * Ties an ordered list of item ids to its catalog record and answers questions about the player's
 * progress along it. The constructor finds the record by the first item; later lookups go by the
 * line's Id. Discovery is read from the registry on each call, so the answers follow the player's
 * progress.
 */
#include "board/ItemLine.h"

#include "board/ItemCatalog.h"
#include "board/ItemRegistry.h"

#include <stdexcept>

namespace lumvale {

ItemLine::ItemLine(std::vector<std::string> items, const ItemRegistry& itemRegistry, const ItemCatalog& catalog)
    : Items(std::move(items))
    , itemRegistry_(&itemRegistry)
    , catalog_(&catalog)
{
    const std::string first = Items.empty() ? std::string() : Items.front();
    const ItemLineConfig* record = nullptr;
    for (const auto& line : catalog.ItemLines()) {
        if (line.ItemId == first) {
            record = &line;
            break;
        }
    }
    if (!record)
        throw std::runtime_error("No item line record starts with item \"" + first + "\"");
    Id = record->Id;

    for (const auto& id : Items) {
        const auto& config = catalog.GetItemConfig(id);
        // The passive entry counts only for an item without an active one.
        const auto& producer = config.ActiveProducer ? config.ActiveProducer : config.PassiveProducer;
        if (producer && producer->SpawnLimit == 0) {
            HasPermanentProducer = true;
            break;
        }
    }
}

const ItemLineConfig& ItemLine::Config() const
{
    // Searched anew on each call; the reference returned points into the catalog's own list.
    for (const auto& line : catalog_->ItemLines())
        if (line.Id == Id)
            return line;
    throw std::out_of_range("Could not find item line record " + Id);
}

std::int32_t ItemLine::GetLastDiscoveredIndex() const
{
    // The index is signed so that the loop can end below 0. Undiscovered items may lie beneath the
    // index found.
    for (auto i = static_cast<std::int32_t>(Items.size()) - 1; i >= 0; --i) {
        if (itemRegistry_->GetDiscoveryLevel(Items[static_cast<std::size_t>(i)])
            >= static_cast<std::int32_t>(ItemRegistry::DiscoveryLevel::Unlocked))
            return i;
    }
    return -1;
}

std::vector<std::string> ItemLine::GetPurchasableItems() const
{
    std::vector<std::string> purchasable;
    const auto last = GetLastDiscoveredIndex();
    // With 2 as the last discovered index, items 0 to 2 are considered; with -1 the loop doesn't
    // run and the result is empty.
    for (std::int32_t i = 0; i <= last; ++i) {
        const auto& id = Items[static_cast<std::size_t>(i)];
        if (catalog_->GetItemConfig(id).ShopProduct)
            purchasable.push_back(id);
    }
    return purchasable;
}

} // namespace lumvale
