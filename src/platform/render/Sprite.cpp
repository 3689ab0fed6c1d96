/*
 * Builds whole-texture sprites and turns points of a sprite's rect into texture coordinates.
 */
#include "platform/render/Sprite.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, SpriteBorder border)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->name = texture ? texture->Name() : std::string();
    if (texture)
        sprite->rect = { 0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()) };
    sprite->texture = std::move(texture);
    sprite->border = border;
    return sprite;
}

Vector2 Sprite::Uv(float rectX, float rectY) const
{
    if (!texture || texture->Width() == 0 || texture->Height() == 0)
        return { 0, 0 };
    const float u = (rect.x + rectX) / static_cast<float>(texture->Width());
    // Flips y, since rect pixels count up from the bottom edge: in a texture 100 high, a point 25
    // up gives v = 0.75.
    const float v = 1.0f - (rect.y + rectY) / static_cast<float>(texture->Height());
    return { u, v };
}

} // namespace engine
