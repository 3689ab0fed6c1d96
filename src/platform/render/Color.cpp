/*
 * Converts colours between float components, packed RRGGBBAA numbers, HSV and text. Packed values,
 * named colours and hex text all pass through FromBytes, which divides by 255, while ToRgba32
 * clamps and rounds on the way back, so a colour made from bytes returns the same bytes.
 */
#include "platform/render/Color.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {

namespace {

std::uint8_t ToByte(float v)
{
    // Clamping first keeps out-of-range components from wrapping round in the byte; 0.5 becomes
    // 127.5 and rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Packed as RRGGBBAA. Parse compares names exactly, so "Red" is not found.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 14> namedColors { {
    { "white", 0xffffffff },
    { "black", 0x000000ff },
    { "red", 0xff0000ff },
    { "green", 0x00ff00ff },
    { "blue", 0x0000ffff },
    { "yellow", 0xffff00ff },
    { "orange", 0xffa500ff },
    { "purple", 0xa020f0ff },
    { "grey", 0x808080ff },
    { "gray", 0x808080ff },
    { "lightblue", 0xadd8e6ff },
    { "brown", 0xa52a2aff },
    { "cyan", 0x00ffffff },
    { "magenta", 0xff00ffff },
} };

} // namespace

Color Color::FromRgba32(std::uint32_t rgba)
{
    return FromBytes(static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
        static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba));
}

Color Color::FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a)
{
    return { r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f };
}

Color Color::FromHsv(float hue, float saturation, float value, float alpha)
{
    // Hue counts in turns and wraps: -0.25 becomes 0.75.
    hue = hue - std::floor(hue);
    const float h = hue * 6.0f;
    // A tiny negative hue can round up to exactly 1 above, giving h = 6; the remainder brings that
    // back to sector 0.
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float p = value * (1 - saturation);
    const float q = value * (1 - saturation * f);
    const float t = value * (1 - saturation * (1 - f));
    // In each sector one channel stays at value, one at p, and the third moves between them. Hue
    // 0.25 with full saturation and value gives h = 1.5, sector 1, f = 0.5, q = 0.5 and so (0.5,
    // 1, 0).
    switch (sector) {
    case 0:
        return { value, t, p, alpha };
    case 1:
        return { q, value, p, alpha };
    case 2:
        return { p, value, t, alpha };
    case 3:
        return { p, q, value, alpha };
    case 4:
        return { t, p, value, alpha };
    default:
        return { value, p, q, alpha };
    }
}

std::optional<Color> Color::Parse(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    if (text.front() != '#') {
        for (const auto& [name, value] : namedColors) {
            if (name == text)
                return FromRgba32(value);
        }
        return std::nullopt;
    }
    text.remove_prefix(1);
    // Checking all digits first means the lambdas below never see HexDigit's -1.
    for (char c : text) {
        if (HexDigit(c) < 0)
            return std::nullopt;
    }
    auto byteAt
        = [&](std::size_t i) { return static_cast<std::uint8_t>(HexDigit(text[i]) * 16 + HexDigit(text[i + 1])); };
    if (text.size() == 3) {
        // Times 17 repeats the digit, so "#f80" reads as "#ff8800": 15 * 17 = 255, 8 * 17 = 136.
        auto nibble = [&](std::size_t i) { return static_cast<std::uint8_t>(HexDigit(text[i]) * 17); };
        return FromBytes(nibble(0), nibble(1), nibble(2));
    }
    if (text.size() == 6)
        return FromBytes(byteAt(0), byteAt(2), byteAt(4));
    if (text.size() == 8)
        return FromBytes(byteAt(0), byteAt(2), byteAt(4), byteAt(6));
    return std::nullopt;
}

std::uint32_t Color::ToRgba32() const
{
    // Each byte is widened before the shift; a plain byte would become a signed int, and a shift
    // by 24 could reach its sign bit.
    return (std::uint32_t { ToByte(r) } << 24) | (std::uint32_t { ToByte(g) } << 16)
        | (std::uint32_t { ToByte(b) } << 8) | std::uint32_t { ToByte(a) };
}

// t is not clamped, so values outside 0..1 run past either end.
Color Lerp(const Color& from, const Color& to, float t)
{
    return { from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
        from.a + (to.a - from.a) * t };
}

} // namespace engine
