/*
 * Creates each name's sprite on its first request and keeps it for later ones.
 */
#include "platform/render/PlaceholderSprites.h"

#include "platform/render/PlaceholderArt.h"

namespace engine {

PlaceholderSprites::PlaceholderSprites(int size, const SpriteAtlas& atlas)
    : size_(size)
    , atlas_(atlas)
{ }

// The reference points into sprites_, whose elements stay in place when the map grows, so it holds
// as long as this object.
const std::shared_ptr<Sprite>& PlaceholderSprites::Get(std::string_view name)
{
    auto found = sprites_.find(std::string(name));
    if (found == sprites_.end()) {
        std::shared_ptr<Sprite> sprite;
        if (const auto cell = atlas_.Find(name); cell && cell->size == size_) {
            sprite = Sprite::Create(atlas_.Picture());
            // Cell y counts down from the picture's top and rect y up from its bottom: in a
            // picture 512 high, a 128 cell at y 64 gets 512 - 64 - 128 = 320.
            sprite->rect
                = { static_cast<float>(cell->x), static_cast<float>(atlas_.Picture()->Height() - cell->y - cell->size),
                      static_cast<float>(size_), static_cast<float>(size_) };
        } else if (cell)
            sprite = Sprite::Create(atlas_.Copy(*cell, std::string(name), size_));
        else
            sprite = Sprite::Create(PlaceholderArt::Generate(name, size_));
        sprite->name = std::string(name);
        found = sprites_.emplace(std::string(name), std::move(sprite)).first;
    }
    return found->second;
}

} // namespace engine
