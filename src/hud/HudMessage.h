#pragma once

#include <string>

namespace engine {
class Transform;
} // namespace engine

namespace lumvale {

class HideableElement;

// A short line on a panel that pops up, holds and goes (HideableElement.ShowThenHide).
HideableElement& BuildHudMessage(engine::Transform& parent, const std::string& name, const std::string& text);

} // namespace lumvale
