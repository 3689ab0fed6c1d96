#pragma once

#include "board/BoardRecords.h"
#include "shell/GameState.h"

#include <vector>

namespace lumvale {

class BoardLogic;
class Inventory;

// The board side of GameState: the values of "board" and "inventory", the rebuild of both from
// them, and the board of a new player from the starting grid. A damaged value loads what it can
// and names what it skipped in one error.
class BoardStateRecords final : public GameState::IRecords {
public:
    BoardStateRecords(BoardLogic& boardLogic, Inventory& inventory);

    void WriteBoardRecord(nlohmann::json& value) const override;
    void WriteInventoryRecord(nlohmann::json& value) const override;
    std::uint64_t InventoryRevision() const override;
    nlohmann::json BoardRecord() const;
    nlohmann::json InventoryRecord() const;
    bool Restore(const std::optional<nlohmann::json>& board, const std::optional<nlohmann::json>& inventory) override;

    // Fills the empty board from the starting-grid records (cell (x, y) at y * width + x).
    void FillGridFromConfig(const std::vector<GridCellConfig>& startingGrid);

private:
    void RestoreInventory(const std::optional<nlohmann::json>& inventory);
    bool RestoreBoard(const nlohmann::json& board);
    // The paid steps a kill cut short between the board's write and the player's.
    void SettlePendingSpends();

    BoardLogic& boardLogic_;
    Inventory& inventory_;
};

} // namespace lumvale
