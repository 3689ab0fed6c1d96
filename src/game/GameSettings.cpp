/*
 * Turns the GameSettings asset into the settings record: Load fetches the JSON and converts it
 * through from_json, and a failure at either step gives a default-constructed record.
 */
#include "game/GameSettings.h"

#include "platform/core/Log.h"
#include "platform/device/Resources.h"

namespace lumvale {

void from_json(const nlohmann::json& j, GameSettings& settings)
{
    // Both collections are required: at() throws when a key is absent, and Load's catch then drops
    // everything read so far.
    j.at("character_collection").get_to(settings.CharacterCollection);
    settings.PostcardCollection.clear();
    for (const auto& entry : j.at("postcard_collection").at("entries"))
        settings.PostcardCollection.push_back(entry.at("id").get<std::string>());
    if (const auto hints = j.find("hint_watcher"); hints != j.end())
        hints->get_to(settings.HintWatchers);
}

GameSettings GameSettings::Load(const engine::Resources& resources)
{
    const auto json = resources.LoadJson("GameSettings");
    if (!json)
        return {};
    try {
        return json->get<GameSettings>();
    } catch (const nlohmann::json::exception& error) {
        engine::Log::Error(std::string("GameSettings is unreadable: ") + error.what());
        return {};
    }
}

} // namespace lumvale
