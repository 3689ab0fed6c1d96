#include "platform/render/SpriteAtlas.h"

#include "platform/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace engine {

SpriteAtlas SpriteAtlas::Load(const std::filesystem::path& folder)
{
    SpriteAtlas atlas;
    std::ifstream in(folder / "sprites.json");
    const auto index = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    auto picture = index.is_object() ? Texture::Load(folder / "sprites.png") : nullptr;
    if (!picture) {
        Log::Error(
            fmt::format("SpriteAtlas: no readable atlas in '{}'; sprites are drawn as placeholders", folder.string()));
        return atlas;
    }
    for (const auto& [name, rect] : index.items()) {
        const bool fits = rect.is_array() && rect.size() == 4
            && std::all_of(rect.begin(), rect.end(), [](const auto& v) { return v.is_number_integer(); });
        const Cell cell = fits ? Cell { rect[0].get<int>(), rect[1].get<int>(), rect[2].get<int>() } : Cell {};
        if (!fits || cell.x < 0 || cell.y < 0 || cell.size <= 0 || cell.x + cell.size > picture->Width()
            || cell.y + cell.size > picture->Height()) {
            Log::Error(fmt::format("SpriteAtlas: the cell of '{}' lies outside the atlas; it is not loaded", name));
            return {};
        }
        atlas.cells_.emplace(name, cell);
    }
    atlas.picture_ = std::move(picture);
    return atlas;
}

const SpriteAtlas& SpriteAtlas::BuiltIn()
{
    static const SpriteAtlas atlas = [] {
        const char* dir = std::getenv("LUMVALE_PACKED_CONTENT_DIR");
        return Load(std::filesystem::path(dir && *dir ? dir : LUMVALE_PACKED_CONTENT_DIR) / "art");
    }();
    return atlas;
}

std::optional<SpriteAtlas::Cell> SpriteAtlas::Find(std::string_view name) const
{
    const auto found = cells_.find(std::string(name));
    if (found == cells_.end())
        return std::nullopt;
    return found->second;
}

std::shared_ptr<Texture> SpriteAtlas::Copy(const Cell& cell, std::string name, int size) const
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
    const float step = static_cast<float>(cell.size) / static_cast<float>(size);
    const int samples = std::clamp(static_cast<int>(std::ceil(step)), 1, 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Colours weighted by alpha, so transparent neighbours do not darken the edges.
            float r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < samples; ++j)
                for (int i = 0; i < samples; ++i) {
                    const int sx
                        = cell.x + std::min(cell.size - 1, static_cast<int>((x + (i + 0.5f) / samples) * step));
                    const int sy
                        = cell.y + std::min(cell.size - 1, static_cast<int>((y + (j + 0.5f) / samples) * step));
                    const auto p = picture_->Pixel(sx, sy);
                    const float alpha = static_cast<float>(p & 0xff);
                    r += static_cast<float>(p >> 24) * alpha;
                    g += static_cast<float>((p >> 16) & 0xff) * alpha;
                    b += static_cast<float>((p >> 8) & 0xff) * alpha;
                    a += alpha;
                }
            if (a <= 0)
                continue;
            const auto channel = [&](float sum) { return static_cast<std::uint32_t>(std::lround(sum / a)); };
            pixels[static_cast<std::size_t>(y) * size + x] = channel(r) << 24 | channel(g) << 16 | channel(b) << 8
                | static_cast<std::uint32_t>(std::lround(a / static_cast<float>(samples * samples)));
        }
    return std::make_shared<Texture>(std::move(name), size, size, std::move(pixels));
}

} // namespace engine
