#pragma once

namespace engine {
class Scene;
}

namespace lumvale {

inline constexpr const char* GameSceneName = "Game";

// Builds the game's one scene: the platform services' application object, the splash canvas and
// the composed game with headless view ports until the screens bring theirs.
void BuildGameScene(engine::Scene& scene);

} // namespace lumvale
