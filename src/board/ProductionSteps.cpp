/*
 * Holds the shared steps of production: drawing an entry by weight, creating the produced item and
 * replacing a producer. Changes to the board are made by running create and destroy commands
 * through BoardLogic, each with a cause object that says why the item appeared or went. The
 * caller's callDepth is handed on unchanged.
 */
#include "board/ProductionSteps.h"

#include "board/BoardLogic.h"
#include "board/CreateItemCommand.h"
#include "board/DestroyCommand.h"
#include "board/ItemCatalog.h"
#include "board/LumvaleEnumerableExtensions.h"

namespace lumvale {

namespace {
// Gives a plain function the NextDouble shape the weighted pick draws from; an empty function
// counts as a draw of 0.0. It holds a reference, so it must not outlive the function passed in.
struct FunctionGenerator {
    const std::function<double()>& next;
    double NextDouble() { return next ? next() : 0.0; }
};

ItemData NewRecord(const BoardLogic& boardLogic, const std::string& id)
{
    const auto* catalog = boardLogic.Services().catalog;
    return ItemData(catalog ? catalog->FindItemConfig(id) : nullptr);
}
} // namespace

const ItemProduceProbability* ProductionSteps::PickByWeight(
    std::span<const ItemProduceProbability> entries, const std::function<double()>& nextRandom)
{
    // Returns before the generator is used, so an empty list costs no draw from the random
    // sequence.
    if (entries.empty())
        return nullptr;
    FunctionGenerator generator { nextRandom };
    return LumvaleEnumerableExtensions::RandomElementByWeight(
        entries, [](const ItemProduceProbability& entry) { return entry.Probability; }, generator, false);
}

bool ProductionSteps::CreateProduced(
    BoardLogic& boardLogic, const std::string& id, Cell cell, Cell producer, std::int32_t callDepth)
{
    auto cause = std::make_shared<Item::SpawnedFromProducer>();
    cause->ProducerCoordinates = producer;
    CreateItemCommand create(cell, NewRecord(boardLogic, id), std::move(cause), callDepth);
    return boardLogic.ExecuteCommand(create, false);
}

void ProductionSteps::TransformProducer(
    BoardLogic& boardLogic, Cell producer, const ProducerConfig& config, std::int32_t callDepth, bool applyResult)
{
    // The producer goes first because its replacement is created in the same cell. config is still
    // read after this destroy, so the reference must not depend on the destroyed item staying
    // alive.
    DestroyCommand destroy(producer, std::make_shared<Item::DestroyedByTransformingIntoAnotherItem>(), callDepth);
    boardLogic.ExecuteCommand(destroy, applyResult);
    if (!config.TransformsInto || config.TransformsInto->empty())
        return;
    CreateItemCommand create(producer, NewRecord(boardLogic, *config.TransformsInto),
        std::make_shared<Item::SpawnedFromItemTransforming>(), callDepth);
    boardLogic.ExecuteCommand(create, applyResult);
}

} // namespace lumvale
