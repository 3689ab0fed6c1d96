#include "shell/GameState.h"

#include "platform/device/AtomicFile.h"
#include "shell/MergeSave.h"

namespace lumvale {

namespace {
// Lets the save build each value straight into the JSON it writes, with no copy in between.
struct RecordWriter {
    const GameState::IRecords& records;
    void (GameState::IRecords::*write)(nlohmann::json&) const;
};

void to_json(nlohmann::json& j, const RecordWriter& writer)
{
    (writer.records.*writer.write)(j);
}
} // namespace

bool GameState::Save()
{
    auto& records = records_;
    const bool board = MergeSave::CloudSave(BoardKey, RecordWriter { records, &IRecords::WriteBoardRecord });
    // The inventory can hold thousands of items: rewriting it with every board change would cost
    // every move its whole JSON.
    const auto revision = records.InventoryRevision();
    if (savedInventory_ == revision && !engine::AtomicFile::AnyFailing())
        return board;
    const bool inventory
        = MergeSave::CloudSave(InventoryKey, RecordWriter { records, &IRecords::WriteInventoryRecord });
    if (inventory)
        savedInventory_ = revision;
    else
        savedInventory_.reset();
    return board && inventory;
}

bool GameState::Load()
{
    auto& records = records_;
    // A missing or unreadable key reads as null.
    auto board = MergeSave::CloudLoad<nlohmann::json>(BoardKey, nullptr);
    auto inventory = MergeSave::CloudLoad<nlohmann::json>(InventoryKey, nullptr);
    savedInventory_.reset();
    return records.Restore(board.is_null() ? std::nullopt : std::optional(std::move(board)),
        inventory.is_null() ? std::nullopt : std::optional(std::move(inventory)));
}

} // namespace lumvale
