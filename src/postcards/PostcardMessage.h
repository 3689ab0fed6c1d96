#pragma once

#include "hud/HideableElement.h"

#include <string>

namespace engine {
class Label;
class Transform;
} // namespace engine

namespace lumvale {

// A notice of the lobby: a hideable element with one text label.
class PostcardMessage : public HideableElement {
public:
    engine::Label* label = nullptr;

    // A hidden notice panel under parent, fading in and out with the stock notification clips.
    static PostcardMessage& Build(engine::Transform& parent, const std::string& name, const std::string& text);

    void SetText(const std::string& text);
};

} // namespace lumvale
