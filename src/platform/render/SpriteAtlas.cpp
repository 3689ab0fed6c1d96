/*
 * Reads a packed sprite picture with its JSON index, and cuts scaled copies of single sprites out
 * of it. Load parses the index first, then the raw picture, then checks each cell against the
 * picture's size, so a cell found by name can be sampled without further bounds checks. Loading is
 * all or nothing: any failure is logged and yields an atlas with neither cells nor picture.
 * BuiltIn keeps one such atlas for the whole process, and Find and Copy only read from it.
 */
#include "platform/render/SpriteAtlas.h"

#include "platform/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

constexpr std::array<char, 4> RawMagic { 'R', 'G', 'B', 'A' };
constexpr std::uint32_t MaxRawSide = 16384;

std::uint32_t LittleEndian32(const unsigned char* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8
        | static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// The atlas's picture as the build writes it: "RGBA", width and height, then every pixel, each a
// 32-bit 0xRRGGBBAA, all little-endian. Raw, because decoding a PNG of this size costs start-up
// several times the read. Null, with why, for a file that is missing, foreign or cut short.
std::shared_ptr<Texture> ReadRawPicture(const std::filesystem::path& file, std::string& why)
{
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 12> header {};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())
        || std::memcmp(header.data(), RawMagic.data(), RawMagic.size()) != 0) {
        why = "its picture is missing or of another format";
        return nullptr;
    }
    const auto width = LittleEndian32(header.data() + 4), height = LittleEndian32(header.data() + 8);
    // Checked before the buffer is allocated, so a damaged header cannot ask for an arbitrary
    // amount of memory; the largest accepted picture takes 1 GiB.
    if (width == 0 || height == 0 || width > MaxRawSide || height > MaxRawSide) {
        why = fmt::format("its picture is {}x{}, outside 1-{} a side", width, height, MaxRawSide);
        return nullptr;
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    const auto bytes = static_cast<std::streamsize>(pixels.size() * sizeof(std::uint32_t));
    // The peek rejects trailing bytes as well as missing ones: a 2x2 picture must be exactly 12 +
    // 16 = 28 bytes long.
    if (!in.read(reinterpret_cast<char*>(pixels.data()), bytes) || in.peek() != std::ifstream::traits_type::eof()) {
        why = fmt::format("its picture does not hold exactly {}x{} pixels", width, height);
        return nullptr;
    }
    // The file's bytes were read straight into the integers, which is already right on a
    // little-endian machine; a big-endian one has to reassemble each value.
    if constexpr (std::endian::native == std::endian::big)
        for (auto& pixel : pixels)
            pixel = LittleEndian32(reinterpret_cast<const unsigned char*>(&pixel));
    return std::make_shared<Texture>("sprites", static_cast<int>(width), static_cast<int>(height), std::move(pixels));
}

} // namespace

SpriteAtlas SpriteAtlas::Load(const std::filesystem::path& folder)
{
    SpriteAtlas atlas;
    std::ifstream in(folder / "sprites.json");
    // With exceptions turned off, malformed JSON gives a discarded value, which fails the
    // is_object test below just as the null of an unopened file does.
    const auto index = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    std::string why = "its index does not read";
    // The picture is read only once the index is usable, so why still names the index when that
    // was the part that failed.
    auto picture = index.is_object() ? ReadRawPicture(folder / "sprites.rgba", why) : nullptr;
    if (!picture) {
        Log::Error(fmt::format(
            "SpriteAtlas: no readable atlas in '{}' ({}); sprites are drawn as placeholders", folder.string(), why));
        return atlas;
    }
    for (const auto& [name, rect] : index.items()) {
        // The shape is tested before any get<int>(), which would throw on a non-number. An entry
        // needs four integers, of which the first three are used: x, y and the side.
        const bool fits = rect.is_array() && rect.size() == 4
            && std::all_of(rect.begin(), rect.end(), [](const auto& v) { return v.is_number_integer(); });
        const Cell cell = fits ? Cell { rect[0].get<int>(), rect[1].get<int>(), rect[2].get<int>() } : Cell {};
        if (!fits || cell.x < 0 || cell.y < 0 || cell.size <= 0 || cell.x + cell.size > picture->Width()
            || cell.y + cell.size > picture->Height()) {
            Log::Error(fmt::format("SpriteAtlas: the cell of '{}' lies outside the atlas; it is not loaded", name));
            // Returns a fresh atlas rather than the one being filled, dropping the cells accepted
            // so far.
            return {};
        }
        atlas.cells_.emplace(name, cell);
    }
    atlas.picture_ = std::move(picture);
    return atlas;
}

const SpriteAtlas& SpriteAtlas::BuiltIn()
{
    // The environment variable is looked at only on the first call, and a variable set to nothing
    // counts as unset. Later changes to it have no effect.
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
    // Samples per axis follow the reduction, up to 4. Shrinking a cell of 64 to 16 gives step 4
    // and 4x4 samples per target pixel; enlarging 16 to 64 gives step 0.25 and a single sample,
    // the nearest pixel.
    const int samples = std::clamp(static_cast<int>(std::ceil(step)), 1, 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Colours weighted by alpha, so transparent neighbours do not darken the edges.
            float r = 0, g = 0, b = 0, a = 0;
            for (int j = 0; j < samples; ++j)
                for (int i = 0; i < samples; ++i) {
                    // Samples sit at the middle of equal sub-steps: with step 4 and 4 samples,
                    // target x = 1 reads cell columns 4, 5, 6 and 7. The min keeps float rounding
                    // from reaching into the neighbouring cell.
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
            // Nothing visible was sampled, so the pixel keeps its initial 0 and the division by a
            // is avoided.
            if (a <= 0)
                continue;
            const auto channel = [&](float sum) { return static_cast<std::uint32_t>(std::lround(sum / a)); };
            // Colour is divided by the summed alpha but alpha by the sample count: one opaque red
            // sample among four gives full red with alpha 64.
            pixels[static_cast<std::size_t>(y) * size + x] = channel(r) << 24 | channel(g) << 16 | channel(b) << 8
                | static_cast<std::uint32_t>(std::lround(a / static_cast<float>(samples * samples)));
        }
    return std::make_shared<Texture>(std::move(name), size, size, std::move(pixels));
}

} // namespace engine
