/*
 * Builds an item catalogue response entirely in memory, so a benchmark can have one without a
 * configuration file. A local helper appends each config and hands it back, and the producers and
 * the lock are attached through that reference. Items name each other by plain id, in merge
 * targets, produce lists, the chest's transformation and the lines, so renaming an id means
 * changing each of those places too.
 */
#pragma once

#include "board/ItemCatalog.h"

#include <optional>
#include <string>
#include <utility>

namespace lumvale::bench {

// A small catalogue with every kind the board benchmarks place: a two-step merge line, an active
// and a passive producer, and a locked chest.
inline ItemCatalogResponse BoardBenchCatalogue()
{
    ItemCatalogResponse response;
    // The returned reference is good only until the next add, which may reallocate Items; the
    // tree, the well and the chest are each filled in before another item follows.
    auto add = [&](std::string id, int level, std::optional<std::string> mergeInto) -> ItemConfig& {
        ItemConfig config;
        config.Id = std::move(id);
        config.Level = level;
        config.MergeInto = std::move(mergeInto);
        config.SellPrice = CollectableConfig { ResourceType::Coins, level };
        response.Items.push_back(std::move(config));
        return response.Items.back();
    };
    add("flower_1", 1, "flower_2");
    add("flower_2", 2, std::nullopt);
    auto& tree = add("tree_1", 1, std::nullopt);
    tree.ActiveProducer.emplace();
    tree.ActiveProducer->Capacity = 5;
    tree.ActiveProducer->ChargeCooldown = 60;
    tree.ActiveProducer->ProduceList = { { "flower_1", 1, std::nullopt } };
    auto& well = add("well_1", 1, std::nullopt);
    well.PassiveProducer.emplace();
    well.PassiveProducer->Capacity = 3;
    well.PassiveProducer->ChargeCooldown = 120;
    well.PassiveProducer->ProduceList = { { "flower_1", 1, std::nullopt } };
    auto& chest = add("chest_1", 1, std::nullopt);
    chest.Lock.emplace();
    chest.Lock->TimeToCountdown = 300;
    chest.Lock->TransformsInto = "tree_1";
    response.Lines = { { "flowers", "flower_1", ItemLineCategory::None }, { "trees", "tree_1", ItemLineCategory::None },
        { "wells", "well_1", ItemLineCategory::None }, { "chests", "chest_1", ItemLineCategory::None } };
    return response;
}

} // namespace lumvale::bench
