#pragma once

#include "platform/render/Texture.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// The pictures drawn at build time: one texture holding every built-in sprite and, for each
// sprite name, its square cell in it.
class SpriteAtlas {
public:
    struct Cell {
        int x = 0, y = 0, size = 0; // pixels, y down from the top edge
    };

    SpriteAtlas() = default;
    // Reads "sprites.rgba" and "sprites.json" of folder; an atlas without pictures (logged) when
    // either does not read or a cell lies outside the picture.
    static SpriteAtlas Load(const std::filesystem::path& folder);
    // The build's atlas, read once for the process: "art" of $LUMVALE_PACKED_CONTENT_DIR when set,
    // else of the build's packed folder.
    static const SpriteAtlas& BuiltIn();

    std::optional<Cell> Find(std::string_view name) const;
    const std::shared_ptr<Texture>& Picture() const { return picture_; }
    // The cell's pixels scaled to size×size, averaged over each target pixel's footprint.
    std::shared_ptr<Texture> Copy(const Cell& cell, std::string name, int size) const;

private:
    std::shared_ptr<Texture> picture_;
    std::unordered_map<std::string, Cell> cells_;
};

} // namespace engine
