#pragma once

#include "onboarding/HintWatcher.h"
#include "progression/CharacterRecords.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {
class Resources;
}

namespace lumvale {

// The designer-made settings asset "GameSettings", read only by the composition. Members of the
// views' factories join it with the screens that use them.
struct GameSettings {
    // The postcards whose art ships with the game ("postcard_collection" entries).
    std::vector<std::string> PostcardCollection;
    CharacterCollectionAsset CharacterCollection;
    // The hint watchers' timings ("hint_watcher"); the record's defaults when absent.
    HintWatcher::Data HintWatchers;

    // An asset that is missing or unreadable is logged and gives empty collections, so the game
    // still starts with everything it fetches.
    static GameSettings Load(const engine::Resources& resources);
};

void from_json(const nlohmann::json& j, GameSettings& settings);

} // namespace lumvale
