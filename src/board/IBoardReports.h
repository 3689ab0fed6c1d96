#pragma once

#include "board/Collectable.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace lumvale {

// What the board reports to the session summary, analytics and the live-ops attributes. The
// composition root wires the shell's implementations in.
class IBoardReports {
public:
    virtual ~IBoardReports() = default;

    // The session's merge and bubble counts.
    virtual void AddMergeCount() = 0;
    virtual void AddBubblesCount() = 0;
    // "Unlock_Grid": cells opened around a merge.
    virtual void LogUnlockGrid(std::int32_t count) = 0;
    // An immovable item unlocked, with the way it was unlocked ("merge").
    virtual void LogUnlockItem(const std::string& itemId, std::string_view method) = 0;
    // A sale's payment as a currency transaction on "Game_Screen", type "in_game", subtype "sell".
    virtual void LogSale(const std::string& itemId, const Collectable& price, std::int32_t balance) = 0;
    // A live-ops player attribute ("grid_cells_full", "inventory_full").
    virtual void SetAttribute(std::string_view name, std::int64_t value) = 0;
};

} // namespace lumvale
