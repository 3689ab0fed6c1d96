/*
 * Turns the board and the inventory into JSON and back, and lays out the starting grid when there
 * is no saved board. Loading goes entry by entry: a record that can't be read or has no catalogue
 * entry is noted in a Skipped collector and left out, while the rest still loads. Items reach the
 * board through CreateItemCommand, and lock flags are written before the items that depend on
 * them. Both ways of filling the board run their commands with false and finish with a single
 * ApplyResult.
 */
#include "board/BoardStateRecords.h"

#include "board/BoardLogic.h"
#include "board/CreateItemCommand.h"
#include "board/Inventory.h"
#include "board/ItemCatalog.h"
#include "board/SlotStateCommand.h"
#include "platform/core/Log.h"

#include <string>

namespace lumvale {

namespace {

std::string CellName(std::int32_t x, std::int32_t y)
{
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Each fault found while loading, reported as one error at the end.
class Skipped {
public:
    // The text is the subject that opens the report. With "Saved board" and two faults A and B the
    // log reads "Saved board: skipped A; B. The rest was loaded."
    explicit Skipped(std::string what)
        : what_(std::move(what))
    { }
    void Add(std::string fault) { faults_.push_back(std::move(fault)); }
    void Report() const
    {
        // A load without faults logs nothing, so callers can report unconditionally.
        if (faults_.empty())
            return;
        std::string text = what_ + ": skipped ";
        for (std::size_t i = 0; i < faults_.size(); ++i)
            text += (i ? "; " : "") + faults_[i];
        engine::Log::Error(text + ". The rest was loaded.");
    }

private:
    std::string what_;
    std::vector<std::string> faults_;
};

// The item record of one saved entry, or none with the fault noted.
std::optional<ItemData> ReadItem(
    const nlohmann::json& entry, const ItemCatalog& catalog, const std::string& where, Skipped& skipped)
{
    // Both the JSON library's errors and the invalid_argument for a non-object derive from
    // std::exception, so one handler turns either into a noted fault and the caller goes on with
    // its next entry.
    ItemData record;
    try {
        if (!entry.is_object())
            throw std::invalid_argument("not an object");
        entry.get_to(record);
    } catch (const std::exception& error) {
        skipped.Add(where + ": unreadable item record (" + error.what() + ")");
        return std::nullopt;
    }
    // CreateItemCommand would refuse an unknown id too, but inventory records never pass through
    // that command, so the check belongs here for both.
    if (!catalog.HasItemConfig(record.Id)) {
        skipped.Add(where + ": item \"" + record.Id + "\" is not in the catalogue");
        return std::nullopt;
    }
    return record;
}

// A board without a catalogue is a setup error rather than damaged data, so it throws instead of
// being noted as a skipped entry.
const ItemCatalog& CatalogOf(const BoardLogic& boardLogic)
{
    const auto* catalog = boardLogic.Services().catalog;
    if (!catalog)
        throw std::logic_error("board state used without an item catalogue");
    return *catalog;
}

} // namespace

BoardStateRecords::BoardStateRecords(BoardLogic& boardLogic, Inventory& inventory)
    : boardLogic_(boardLogic)
    , inventory_(inventory)
{ }

void BoardStateRecords::WriteBoardRecord(nlohmann::json& value) const
{
    to_json(value, boardLogic_.GetBoard().GetData());
}

void BoardStateRecords::WriteInventoryRecord(nlohmann::json& value) const
{
    // Starting from an explicit array makes an empty inventory write [] instead of null, which
    // RestoreInventory would reject as not being a list.
    value = nlohmann::json::array();
    for (const auto& record : inventory_.GetData())
        value.push_back(*record);
}

std::uint64_t BoardStateRecords::InventoryRevision() const
{
    return inventory_.Revision();
}

nlohmann::json BoardStateRecords::BoardRecord() const
{
    nlohmann::json value;
    WriteBoardRecord(value);
    return value;
}

nlohmann::json BoardStateRecords::InventoryRecord() const
{
    nlohmann::json value;
    WriteInventoryRecord(value);
    return value;
}

bool BoardStateRecords::Restore(
    const std::optional<nlohmann::json>& board, const std::optional<nlohmann::json>& inventory)
{
    // The inventory is restored even when there is no board value. The result speaks for the board
    // alone: false means that no cell was touched and the board still has to be filled.
    RestoreInventory(inventory);
    if (!board)
        return false;
    return RestoreBoard(*board);
}

void BoardStateRecords::RestoreInventory(const std::optional<nlohmann::json>& inventory)
{
    if (!inventory) {
        inventory_.Load(std::nullopt);
        return;
    }
    // A value that is present but is not an array, JSON null included, is logged as damage; an
    // absent one is silently treated as no inventory.
    if (!inventory->is_array()) {
        engine::Log::Error("Saved inventory is not a list of item records; the inventory starts empty");
        inventory_.Load(std::nullopt);
        return;
    }
    const auto& catalog = CatalogOf(boardLogic_);
    Skipped skipped("Saved inventory");
    std::vector<ItemData> records;
    records.reserve(inventory->size());
    // Skipped entries leave no gap: if entry 1 of 3 is unreadable, entries 0 and 2 become records
    // 0 and 1. The fault text keeps the saved index.
    for (std::size_t i = 0; i < inventory->size(); ++i) {
        if (auto record = ReadItem((*inventory)[i], catalog, "entry " + std::to_string(i), skipped))
            records.push_back(std::move(*record));
    }
    skipped.Report();
    inventory_.Load(std::move(records));
}

// Expects a board without items, since CreateItemCommand refuses an occupied cell and the old item
// would stay. Any JSON object counts as restored, even one with neither list, which gives open,
// empty cells and returns true.
bool BoardStateRecords::RestoreBoard(const nlohmann::json& board)
{
    if (!board.is_object()) {
        engine::Log::Error("Saved board is not a board record; the board starts from the starting grid");
        return false;
    }
    const auto& catalog = CatalogOf(boardLogic_);
    const auto size = boardLogic_.BoardSize();
    const auto cells = static_cast<std::size_t>(size.x) * size.y;
    Skipped skipped("Saved board");

    static const nlohmann::json none = nlohmann::json::array();
    // Returns a reference, either into the saved value or to the static empty array, which
    // outlives the call. The empty array fails every index check below, so a missing list reads as
    // no locks or no items. A list of the wrong length is noted but still used: missing entries
    // count as unlocked or empty, and surplus ones are ignored.
    auto member = [&](const char* name) -> const nlohmann::json& {
        auto it = board.find(name);
        if (it == board.end() || it->is_null()) {
            skipped.Add("\"" + std::string(name) + "\" is missing");
            return none;
        }
        if (!it->is_array()) {
            skipped.Add("\"" + std::string(name) + "\" is not a list");
            return none;
        }
        if (it->size() != cells)
            skipped.Add("\"" + std::string(name) + "\" has " + std::to_string(it->size()) + " entries instead of "
                + std::to_string(cells));
        return *it;
    };
    const auto& items = member("items");
    const auto& locks = member("lock_states");

    for (std::int32_t y = 0; y < size.y; ++y) {
        for (std::int32_t x = 0; x < size.x; ++x) {
            // Row by row: on a board 7 wide, cell (2, 1) is entry 2 + 1 * 7 = 9.
            const auto i = static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * size.x;
            bool locked = false;
            if (i < locks.size()) {
                if (locks[i].is_boolean())
                    locked = locks[i].get<bool>();
                else
                    skipped.Add("the lock flag of " + CellName(x, y));
            }
            // Must come before the item is created, because CreateItemCommand reads this flag to
            // decide whether the item counts as discovered.
            boardLogic_.GetBoard().SetLockState(x, y, locked);
            if (i < items.size() && !items[i].is_null()) {
                if (auto record = ReadItem(items[i], catalog, "cell " + CellName(x, y), skipped)) {
                    CreateItemCommand create(
                        x, y, std::move(*record), std::make_shared<Item::SpawnedFromScreenLoaded>(), 0);
                    boardLogic_.ExecuteCommand(create, false);
                }
            }
            // Runs for every cell, including those that are empty or whose item was skipped.
            SlotStateCommand slot(x, y, locked, 0);
            boardLogic_.ExecuteCommand(slot, false);
        }
    }
    skipped.Report();
    // Done before ApplyResult, so that one call follows both the loaded cells and the settled
    // spends.
    SettlePendingSpends();
    boardLogic_.ApplyResult();
    return true;
}

void BoardStateRecords::SettlePendingSpends()
{
    // After every cell is set: an unlock opens the cells around its item.
    for (std::int32_t y = 0; y < boardLogic_.BoardSize().y; ++y)
        for (std::int32_t x = 0; x < boardLogic_.BoardSize().x; ++x)
            if (const auto item = boardLogic_.Item(x, y); item && item->Data().PendingSpend)
                item->SettlePendingSpend({ x, y });
}

void BoardStateRecords::FillGridFromConfig(const std::vector<GridCellConfig>& startingGrid)
{
    const auto& catalog = CatalogOf(boardLogic_);
    const auto size = boardLogic_.BoardSize();
    const auto cells = static_cast<std::size_t>(size.x) * size.y;
    Skipped skipped("Starting grid");
    if (startingGrid.size() != cells)
        skipped.Add("it has " + std::to_string(startingGrid.size()) + " cells instead of " + std::to_string(cells));
    // With a list of the wrong length only the cells present on both sides are filled; the others
    // are left as they were.
    const auto count = std::min(cells, startingGrid.size());
    // The reverse of y * width + x: on a board 7 wide, index 9 gives x = 9 % 7 = 2 and y = 9 / 7 =
    // 1. It is only called for indexes below count, so a board of width 0 never reaches the
    // division.
    auto cellOf = [&](std::size_t i) {
        return Cell { static_cast<std::int32_t>(i % size.x), static_cast<std::int32_t>(i / size.x) };
    };

    // A separate first pass, so all lock flags stand before the first item is created and checked
    // against them.
    for (std::size_t i = 0; i < count; ++i) {
        const auto cell = cellOf(i);
        boardLogic_.GetBoard().SetLockState(cell.x, cell.y, startingGrid[i].CellLocked);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const auto& config = startingGrid[i];
        // An empty id means a cell without an item and is not a fault.
        if (config.ItemId.empty())
            continue;
        const auto cell = cellOf(i);
        const auto* itemConfig = catalog.FindItemConfig(config.ItemId);
        if (!itemConfig) {
            skipped.Add(
                "cell " + CellName(cell.x, cell.y) + ": item \"" + config.ItemId + "\" is not in the catalogue");
            continue;
        }
        ItemData record(itemConfig);
        // A locked cell takes precedence over a locked item, so ItemLocked has no effect when both
        // are set. Among locked cells only (4, 4) also makes its item unsellable; items in open
        // cells are unsellable whether locked or not.
        if (config.CellLocked) {
            if (cell == Cell { 4, 4 })
                record.AddAbilities({ "unsellable", "immovable", "block_merge" });
            else
                record.AddAbilities({ "immovable", "block_merge" });
        } else if (config.ItemLocked) {
            record.AddAbilities({ "immovable", "unsellable" });
        } else {
            record.AddAbilities({ "unsellable" });
        }
        CreateItemCommand create(cell, std::move(record), std::make_shared<Item::SpawnedFromScreenLoaded>(), 0);
        boardLogic_.ExecuteCommand(create, false);
    }
    skipped.Report();
    boardLogic_.ApplyResult();
}

} // namespace lumvale
