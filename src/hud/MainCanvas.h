#pragma once

#include "platform/scene/Component.h"

namespace engine {
class RectTransform;
class Transform;
} // namespace engine

namespace lumvale {

// The scene's main interface canvas.
class MainCanvas : public engine::Component {
public:
    // The canvas's own rectangle, looked up on first use.
    engine::RectTransform& RootRect();
    // Inside the screen's safe area: the parent of the screens and the bars.
    engine::Transform* safeArea = nullptr;

private:
    engine::RectTransform* rootRect_ = nullptr;
};

} // namespace lumvale
