#pragma once

namespace engine {
class Scene;
}

namespace lumvale {

inline constexpr const char* GameSceneName = "Game";

// Builds the game's one scene: the platform services' application object and the main canvas with
// the navigation host, which shows the splash screen until the start-up sequence moves on.
void BuildGameScene(engine::Scene& scene);

} // namespace lumvale
