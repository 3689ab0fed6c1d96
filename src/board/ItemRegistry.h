#pragma once

#include "board/IItemExperts.h"
#include "board/ItemLine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lumvale {

class ItemCatalog;

// The item lines of the catalogue, which producers bring each item about, and how far the player
// has discovered each item (the cloud key "item_discovery").
class ItemRegistry {
public:
    enum class DiscoveryLevel : std::int32_t { None = 0, Silhouette = 1, Unlocked = 2, Full = 3 };

    static constexpr const char* DiscoveryStorageKey = "item_discovery";

    // The analytics hook for the "New_Item" event: the item id and "silhouette" or "full".
    using NewItemLogger = std::function<void(const std::string& itemId, std::string_view discovery)>;

    struct LineProducer {
        std::string ProducerLineId;
        std::int32_t ProducerLevel = 0;
        std::int32_t ProductLevel = 0;
    };

    // Without `experts` no item belongs to an expert.
    ItemRegistry(const ItemCatalog& catalog, NewItemLogger logNewItem, const IItemExperts* experts = nullptr);
    ItemRegistry(const ItemRegistry&) = delete;
    ItemRegistry& operator=(const ItemRegistry&) = delete;

    // Reads the discovery levels, builds the lines and the producer map. Throws for a catalogue
    // whose lines cannot be built (one that passed the catalogue check always can).
    void Load();

    const std::vector<ItemLine>& ItemLines() const { return itemLines_; }
    // Throws std::out_of_range "Could not find item line for <id>".
    const ItemLine& GetItemLine(std::string_view itemId) const;
    const ItemLine* GetItemLineByLineId(std::string_view lineId) const;
    // The lines of the ids without repeats, in order of first appearance.
    std::vector<const ItemLine*> GetItemLines(const std::vector<std::string>& itemIds) const;

    std::int32_t GetDiscoveryLevel(std::string_view itemId) const;
    // Raises the levels that are below `level`, logs each new silhouette or unlock and saves
    // once when anything rose.
    void DiscoverItems(DiscoveryLevel level, const std::vector<std::string>& itemIds);

    // The producer items that bring the id about; null when the id is not a produced line's item.
    const std::vector<std::string>* GetProducerList(std::string_view itemId) const;
    std::vector<std::string> GetPurchasableProducers() const;

    // The experts' non-empty item line ids without repeats, in the experts file's order.
    std::vector<std::string> GetAllExpertLineIds() const;
    // The items of those lines, line after line; a line id the catalogue lacks is logged and skipped.
    std::vector<std::string> GetAllExpertItems() const;
    // The first expert whose item line is the item's line; none for an item on no expert's line.
    std::optional<std::string> GetExpertIdFromItemId(std::string_view itemId) const;

    void FillLineItems(std::vector<std::string>& itemLine, const ItemConfig& item) const;

private:
    void BuildProducerMap();
    void UpdateLineProducer(const ItemConfig& producer, const ProducerConfig& producerConfig,
        std::vector<std::pair<std::string, std::vector<LineProducer>>>& lineProducers) const;

    const ItemCatalog& catalog_;
    NewItemLogger logNewItem_;
    const IItemExperts* experts_;
    std::map<std::string, std::int32_t> discoveredItems_;
    std::vector<ItemLine> itemLines_;
    std::unordered_map<std::string, std::size_t> lineOfItem_;
    std::unordered_map<std::string, std::vector<std::string>> producedByDictionary_;
};

} // namespace lumvale
