#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Straight-alpha RGBA pictures (0xRRGGBBAA, as engine::Texture holds them) drawn from the colour
// emoji font and a text font, both from Debian packages: the art is made at build time, never
// fetched.
namespace art {

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Canvas(int w, int h);
    // Lays src over this picture with its top-left corner at (x, y).
    void Blit(const Canvas& src, int x, int y);
};

// Throws when the file cannot be written.
void SavePng(const Canvas& canvas, const std::filesystem::path& file);

// "#rrggbb" or "#rrggbbaa".
std::uint32_t ParseColour(const std::string& text);
std::uint32_t Shade(std::uint32_t rgba, float factor);

void FillDisc(Canvas& canvas, float cx, float cy, float radius, std::uint32_t rgba);
void FillRing(Canvas& canvas, float cx, float cy, float inner, float outer, std::uint32_t rgba);
void FillRoundRect(Canvas& canvas, float x0, float y0, float x1, float y1, float radius, std::uint32_t rgba);
// A soap bubble of our own drawing: a clear middle that lets what is inside show, an edge that
// thickens and shifts hue around the rim, a curved gloss at the top left and a glint below.
void FillBubble(Canvas& canvas, float cx, float cy, float radius);
// Top colour to bottom colour between rows y0 and y1.
void FillGradient(Canvas& canvas, int y0, int y1, std::uint32_t top, std::uint32_t bottom);

class Painter {
public:
    Painter(const std::filesystem::path& emojiFont, const std::filesystem::path& textFont);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // The emoji of codepoint scaled to fit a size×size box centred on (cx, cy); throws when the
    // font has no picture for it.
    void Glyph(Canvas& canvas, char32_t codepoint, float cx, float cy, float size, bool mirrored = false) const;
    // One line of text, its left edge at x and its baseline at y.
    void Text(Canvas& canvas, const std::string& text, float x, float y, int pixelSize, std::uint32_t rgba) const;
    float TextWidth(const std::string& text, int pixelSize) const;

    // A picture as described in JSON: {"sky", "ground", "ground_top", "tile", "disc", "ring", "bubble",
    // "glyphs": [{"code", "x", "y", "size", "mirrored"}], "badge"}; positions are fractions of the
    // picture's width and height, sizes of its shorter side.
    Canvas Picture(const nlohmann::json& description, int width, int height) const;

private:
    struct Faces;
    Faces* faces_;
};

std::filesystem::path EmojiFontPath();
std::filesystem::path TextFontPath();

} // namespace art
