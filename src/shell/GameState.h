#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>

namespace lumvale {

// The persistence of the board and the inventory under the cloud keys "board" and "inventory".
// The board side builds and reads the records behind IRecords, so the shell holds no board types.
class GameState {
public:
    static constexpr const char* BoardKey = "board";
    static constexpr const char* InventoryKey = "inventory";

    class IRecords {
    public:
        virtual ~IRecords() = default;
        // Writes the values of "board" and "inventory" as they stand now into `value`.
        virtual void WriteBoardRecord(nlohmann::json& value) const = 0;
        virtual void WriteInventoryRecord(nlohmann::json& value) const = 0;
        // Changes whenever the inventory's value does.
        virtual std::uint64_t InventoryRevision() const = 0;
        // Rebuilds the inventory from its value (none: empty), then the board from its value;
        // false when there is no board value.
        virtual bool Restore(const std::optional<nlohmann::json>& board, const std::optional<nlohmann::json>& inventory)
            = 0;
    };

    // The records outlive this object.
    explicit GameState(IRecords& records)
        : records_(records)
    { }
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // Writes "board", then "inventory" when it changed since its last save (or a failing disk may
    // have lost that save); false when either is not stored. Called by the board service on the
    // late tick of a frame that changed the board.
    bool Save();
    // Rebuilds both from the cloud keys; false when no board was saved (the caller then fills the
    // board from the starting grid). The inventory is rebuilt either way.
    bool Load();

private:
    IRecords& records_;
    std::optional<std::uint64_t> savedInventory_;
};

} // namespace lumvale
