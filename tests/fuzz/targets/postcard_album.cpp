#include "FuzzTarget.h"

#include "platform/core/Json.h"
#include "progression/PostcardRecords.h"
#include "services/storage/JSON.h"

#include <exception>

// The cloud key "postcard_album"; a record that reads writes back in a form that reads again.
LUMVALE_FUZZ_TARGET(postcard_album)
{
    fuzz::ScratchDir();
    const auto json = engine::ParseJsonOrDiscarded(fuzz::Text(data, size));
    if (json.is_discarded())
        return 0;
    lumvale::PostcardAlbumData album;
    try {
        album = orvani::JSON::Convert<lumvale::PostcardAlbumData>(json);
    } catch (const std::exception&) {
        return 0;
    }
    const nlohmann::json written = album;
    orvani::JSON::Convert<lumvale::PostcardAlbumData>(engine::ParseJson(written.dump()));
    return 0;
}
