/*
 * Converts the cutscene entries held by the config manager into typed configs, afresh on each
 * call.
 */
#include "game/adapters/StoryAdapters.h"

#include "platform/core/Log.h"

namespace lumvale {

std::optional<std::vector<CutsceneConfig>> GameCutsceneSource::GetCutscenes() const
{
    const auto files = manager_.GetCutscenes();
    // No list gives nullopt, while an empty list gives an empty vector.
    if (!files)
        return std::nullopt;
    std::vector<CutsceneConfig> cutscenes;
    for (const auto& entry : *files) {
        // Caught per entry, so if the second of three fails, the first and third are still
        // returned in order.
        try {
            cutscenes.push_back(entry.get<CutsceneConfig>());
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("A cutscene entry does not read and is left out: ") + error.what());
        }
    }
    return cutscenes;
}

} // namespace lumvale
