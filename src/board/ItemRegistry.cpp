/*
 * Groups the catalogue's items into merge lines, works out which producers can bring each item
 * about, and tracks how far each item has been discovered. Load has to run first: it fills the
 * discovery levels, then the lines with their item index, then the producer map, which is built by
 * looking up those lines. The queries read these tables, and DiscoverItems raises discovery levels
 * and writes them back to cloud storage. Expert queries join on line ids, asking the expert source
 * again on each call.
 */
#include "board/ItemRegistry.h"

#include "board/ItemCatalog.h"
#include "platform/core/Log.h"
#include "shell/MergeSave.h"

#include <algorithm>
#include <stdexcept>

namespace lumvale {

ItemRegistry::ItemRegistry(const ItemCatalog& catalog, NewItemLogger logNewItem, const IItemExperts* experts)
    : catalog_(catalog)
    , logNewItem_(std::move(logNewItem))
    , experts_(experts)
{ }

void ItemRegistry::Load()
{
    discoveredItems_ = MergeSave::CloudLoad<std::map<std::string, std::int32_t>>(DiscoveryStorageKey, {});

    // Clearing makes Load repeatable, but it invalidates the ItemLine pointers and references
    // handed out earlier.
    itemLines_.clear();
    lineOfItem_.clear();
    for (const auto& item : catalog_.Items()) {
        // Only level 1 items start a line. The higher levels are reached by following MergeInto
        // from there, so an item on no such chain belongs to no line.
        if (item.Level != 1)
            continue;
        std::vector<std::string> ids;
        FillLineItems(ids, item);
        itemLines_.emplace_back(std::move(ids), *this, catalog_);
    }
    // emplace keeps the first entry, so an item that two lines share is indexed under the earlier
    // one.
    for (std::size_t i = 0; i < itemLines_.size(); ++i)
        for (const auto& id : itemLines_[i].Items)
            lineOfItem_.emplace(id, i);

    BuildProducerMap();
}

void ItemRegistry::FillLineItems(std::vector<std::string>& itemLine, const ItemConfig& item) const
{
    const ItemConfig* current = &item;
    itemLine.push_back(current->Id);
    while (current->MergeInto) {
        const auto& next = catalog_.GetItemConfig(*current->MergeInto);
        // A line must climb in level, which ends the walk even when merges form a loop: with
        // levels 1, 2, 3 and the third merging back into the first, 3 >= 1 stops it after three
        // items.
        if (current->Level >= next.Level)
            break;
        current = &next;
        itemLine.push_back(current->Id);
    }
}

const ItemLine& ItemRegistry::GetItemLine(std::string_view itemId) const
{
    auto it = lineOfItem_.find(std::string(itemId));
    if (it == lineOfItem_.end())
        throw std::out_of_range("Could not find item line for " + std::string(itemId));
    return itemLines_[it->second];
}

const ItemLine* ItemRegistry::GetItemLineByLineId(std::string_view lineId) const
{
    for (const auto& line : itemLines_)
        if (line.Id == lineId)
            return &line;
    return nullptr;
}

std::vector<const ItemLine*> ItemRegistry::GetItemLines(const std::vector<std::string>& itemIds) const
{
    std::vector<const ItemLine*> lines;
    for (const auto& id : itemIds) {
        const auto* line = &GetItemLine(id);
        // Comparing addresses is enough, as each line exists once in itemLines_. An unknown id
        // throws out of GetItemLine instead of being skipped.
        if (std::find(lines.begin(), lines.end(), line) == lines.end())
            lines.push_back(line);
    }
    return lines;
}

std::int32_t ItemRegistry::GetDiscoveryLevel(std::string_view itemId) const
{
    auto it = discoveredItems_.find(std::string(itemId));
    return it == discoveredItems_.end() ? 0 : it->second;
}

void ItemRegistry::DiscoverItems(DiscoveryLevel level, const std::vector<std::string>& itemIds)
{
    const auto value = static_cast<std::int32_t>(level);
    bool changed = false;
    for (const auto& id : itemIds) {
        // Levels only rise here, and None changes nothing since an absent id already counts as 0.
        // An id listed twice is stored on its first pass, so the second finds it at the level and
        // does not log it again.
        if (GetDiscoveryLevel(id) >= value)
            continue;
        discoveredItems_[id] = value;
        changed = true;
        if (!logNewItem_)
            continue;
        // Unlocked is what gets reported as "full"; reaching Full is stored but not logged.
        if (level == DiscoveryLevel::Silhouette)
            logNewItem_(id, "silhouette");
        else if (level == DiscoveryLevel::Unlocked)
            logNewItem_(id, "full");
    }
    if (changed)
        MergeSave::CloudSave(DiscoveryStorageKey, discoveredItems_);
}

// An item of a produced line that no producer reaches has an empty list, not null. The pointer
// holds until the next Load rebuilds the map.
const std::vector<std::string>* ItemRegistry::GetProducerList(std::string_view itemId) const
{
    auto it = producedByDictionary_.find(std::string(itemId));
    return it == producedByDictionary_.end() ? nullptr : &it->second;
}

std::vector<std::string> ItemRegistry::GetPurchasableProducers() const
{
    std::vector<std::string> producers;
    for (const auto& line : itemLines_) {
        if (!line.HasPermanentProducer)
            continue;
        for (const auto& id : line.GetPurchasableItems()) {
            const auto& config = catalog_.GetItemConfig(id);
            if (config.ActiveProducer || config.PassiveProducer)
                producers.push_back(id);
        }
    }
    return producers;
}

std::vector<std::string> ItemRegistry::GetAllExpertLineIds() const
{
    std::vector<std::string> lineIds;
    if (!experts_)
        return lineIds;
    for (auto& expert : experts_->ExpertLines())
        if (!expert.ItemLineId.empty() && std::find(lineIds.begin(), lineIds.end(), expert.ItemLineId) == lineIds.end())
            lineIds.push_back(std::move(expert.ItemLineId));
    return lineIds;
}

std::vector<std::string> ItemRegistry::GetAllExpertItems() const
{
    std::vector<std::string> items;
    for (const auto& lineId : GetAllExpertLineIds()) {
        const auto* line = GetItemLineByLineId(lineId);
        if (!line) {
            engine::Log::Error("Expert item line \"" + lineId + "\" is not a line of the item catalogue");
            continue;
        }
        items.insert(items.end(), line->Items.begin(), line->Items.end());
    }
    return items;
}

std::optional<std::string> ItemRegistry::GetExpertIdFromItemId(std::string_view itemId) const
{
    auto line = lineOfItem_.find(std::string(itemId));
    if (!experts_ || line == lineOfItem_.end())
        return std::nullopt;
    const auto& lineId = itemLines_[line->second].Id;
    for (auto& expert : experts_->ExpertLines())
        if (!expert.ItemLineId.empty() && expert.ItemLineId == lineId)
            return std::move(expert.ExpertId);
    return std::nullopt;
}

void ItemRegistry::BuildProducerMap()
{
    // Producers are gathered in catalogue order, and the vectors carry that order into each item's
    // list.
    std::vector<std::pair<std::string, std::vector<LineProducer>>> lineProducers;
    for (const auto& item : catalog_.Items()) {
        if (item.ActiveProducer)
            UpdateLineProducer(item, *item.ActiveProducer, lineProducers);
        if (item.PassiveProducer)
            UpdateLineProducer(item, *item.PassiveProducer, lineProducers);
    }

    producedByDictionary_.clear();
    for (const auto& [productLineId, producers] : lineProducers) {
        const auto* productLine = GetItemLineByLineId(productLineId);
        for (std::size_t i = 0; i < productLine->Items.size(); ++i) {
            std::vector<std::string> list;
            for (const auto& producer : producers) {
                // Position i stands for level i + 1, so a producer whose lowest product is level 2
                // is left out at i = 0 and listed from i = 1 upward, as the higher items can be
                // merged from what it gives.
                if (producer.ProductLevel > static_cast<std::int32_t>(i) + 1)
                    continue;
                const auto* producerLine = GetItemLineByLineId(producer.ProducerLineId);
                // A level of 0 would wrap to a huge index here; the check below rejects it before
                // the index is used.
                const auto index = static_cast<std::size_t>(producer.ProducerLevel - 1);
                if (producerLine && producer.ProducerLevel >= 1 && index < producerLine->Items.size())
                    list.push_back(producerLine->Items[index]);
            }
            producedByDictionary_[productLine->Items[i]] = std::move(list);
        }
    }
}

void ItemRegistry::UpdateLineProducer(const ItemConfig& producer, const ProducerConfig& producerConfig,
    std::vector<std::pair<std::string, std::vector<LineProducer>>>& lineProducers) const
{
    const auto& producerLineId = GetItemLine(producer.Id).Id;
    for (const auto& entry : producerConfig.ProduceList) {
        const auto& productLineId = GetItemLine(entry.Id).Id;
        const auto productLevel = catalog_.GetItemConfig(entry.Id).Level;
        auto slot = std::find_if(
            lineProducers.begin(), lineProducers.end(), [&](const auto& pair) { return pair.first == productLineId; });
        if (slot == lineProducers.end()) {
            lineProducers.emplace_back(productLineId, std::vector<LineProducer> {});
            // Growing the vector invalidates slot, so it is taken again from the end.
            slot = std::prev(lineProducers.end());
        }
        auto& list = slot->second;
        auto found = std::find_if(
            list.begin(), list.end(), [&](const LineProducer& p) { return p.ProducerLineId == producerLineId; });
        // One entry stands for each pair of product line and producer line. A lower product level
        // replaces both levels together: an entry of producer 2, product 3 becomes 4 and 1 when a
        // level 4 producer gives the level 1 item.
        if (found == list.end())
            list.push_back({ producerLineId, producer.Level, productLevel });
        else if (productLevel < found->ProductLevel) {
            found->ProducerLevel = producer.Level;
            found->ProductLevel = productLevel;
        } else if (producer.Level < found->ProducerLevel)
            found->ProducerLevel = producer.Level;
    }
}

} // namespace lumvale
