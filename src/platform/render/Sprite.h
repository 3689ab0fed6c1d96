#pragma once

#include "platform/render/Rect.h"
#include "platform/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

// Borders of a nine-slice sprite in texture pixels, in the order left, bottom, right, top.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

// A region of a texture: rect in texture pixels (y up from the texture's bottom edge), the pivot
// as a fraction of the rect, and the nine-slice border.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;
    Vector2 pivot { 0.5f, 0.5f };
    SpriteBorder border;
    float pixelsPerUnit = 100;

    // A sprite covering the whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, SpriteBorder border = {});
    // Texture coordinates (0..1, v down as the backends expect) of a point given in rect pixels.
    Vector2 Uv(float rectX, float rectY) const;
};

} // namespace engine
