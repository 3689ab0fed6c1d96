#pragma once

#include "board/Cell.h"
#include "board/ItemConfig.h"

#include <cstdint>
#include <functional>
#include <span>

namespace lumvale {

class BoardLogic;
struct BoardServices;

// The steps the production commands and the producers share.
namespace ProductionSteps {
// One entry by weight from exactly one draw; null when the list is empty or the walk finds none.
const ItemProduceProbability* PickByWeight(
    std::span<const ItemProduceProbability> entries, const std::function<double()>& nextRandom);
// Creates a new item of the id in the cell, caused by the producer at `producer`, not applied.
bool CreateProduced(BoardLogic& boardLogic, const std::string& id, Cell cell, Cell producer, std::int32_t callDepth);
// Replaces a used-up producer by its "transform_into" item (or nothing when that is empty).
void TransformProducer(
    BoardLogic& boardLogic, Cell producer, const ProducerConfig& config, std::int32_t callDepth, bool applyResult);
} // namespace ProductionSteps

} // namespace lumvale
