#include "FuzzTarget.h"

#include "BoardLogicFixture.h"
#include "platform/core/Json.h"

// The cloud keys "board" and "inventory", given as the members of one object, rebuilt on a board
// of the test catalogue; what loads is written back.
LUMVALE_FUZZ_TARGET(saved_board)
{
    fuzz::ScratchDir();
    static const auto catalog = *lumvale::ItemCatalog::Load(boardtest::ReadDataFile("board_catalog.json"));
    const auto json = engine::ParseJsonOrDiscarded(fuzz::Text(data, size));
    if (json.is_discarded() || !json.is_object())
        return 0;
    const auto member = [&](const char* name) -> std::optional<nlohmann::json> {
        const auto found = json.find(name);
        return found == json.end() ? std::nullopt : std::optional(*found);
    };
    boardtest::BoardWorld world(catalog);
    world.records.Restore(member("board"), member("inventory"));
    world.records.BoardRecord().dump();
    world.records.InventoryRecord().dump();
    return 0;
}
