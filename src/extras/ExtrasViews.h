#pragma once

#include "platform/render/Color.h"
#include "platform/scene/VectorMath.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
class Label;
class RectTransform;
class Transform;
} // namespace engine

namespace lumvale {

class OrvaniButton;
class OrvaniToggle;

// The pieces the extras' screen templates are built from: a dimmed backdrop with a panel, labels,
// buttons and labelled switches placed by their centre on the panel.
namespace extrasviews {

engine::RectTransform& Node(
    engine::Transform& parent, const std::string& name, engine::Vector2 centre, engine::Vector2 size);
// A full-screen dim and a panel of the given size in the middle; returns the panel.
engine::Transform& Panel(engine::GameObject& root, engine::Vector2 size);
engine::Label& Text(engine::Transform& parent, const std::string& name, const std::string& text, engine::Vector2 centre,
    engine::Vector2 size, float fontSize);
OrvaniButton& Button(engine::Transform& parent, const std::string& name, const std::string& text,
    engine::Vector2 centre, engine::Vector2 size = { 420, 110 });
// The switch sits right of its caption; both in one row centred at centre.
OrvaniToggle& Switch(
    engine::Transform& parent, const std::string& name, const std::string& caption, engine::Vector2 centre);
// The label of a button made by Button.
engine::Label& ButtonLabel(OrvaniButton& button);

struct QuestionTexts {
    std::string title;
    std::string message;
    std::string yes;
    std::string no;
};
// A question on a panel: title, message, yes and no buttons and a close cross.
void QuestionPanel(engine::GameObject& root, const QuestionTexts& texts, std::function<void()> yes,
    std::function<void()> no, std::function<void()> close);

} // namespace extrasviews

} // namespace lumvale
