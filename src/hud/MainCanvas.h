#pragma once

#include "platform/scene/Component.h"

namespace engine {
class RectTransform;
}

namespace lumvale {

// The scene's main interface canvas.
class MainCanvas : public engine::Component {
public:
    // The canvas's own rectangle, looked up on first use.
    engine::RectTransform& RootRect();

private:
    engine::RectTransform* rootRect_ = nullptr;
};

} // namespace lumvale
