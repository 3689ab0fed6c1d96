#pragma once

#include <string>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace lumvale {

// The root every screen template starts from: a rectangle filling its parent, a canvas group the
// screen animations fade, and the screen animator (triggers "Open" and "Close").
engine::GameObject& CreateScreenObject(std::string name, engine::Transform& parent, bool animated = true);

} // namespace lumvale
