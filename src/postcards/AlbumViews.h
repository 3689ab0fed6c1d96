#pragma once

#include "platform/render/Color.h"
#include "platform/scene/VectorMath.h"

#include <optional>
#include <string>

namespace engine {
class GameObject;
class Label;
class Transform;
} // namespace engine

namespace lumvale::albumviews {

// The stock pieces of the album and the postcard-complete screen: a placed box (with a plain colour when given), a
// centred label, and a box a layout group sizes at its own size.

engine::GameObject& Box(engine::Transform& parent, const std::string& name, engine::Vector2 size,
    engine::Vector2 position, std::optional<engine::Color> colour = std::nullopt);
engine::Label& Text(engine::Transform& parent, const std::string& name, engine::Vector2 size, engine::Vector2 position,
    float fontSize, const std::string& text);
engine::GameObject& Element(engine::Transform& parent, const std::string& name, engine::Vector2 size,
    std::optional<engine::Color> colour = std::nullopt);

} // namespace lumvale::albumviews
