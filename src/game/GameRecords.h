#pragma once

#include "board/BoardRecords.h"
#include "board/ItemConfig.h"
#include "progression/CharacterRecords.h"
#include "progression/ExpertRecords.h"
#include "progression/LevelTable.h"
#include "progression/PostcardRecords.h"
#include "shell/ConfigLoadManager.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace lumvale {

// A cutscene list file. The cutscene records belong to the story layer, which is not built yet;
// until it is, the entries stay JSON so the files are fetched and versioned all the same.
struct CutsceneFile {
    std::vector<nlohmann::json> Values;
};

void from_json(const nlohmann::json& j, CutsceneFile& file);

// The root record of every game-configuration file, as the configuration manager reads them.
struct GameRecords {
    using ItemCatalogResponse = lumvale::ItemCatalogResponse;
    using LevelsResponse = lumvale::LevelsResponse;
    using ExpertsResponse = lumvale::ExpertsResponse;
    using ContactsResponse = lumvale::ContactsResponse;
    using PostcardPreviewsResponse = lumvale::PostcardPreviewsResponse;
    using StartingGridResponse = lumvale::StartingGridResponse;
    using PostcardResponse = lumvale::PostcardResponse;
    using CutsceneConfigList = CutsceneFile;
};

using GameConfigLoadManager = ConfigLoadManager<GameRecords>;

// Instantiated once, in GameRecords.cpp.
extern template class ConfigLoadManager<GameRecords>;
extern template class ItemsConfigLoader<ItemCatalogResponse>;
extern template class LevelsConfigLoader<LevelsResponse>;
extern template class ExpertConfigLoader<ExpertsResponse>;
extern template class ContactsConfigLoader<ContactsResponse>;
extern template class PostcardPreviewsConfigLoader<PostcardPreviewsResponse>;
extern template class StartingGridConfigLoader<StartingGridResponse>;
extern template class PostcardConfigLoader<PostcardResponse>;
extern template class CutscenesConfigLoader<CutsceneFile>;

} // namespace lumvale
