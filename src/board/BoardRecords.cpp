/*
 * Converts the saved board and the starting grid to and from JSON. Items and lock flags are stored
 * as parallel arrays, so the position in the array is what ties an entry to its cell.
 */
#include "board/BoardRecords.h"

#include "board/RecordJson.h"

namespace lumvale {

using recordjson::Read;

void to_json(nlohmann::json& j, const BoardData& data)
{
    j = nlohmann::json::object();
    auto& items = j["items"] = nlohmann::json::array();
    // Reaches the underlying array, because the json type itself offers no reserve.
    items.get_ref<nlohmann::json::array_t&>().reserve(data.Items.size());
    for (const auto& item : data.Items) {
        // An empty cell is written as null rather than left out; otherwise the items after it
        // would move to other cells on loading.
        if (item)
            items.push_back(*item);
        else
            items.push_back(nullptr);
    }
    j["lock_states"] = data.LockStates;
}

void from_json(const nlohmann::json& j, BoardData& data)
{
    // Starts from an empty record, so nothing from an earlier load survives when "items" is
    // missing or null.
    data = BoardData();
    if (auto it = j.find("items"); it != j.end() && !it->is_null()) {
        data.Items.reserve(it->size());
        for (const auto& entry : *it)
            data.Items.push_back(entry.is_null() ? nullptr : std::make_shared<const ItemData>(entry.get<ItemData>()));
    }
    Read(j, "lock_states", data.LockStates);
}

void to_json(nlohmann::json& j, const GridCellConfig& config)
{
    j = nlohmann::json { { "position", config.Position }, { "cell_locked", config.CellLocked },
        { "item_locked", config.ItemLocked }, { "item_id", config.ItemId } };
}

void from_json(const nlohmann::json& j, GridCellConfig& config)
{
    Read(j, "position", config.Position);
    Read(j, "cell_locked", config.CellLocked);
    Read(j, "item_locked", config.ItemLocked);
    Read(j, "item_id", config.ItemId);
}

void to_json(nlohmann::json& j, const StartingGridResponse& response)
{
    j = nlohmann::json { { "id", response.Id }, { "starting_grid", response.StartingGrid } };
}

void from_json(const nlohmann::json& j, StartingGridResponse& response)
{
    Read(j, "id", response.Id);
    Read(j, "starting_grid", response.StartingGrid);
}

} // namespace lumvale
