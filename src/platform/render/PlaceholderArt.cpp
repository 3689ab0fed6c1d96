#include "platform/render/PlaceholderArt.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

namespace {

// 32-bit FNV-1a. Unlike std::hash, its result is fixed by the algorithm, so colours and shapes do
// not change with the standard library.
std::uint32_t Fnv1a(std::string_view text)
{
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// 3x5 digits, one row per 3 bits, top row first.
constexpr std::array<std::array<std::uint8_t, 5>, 10> digitRows { {
    { 7, 5, 5, 5, 7 },
    { 2, 6, 2, 2, 7 },
    { 7, 1, 7, 4, 7 },
    { 7, 1, 7, 1, 7 },
    { 5, 5, 7, 1, 1 },
    { 7, 4, 7, 1, 7 },
    { 7, 4, 7, 5, 7 },
    { 7, 1, 2, 2, 2 },
    { 7, 5, 7, 5, 7 },
    { 7, 5, 7, 1, 7 },
} };

// Even-odd test: each edge crossed by a ray going right from the point flips the answer. Comparing
// both ends with the same strict > counts a shared corner once and skips horizontal edges, which
// would otherwise divide by zero.
bool InsidePolygon(float x, float y, const float* px, const float* py, int count)
{
    bool inside = false;
    for (int i = 0, j = count - 1; i < count; j = i++) {
        if ((py[i] > y) != (py[j] > y) && x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i])
            inside = !inside;
    }
    return inside;
}

// Point in shape, coordinates in [-1, 1] with y up.
bool InsideShape(PlaceholderArt::Shape shape, float x, float y)
{
    using Shape = PlaceholderArt::Shape;
    switch (shape) {
    case Shape::Circle:
        return x * x + y * y <= 1;
    case Shape::Square:
        return std::abs(x) <= 0.85f && std::abs(y) <= 0.85f;
    case Shape::Diamond:
        return std::abs(x) + std::abs(y) <= 1;
    case Shape::Triangle: {
        const float px[3] = { 0, 1, -1 };
        const float py[3] = { 1, -0.8f, -0.8f };
        return InsidePolygon(x, y, px, py, 3);
    }
    case Shape::Hexagon:
    case Shape::Star: {
        const int points = shape == Shape::Hexagon ? 6 : 10;
        float px[10];
        float py[10];
        for (int i = 0; i < points; ++i) {
            // Corners start at the top and go counter-clockwise. The star has 10 of them, the odd
            // ones pulled in to radius 0.45.
            const float angle = std::numbers::pi_v<float> / 2 + 2 * std::numbers::pi_v<float> * i / points;
            const float radius = shape == Shape::Star && i % 2 == 1 ? 0.45f : 1.0f;
            px[i] = radius * std::cos(angle);
            py[i] = radius * std::sin(angle);
        }
        return InsidePolygon(x, y, px, py, points);
    }
    }
    return false;
}

void FillRect(Texture& texture, int x0, int y0, int w, int h, std::uint32_t rgba)
{
    // Clamping to the texture matters for outlines, which start one pixel outside their cell.
    for (int y = std::max(0, y0); y < std::min(texture.Height(), y0 + h); ++y) {
        for (int x = std::max(0, x0); x < std::min(texture.Width(), x0 + w); ++x)
            texture.SetPixel(x, y, rgba);
    }
}

// The number must not be negative, since '-' has no row in digitRows; Generate calls this for
// levels above 0.
void DrawNumber(Texture& texture, int number, int size)
{
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    const int count = static_cast<int>(end - digits);
    // Each digit is 3 cells wide plus a 1-cell gap; the number takes up to 70% of the width.
    const int cell = std::max(1, std::min(size * 7 / 10 / (count * 4 - 1), size / 2 / 5));
    const int width = (count * 4 - 1) * cell;
    const int left = (size - width) / 2;
    const int top = (size - 5 * cell) / 2;
    for (int d = 0; d < count; ++d) {
        const auto& rows = digitRows[static_cast<std::size_t>(digits[d] - '0')];
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 3; ++col) {
                // Bit 4 is the left column and bit 1 the right, so a row of 5 sets the two outer
                // cells.
                if (!(rows[static_cast<std::size_t>(row)] & (4 >> col)))
                    continue;
                const int x = left + (d * 4 + col) * cell;
                const int y = top + row * cell;
                // Dark outline first, then white, so the number reads on any colour.
                FillRect(texture, x - 1, y - 1, cell + 2, cell + 2, 0x202020ff);
            }
        }
    }
    // A second pass is needed because an outline reaches one pixel into the neighbouring cells and
    // would darken white ones drawn before it.
    for (int d = 0; d < count; ++d) {
        const auto& rows = digitRows[static_cast<std::size_t>(digits[d] - '0')];
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 3; ++col) {
                if (rows[static_cast<std::size_t>(row)] & (4 >> col))
                    FillRect(texture, left + (d * 4 + col) * cell, top + row * cell, cell, cell, 0xffffffff);
            }
        }
    }
}

} // namespace

