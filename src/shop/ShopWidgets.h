#pragma once

#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/VectorMath.h"

#include <string>

namespace engine {
class Label;
class RectTransform;
} // namespace engine

namespace lumvale {

class OrvaniButton;

// The shop's placeholder look: plain panels, labels and coloured icon squares in place of the
// designers' art.
namespace ShopWidgets {

engine::GameObject& Panel(
    engine::Transform& parent, const std::string& name, engine::Vector2 size, engine::Color colour);
// An empty container of that size; children lay themselves out.
engine::GameObject& Container(
    engine::Transform& parent, const std::string& name, engine::Vector2 size, engine::Vector2 position = {});
engine::Label& Text(engine::Transform& parent, const std::string& name, engine::Vector2 size, engine::Vector2 position,
    float fontSize, const std::string& text = {});
// A stock button that shows a price: its own caption hidden, the amount on the right and room for
// the currency's icon on the left.
struct PriceButtonParts {
    OrvaniButton* button = nullptr;
    engine::Label* label = nullptr;
    engine::GameObject* iconContainer = nullptr;
};
PriceButtonParts PriceButton(engine::Transform& parent, engine::Vector2 size, float fontSize);
// A square whose colour and caption come from the id, so two ids never look alike by chance.
engine::GameObject& Icon(engine::Transform& parent, const std::string& iconId, float size);
// Children placed side by side, wrapping into rows.
void Grid(engine::GameObject& container, engine::Vector2 cell, engine::Vector2 spacing);
void Row(engine::GameObject& container, float spacing);
engine::RectTransform& Place(engine::GameObject& object, engine::Vector2 position);
// The icon of a currency or resource reward type ("coins", "gems", "energy", "xp").
std::string ResourceIconId(const std::string& rewardType);
// Digits in groups of three with commas ("{0:N0}").
std::string Thousands(long long value);
// Destroys every child of the transform.
void Clear(engine::Transform& container);
} // namespace ShopWidgets

} // namespace lumvale
