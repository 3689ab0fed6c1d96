#pragma once

namespace engine {
class Scene;
}

namespace lumvale {

inline constexpr const char* GameSceneName = "Game";

// Builds the game's one scene: the platform services' application object and, until the start-up
// sequence shows its own screens, the splash canvas.
void BuildGameScene(engine::Scene& scene);

} // namespace lumvale
