/*
 * Parses the cutscene list file and holds the explicit instantiations of the configuration loaders
 * over the game's records.
 */
#include "game/GameRecords.h"

namespace lumvale {

void from_json(const nlohmann::json& j, CutsceneFile& file)
{
    // A missing "values" key throws here, so such a file fails to parse instead of reading as an
    // empty list.
    j.at("values").get_to(file.Values);
}

template class ConfigLoadManager<GameRecords>;
template class ItemsConfigLoader<ItemCatalogResponse>;
template class LevelsConfigLoader<LevelsResponse>;
template class ExpertConfigLoader<ExpertsResponse>;
template class ContactsConfigLoader<ContactsResponse>;
template class PostcardPreviewsConfigLoader<PostcardPreviewsResponse>;
template class StartingGridConfigLoader<StartingGridResponse>;
template class PostcardConfigLoader<PostcardResponse>;
template class CutscenesConfigLoader<CutsceneFile>;

} // namespace lumvale
