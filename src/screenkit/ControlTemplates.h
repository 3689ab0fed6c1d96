#pragma once

#include "platform/scene/VectorMath.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/OrvaniToggle.h"
#include "screenkit/OrvaniValueLabel.h"
#include "screenkit/Theme.h"

#include <string>

namespace lumvale {

// The kit's designer templates as builder functions: a labelled button, a switch toggle and a
// counter with its change notification, each with its stock clips.
class ControlTemplates {
public:
    static engine::Color ButtonColour() { return Theme::Palette::Action(); }

    // The label is the child "Label".
    static OrvaniButton& Button(engine::Transform& parent, const std::string& name, const std::string& text,
        engine::Vector2 size = { 360, 120 });
    // The knob is the child "Knob", the words "OnLabel" and "OffLabel"; starts off.
    static OrvaniToggle& Toggle(engine::Transform& parent, const std::string& name);
    // With a notification label beside it, the child "Change".
    static OrvaniValueLabel& ValueLabel(engine::Transform& parent, const std::string& name);
};

} // namespace lumvale
