#pragma once

#include "platform/render/Color.h"
#include "platform/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Pictures for content that has no art yet. An id such as "wood_3" splits into the line "wood"
// and the level 3: the line chooses the background colour and the shape, the level is drawn as
// a number, so every item of a line looks related and every level is readable.
class PlaceholderArt {
public:
    enum class Shape { Circle, Square, Diamond, Triangle, Hexagon, Star };

    struct Description {
        std::string line;
        int level = 0; // 0: no number
        Color color;
        Shape shape = Shape::Circle;
    };

    static Description Describe(std::string_view id);
    static std::shared_ptr<Texture> Generate(std::string_view id, int size = 128);
    static std::shared_ptr<Texture> Generate(const Description& description, std::string name, int size = 128);
};

} // namespace engine
