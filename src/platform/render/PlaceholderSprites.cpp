#include "platform/render/PlaceholderSprites.h"

#include "platform/render/PlaceholderArt.h"

namespace engine {

PlaceholderSprites::PlaceholderSprites(int size)
    : size_(size)
{ }

const std::shared_ptr<Sprite>& PlaceholderSprites::Get(std::string_view name)
{
    auto found = sprites_.find(std::string(name));
    if (found == sprites_.end()) {
        auto sprite = Sprite::Create(PlaceholderArt::Generate(name, size_));
        sprite->name = std::string(name);
        found = sprites_.emplace(std::string(name), std::move(sprite)).first;
    }
    return found->second;
}

} // namespace engine
