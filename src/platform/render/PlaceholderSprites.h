#pragma once

#include "platform/render/Sprite.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// The picture of every sprite name the content uses while it has no art of its own: drawn by
// PlaceholderArt on first use and shared after, so a name costs one texture however often it shows.
class PlaceholderSprites {
public:
    explicit PlaceholderSprites(int size = 128);

    const std::shared_ptr<Sprite>& Get(std::string_view name);

private:
    int size_;
    std::unordered_map<std::string, std::shared_ptr<Sprite>> sprites_;
};

} // namespace engine