PlaceholderArt::Description PlaceholderArt::Describe(std::string_view id)
{
    Description description;
    std::size_t digitsStart = id.size();
    while (digitsStart > 0 && id[digitsStart - 1] >= '0' && id[digitsStart - 1] <= '9')
        --digitsStart;
    std::string_view line = id.substr(0, digitsStart);
    if (digitsStart < id.size()) {
        // A number too large for int leaves the level at 0, so no number is drawn.
        std::from_chars(id.data() + digitsStart, id.data() + id.size(), description.level);
        // Separators go only when digits followed them: "wood_3" gives "wood", but "wood_" stays
        // whole.
        while (!line.empty() && (line.back() == '_' || line.back() == '-' || line.back() == ' '))
            line.remove_suffix(1);
    }
    // An id such as "42" has nothing before its digits, so the whole id becomes the line and the
    // level is still 42.
    if (line.empty())
        line = id;
    description.line = std::string(line);
    const std::uint32_t hash = Fnv1a(line);
    description.color = Color::FromHsv(static_cast<float>(hash % 360) / 360.0f, 0.55f, 0.85f);
    // The upper hash bits choose the shape so that it does not simply follow the hue. The 6 must
    // match the number of Shape values.
    description.shape = static_cast<Shape>((hash >> 16) % 6);
    return description;
}

std::shared_ptr<Texture> PlaceholderArt::Generate(std::string_view id, int size)
{
    return Generate(Describe(id), std::string(id), size);
}

std::shared_ptr<Texture> PlaceholderArt::Generate(const Description& description, std::string name, int size)
{
    size = std::max(size, 8);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size, 0);
    const std::uint32_t fill = description.color.ToRgba32();
    const Color darker { description.color.r * 0.55f, description.color.g * 0.55f, description.color.b * 0.55f, 1 };
    const std::uint32_t edge = darker.ToRgba32();
    const float half = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Pixel centres map to shape coordinates, with 0.92 leaving a margin. At size 128,
            // column 0 gives -63.5 / 58.88, about -1.08, just outside. The y formula is flipped
            // because rows run downwards.
            const float nx = (x + 0.5f - half) / (half * 0.92f);
            const float ny = (half - y - 0.5f) / (half * 0.92f);
            if (!InsideShape(description.shape, nx, ny))
                continue;
            // A pixel is on the border if moving it outwards by 10% leaves the shape.
            const bool border = !InsideShape(description.shape, nx * 1.1f, ny * 1.1f);
            pixels[static_cast<std::size_t>(y) * size + x] = border ? edge : fill;
        }
    }
    auto texture = std::make_shared<Texture>(std::move(name), size, size, std::move(pixels));
    if (description.level > 0)
        DrawNumber(*texture, description.level, size);
    return texture;
}

} // namespace engine
