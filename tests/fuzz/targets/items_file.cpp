#include "FuzzTarget.h"

#include "board/ItemCatalog.h"
#include "platform/core/Json.h"

// The items configuration file as the configuration manager hands it to the catalogue.
LUMVALE_FUZZ_TARGET(items_file)
{
    fuzz::ScratchDir();
    const auto json = engine::ParseJsonOrDiscarded(fuzz::Text(data, size));
    if (!json.is_discarded())
        lumvale::ItemCatalog::Load(json);
    return 0;
}
