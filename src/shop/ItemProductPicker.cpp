/*
 * Fills the list of item products in three passes over shared state. The need-later pass runs
 * first and records its picks in chosen_ and their lines in needLaterLines_; the need-now pass
 * reads both to avoid repeating them; producers come last. A pass that runs short logs an error
 * and leaves the list shorter.
 */
#include "shop/ItemProductPicker.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace lumvale {

namespace {

bool Contains(const std::vector<std::string>& ids, const std::string& id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::vector<std::string> Without(std::vector<std::string> items, const std::vector<std::string>& excluded)
{
    std::erase_if(items, [&](const std::string& id) { return Contains(excluded, id); });
    return items;
}

} // namespace

ItemProductPicker::ItemProductPicker(const ItemRegistry& registry, ShopConfig counts, RandomIndex randomIndex)
    : registry_(registry)
    , counts_(counts)
    , randomIndex_(std::move(randomIndex))
{ }

// Clears the results of the last call first, so one picker can be used repeatedly.
std::vector<std::string> ItemProductPicker::Pick(
    const std::vector<std::string>& needNow, const std::vector<std::string>& needLater)
{
    chosen_.clear();
    needLaterLines_.clear();
    PickNeedLater(needNow, needLater);
    PickNeedNow(needNow);
    PickProducers();
    return chosen_;
}

std::vector<const ItemLine*> ItemProductPicker::LinesWithoutPermanentProducer(
    const std::vector<std::string>& itemIds) const
{
    auto lines = registry_.GetItemLines(itemIds);
    std::erase_if(lines, [](const ItemLine* line) { return line->HasPermanentProducer; });
    return lines;
}

// Removes the item it returns, so a list can't give the same entry twice. The list must not be
// empty; callers check that first.
std::string ItemProductPicker::TakeRandom(std::vector<std::string>& items)
{
    const auto index = randomIndex_(static_cast<int>(items.size()));
    auto id = items[static_cast<std::size_t>(index)];
    items.erase(items.begin() + index);
    return id;
}

void ItemProductPicker::PickNeedLater(
    const std::vector<std::string>& needNow, const std::vector<std::string>& needLater)
{
    std::vector<Pool> pools;
    for (const auto* line : LinesWithoutPermanentProducer(needLater)) {
        // Limits the number of lines, not items. A line with nothing left to sell is skipped below
        // and takes no place.
        if (static_cast<std::int32_t>(pools.size()) >= counts_.ItemProductsNeedLaterCount)
            break;
        auto items = Without(line->GetPurchasableItems(), needNow);
        if (items.empty())
            continue;
        needLaterLines_.push_back(line->Id);
        pools.push_back({ line->Id, std::move(items) });
    }
    std::size_t k = 0;
    for (std::int32_t pick = 0; pick < counts_.ItemProductsNeedLaterCount; ++pick) {
        if (pools.empty()) {
            engine::Log::Error("Shop refresh: Not enough 'need later' products");
            return;
        }
        // Takes from the lines in turn. For three picks from A with two items and B with one, the
        // order is A, B, A: B is erased when empty, k stays 1, and 1 % 1 leads back to A.
        k %= pools.size();
        auto& pool = pools[k];
        chosen_.push_back(TakeRandom(pool.items));
        // After an erase the next pool slides into place k, so k moves on only when the pool
        // stays.
        if (pool.items.empty())
            pools.erase(pools.begin() + static_cast<std::ptrdiff_t>(k));
        else
            ++k;
    }
}

void ItemProductPicker::PickNeedNow(const std::vector<std::string>& needNow)
{
    std::vector<Pool> pairs;
    for (const auto* line : LinesWithoutPermanentProducer(needNow)) {
        // Drops what the need-later pass has already chosen, which is why that pass must come
        // first.
        auto items = Without(Without(line->GetPurchasableItems(), needNow), chosen_);
        if (!items.empty())
            pairs.push_back({ line->Id, std::move(items) });
    }
    // A negative count is raised to 0 before the cast, which would otherwise make it a huge
    // unsigned number.
    const auto wanted = static_cast<std::size_t>(std::max(counts_.ItemProductsNeedNowCount, 0));
    // Lines the need-later picks used give way while more lines are left than products wanted.
    for (const auto& lineId : needLaterLines_) {
        // With lines A, B and C, two wanted, and A and B used before, only A is dropped: two lines
        // are then left and B stays.
        if (pairs.size() <= wanted)
            break;
        std::erase_if(pairs, [&](const Pool& pair) { return pair.lineId == lineId; });
    }
    if (pairs.empty()) {
        if (wanted > 0)
            engine::Log::Error("Shop refresh: Not enough 'need now' products");
        return;
    }
    // With more lines than products wanted, each product comes from a different random line.
    if (wanted < pairs.size()) {
        for (std::size_t pick = 0; pick < wanted; ++pick) {
            const auto index = static_cast<std::size_t>(randomIndex_(static_cast<int>(pairs.size())));
            auto pair = std::move(pairs[index]);
            pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(index));
            chosen_.push_back(TakeRandom(pair.items));
        }
        return;
    }
    // Otherwise the lines take turns: five products from two lines visit 0, 1, 0, 1, 0.
    for (std::size_t i = 0; i < wanted; ++i) {
        auto& pool = pairs[i % pairs.size()].items;
        if (pool.empty()) {
            engine::Log::Error("Shop refresh: Not enough 'need now' products");
            return;
        }
        chosen_.push_back(TakeRandom(pool));
    }
}

void ItemProductPicker::PickProducers()
{
    auto producers = registry_.GetPurchasableProducers();
    for (std::int32_t pick = 0; pick < counts_.ItemProductsProducerCount; ++pick) {
        if (producers.empty()) {
            engine::Log::Error("Shop refresh: Not enough 'producer' products");
            return;
        }
        chosen_.push_back(TakeRandom(producers));
    }
}

} // namespace lumvale
