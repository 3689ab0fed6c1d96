/*
 * A plain colour value with conversions to and from bytes, packed numbers, HSV and text;
 * components are stored as given and clamped only when ToRgba32 packs them.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Linear RGBA with components in [0, 1].
struct Color {
    // A default colour is opaque white, which leaves another colour unchanged when multiplied with
    // it.
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color White() { return { 1, 1, 1, 1 }; }
    static constexpr Color Black() { return { 0, 0, 0, 1 }; }
    static constexpr Color Clear() { return { 0, 0, 0, 0 }; }
    static Color FromRgba32(std::uint32_t rgba);
    static Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
    static Color FromHsv(float hue, float saturation, float value, float alpha = 1);

    // "#RRGGBB", "#RRGGBBAA", "#RGB" or a colour name ("white", "grey", "red", ...).
    static std::optional<Color> Parse(std::string_view text);

    std::uint32_t ToRgba32() const;
    Color WithAlpha(float alpha) const { return { r, g, b, alpha }; }
    Color operator*(const Color& o) const { return { r * o.r, g * o.g, b * o.b, a * o.a }; }
    // Compares the floats exactly, so colours that pack to the same bytes may still differ.
    bool operator==(const Color&) const = default;
};

Color Lerp(const Color& from, const Color& to, float t);

} // namespace engine
