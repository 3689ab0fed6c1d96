#pragma once

#include "board/ItemData.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lumvale {

// The saved board (cloud key "board"): one entry per cell, rows outer, cell (x, y) at y * width + x.
struct BoardData {
    // Null for an empty cell. Saving hands out the items' live records, not copies.
    std::vector<std::shared_ptr<const ItemData>> Items;
    std::vector<bool> LockStates;
};

void to_json(nlohmann::json& j, const BoardData& data);
void from_json(const nlohmann::json& j, BoardData& data);

// One cell of the starting grid, in the same order as the saved board.
struct GridCellConfig {
    std::int32_t Position = 0; // as the designers numbered it; placement goes by the index
    bool CellLocked = false;
    bool ItemLocked = false;
    std::string ItemId; // empty for an empty cell
};

// The board of a new player.
struct StartingGridResponse {
    std::int32_t Id = 0;
    std::vector<GridCellConfig> StartingGrid;
};

void to_json(nlohmann::json& j, const GridCellConfig& config);
void from_json(const nlohmann::json& j, GridCellConfig& config);
void to_json(nlohmann::json& j, const StartingGridResponse& response);
void from_json(const nlohmann::json& j, StartingGridResponse& response);

} // namespace lumvale
