#include "game/GameSettings.h"

#include "platform/core/Log.h"
#include "platform/device/Resources.h"

namespace lumvale {

void from_json(const nlohmann::json& j, GameSettings& settings)
{
    settings.PostcardCollection = j.value("PostcardCollection", std::vector<std::string> {});
    if (const auto it = j.find("CharacterCollection"); it != j.end())
        it->get_to(settings.CharacterCollection);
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
