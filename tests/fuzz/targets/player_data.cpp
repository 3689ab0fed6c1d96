#include "FuzzTarget.h"

#include "board/PlayerSave.h"
#include "platform/core/Json.h"
#include "services/storage/JSON.h"

#include <exception>

// The cloud key "player_data" as the player model reads it; a record that reads writes back in a
// form that reads again.
LUMVALE_FUZZ_TARGET(player_data)
{
    fuzz::ScratchDir();
    const auto json = engine::ParseJsonOrDiscarded(fuzz::Text(data, size));
    if (json.is_discarded())
        return 0;
    lumvale::PlayerSave save;
    try {
        save = orvani::JSON::Convert<lumvale::PlayerSave>(json);
    } catch (const std::exception&) {
        return 0;
    }
    const nlohmann::json written = save;
    orvani::JSON::Convert<lumvale::PlayerSave>(engine::ParseJson(written.dump()));
    return 0;
}
