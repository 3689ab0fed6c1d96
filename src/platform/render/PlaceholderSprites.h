#pragma once

#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// The picture of every sprite name the content uses, at one size: the atlas's cell for the name
// (shared when the cell has that size, scaled once otherwise), or PlaceholderArt's picture for a
// name the atlas does not hold. A name costs at most one texture however often it shows.
class PlaceholderSprites {
public:
    explicit PlaceholderSprites(int size = 128, const SpriteAtlas& atlas = SpriteAtlas::BuiltIn());

    const std::shared_ptr<Sprite>& Get(std::string_view name);

private:
    int size_;
    const SpriteAtlas& atlas_;
    std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;
};

} // namespace engine
