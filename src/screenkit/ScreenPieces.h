#pragma once

#include "platform/scene/VectorMath.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace lumvale {

// The pieces the screens repeat, in the theme's look: a popup's dimmed backdrop and paper panel,
// its title, a centred line of text or a label in a box, a row that lays tiles out side by side.
class ScreenPieces {
public:
    // Dims what lies below a popup; takes no taps of its own.
    static engine::GameObject& Backdrop(engine::Transform& parent);
    static engine::GameObject& Panel(engine::Transform& parent, const std::string& name, engine::Vector2 size);
    static engine::Label& Title(engine::Transform& parent, const std::string& name, float y, const std::string& text);
    // One line at the size, in ink, centred at height y; text that is too long shrinks to fit.
    static engine::Label& TextLine(
        engine::Transform& parent, const std::string& name, float y, float size, float width = DefaultWidth);
    // A label in a box of its own at a position, centred, in ink; text that is too long shrinks to fit.
    static engine::Label& Text(engine::Transform& parent, const std::string& name, engine::Vector2 position,
        engine::Vector2 size, float fontSize, const std::string& text = {});
    static engine::Transform& Row(
        engine::Transform& parent, const std::string& name, float y, float height, float width = DefaultWidth);

    static constexpr float DefaultWidth = 820;
};

} // namespace lumvale
