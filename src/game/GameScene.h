#pragma once

namespace engine {
class Scene;
}

namespace lumvale {

inline constexpr const char* GameSceneName = "Game";

// Builds the game's one scene: the platform services' application object, the main canvas with
// the navigation host showing the splash screen, and the composed game with headless view ports
// until the screens bring theirs.
void BuildGameScene(engine::Scene& scene);

} // namespace lumvale
