/*
 * Runs the world's loading as a task when the scene starts and logs either a summary of the loaded
 * world or an error.
 */
#include "game/GameComposition.h"

#include "platform/core/Log.h"

namespace lumvale {

void GameComposition::Start()
{
    loading_.Run(Load(installer_.get()));
}

// Static, so the coroutine depends on the installer alone and not on the component.
engine::Task<> GameComposition::Load(GameInstaller* installer)
{
    engine::Log::Info("Loading the world");
    const bool loaded = co_await installer->LoadWorld();
    if (!loaded) {
        engine::Log::Error("The world could not be loaded");
        co_return;
    }
    engine::Log::Info("World loaded: " + std::to_string(installer->Catalog().Items().size()) + " items, level "
        + std::to_string(installer->Player().Level()) + ", postcard " + installer->Album().CurrentPostcardId());
}

} // namespace lumvale
