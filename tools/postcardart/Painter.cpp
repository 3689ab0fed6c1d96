/*
 * Draws pictures in software into a canvas of 0xRRGGBBAA pixels and saves them as PNG. Shapes are
 * signed distance functions that Fill turns into coverage; shapes, glyphs, text and blits all end
 * in Over, the one place where pixels are blended. Picture reads a JSON description and paints its
 * layers back to front, with the emoji and text faces that the Painter opened. Loading a glyph or
 * setting a size changes a face even in the const methods, so one Painter must not draw on two
 * threads at once.
 */
#include "Painter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace art {

namespace {

// Colour already multiplied by alpha. Blending and averaging are then plain sums, and clear pixels
// add no colour of their own. The defaults are a fully clear pixel.
struct Premultiplied {
    float r = 0, g = 0, b = 0, a = 0;
};

// The canvas stores straight colour, so the channels are multiplied by alpha here: 0xff000080
// becomes r and a of about 0.5, g and b of 0.
Premultiplied Unpack(std::uint32_t rgba)
{
    const float a = static_cast<float>(rgba & 0xff) / 255.0f;
    return { static_cast<float>(rgba >> 24) / 255.0f * a, static_cast<float>((rgba >> 16) & 0xff) / 255.0f * a,
        static_cast<float>((rgba >> 8) & 0xff) / 255.0f * a, a };
}

std::uint32_t Pack(Premultiplied p)
{
    // A clear pixel has no colour to recover, and the division by alpha below would be by zero.
    if (p.a <= 0)
        return 0;
    // Divides alpha out again; the clamp catches sums that rounding pushed past 1, and the added
    // 0.5 rounds to the nearest step.
    const auto channel
        = [&](float v) { return static_cast<std::uint32_t>(std::clamp(v / p.a, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return channel(p.r) << 24 | channel(p.g) << 16 | channel(p.b) << 8
        | static_cast<std::uint32_t>(std::clamp(p.a, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Source-over blending. Coordinates off the canvas are dropped here, so callers may draw shapes
// that hang over an edge. Half-opaque white over opaque black: keep is 0.5, giving 0.5 grey with
// alpha 1.
void Over(Canvas& canvas, int x, int y, Premultiplied src)
{
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height || src.a <= 0)
        return;
    auto& pixel = canvas.pixels[static_cast<std::size_t>(y) * canvas.width + x];
    const auto dst = Unpack(pixel);
    const float keep = 1 - src.a;
    pixel = Pack({ src.r + dst.r * keep, src.g + dst.g * keep, src.b + dst.b * keep, src.a + dst.a * keep });
}

// Alpha is scaled along with the colour, which keeps the result premultiplied.
Premultiplied Scaled(std::uint32_t rgba, float coverage)
{
    auto p = Unpack(rgba);
    return { p.r * coverage, p.g * coverage, p.b * coverage, p.a * coverage };
}

// Coverage of a pixel by a shape given as a signed distance (negative inside), one pixel of soft edge.
float Coverage(float distance)
{
    // An edge through the pixel's centre (distance 0) gives 0.5; half a pixel inside gives 1, half
    // a pixel outside 0.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// Tests each pixel of the canvas at its centre, hence the 0.5, so the cost depends on the canvas
// and not on the shape. The distance must be in pixels, or the soft edge is no longer one pixel
// wide.
template <class Distance> void Fill(Canvas& canvas, std::uint32_t rgba, Distance distance)
{
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            const float c = Coverage(distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
            if (c > 0)
                Over(canvas, x, y, Scaled(rgba, c));
        }
}

float Number(const nlohmann::json& json, const char* key, float fallback)
{
    return json.contains(key) ? json.at(key).get<float>() : fallback;
}

// The code is a JSON string of hex digits: "2728" gives U+2728. Text that does not start as a hex
// number makes stoul throw.
char32_t Codepoint(const nlohmann::json& code)
{
    return static_cast<char32_t>(std::stoul(code.get<std::string>(), nullptr, 16));
}

} // namespace

// Starts fully clear. The width is widened before the multiplication so that the product is not
// computed in int.
Canvas::Canvas(int w, int h)
    : width(w)
    , height(h)
    , pixels(static_cast<std::size_t>(w) * h, 0)
{ }

// Blends rather than copies: clear source pixels leave what is already there, and parts beyond the
// edges are cut off.
void Canvas::Blit(const Canvas& src, int x, int y)
{
    for (int sy = 0; sy < src.height; ++sy)
        for (int sx = 0; sx < src.width; ++sx)
            Over(*this, x + sx, y + sy, Unpack(src.pixels[static_cast<std::size_t>(sy) * src.width + sx]));
}

void SavePng(const Canvas& canvas, const std::filesystem::path& file)
{
    std::filesystem::create_directories(file.parent_path());
    // The surface borrows the canvas's pixels without copying them, so freeing it leaves them
    // alone; the const_cast only satisfies SDL's signature. RGBA8888 names the order within a
    // 32-bit value, which matches 0xRRGGBBAA on either byte order.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(canvas.pixels.data()),
        canvas.width, canvas.height, 32, canvas.width * 4, SDL_PIXELFORMAT_RGBA8888);
    const bool saved = surface && IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved)
        throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
}

// Takes seven or nine characters and drops the first. Without alpha digits the colour is opaque:
// "#ffd54f" becomes 0xffd54fff.
std::uint32_t ParseColour(const std::string& text)
{
    if (text.size() != 7 && text.size() != 9)
        throw std::runtime_error("not a colour: " + text);
    const auto value = static_cast<std::uint32_t>(std::stoul(text.substr(1), nullptr, 16));
    return text.size() == 7 ? value << 8 | 0xff : value;
}

// Darkens below 1 and lightens above it, leaving alpha as it is. At 1.12 a channel of 200 becomes
// 224, while 240 would pass 255 and is held there.
std::uint32_t Shade(std::uint32_t rgba, float factor)
{
    const auto channel = [&](int shift) {
        const float v = static_cast<float>((rgba >> shift) & 0xff) * factor;
        return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 255.0f)) << shift;
    };
    return channel(24) | channel(16) | channel(8) | (rgba & 0xff);
}

void FillDisc(Canvas& canvas, float cx, float cy, float radius, std::uint32_t rgba)
{
    Fill(canvas, rgba, [&](float x, float y) { return std::hypot(x - cx, y - cy) - radius; });
}

void FillRing(Canvas& canvas, float cx, float cy, float inner, float outer, std::uint32_t rgba)
{
    Fill(canvas, rgba, [&](float x, float y) {
        const float d = std::hypot(x - cx, y - cy);
        // The larger of two distances is the overlap of two shapes: inside the outer circle and
        // outside the inner one. With radii 8 and 10, d = 9 gives -1 (inside) and d = 7 gives 1
        // (outside).
        return std::max(d - outer, inner - d);
    });
}

void FillRoundRect(Canvas& canvas, float x0, float y0, float x1, float y1, float radius, std::uint32_t rgba)
{
    const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // Half sizes of the box left after taking the radius off each side; the corner circles are
    // centred on its corners.
    const float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
    Fill(canvas, rgba, [&](float x, float y) {
        const float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
        // The first term measures from outside the inner box, the second is negative within it,
        // and taking off the radius grows the box back with round corners. For a 10 by 10 box with
        // radius 2, the middle of the right side has qx = 2 and a distance of 0.
        return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
    });
}

// Each pixel gets the tinted film and then the outline; the highlights follow in passes of their
// own, so that they lie on top.
void FillBubble(Canvas& canvas, float cx, float cy, float radius)
{
    constexpr float Pi = 3.14159265f;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            // Distance in radii, 1 at the rim. Coverage needs pixels, so the lines below multiply
            // by radius again.
            const float d = std::hypot(dx, dy) / radius;
            const float edge = Coverage((d - 1) * radius);
            if (edge <= 0)
                continue;
            // Thin film: nearly clear in the middle, denser toward the rim, as light grazes it.
            const float film = 0.08f + 0.6f * std::pow(std::min(d, 1.0f), 5.0f);
            // The rim's tint turns from sky blue through violet to a warm gold around the bubble.
            const float angle = std::atan2(dy, dx);
            const float r = 0.62f + 0.3f * std::sin(angle + 0.6f), g = 0.78f + 0.18f * std::sin(angle + 2.6f),
                        b = 0.9f + 0.1f * std::sin(angle + 4.4f);
            // The film's alpha runs from 0.08 in the middle to 0.68 at the rim; the colour is
            // multiplied by it because Over expects premultiplied values.
            Over(canvas, x, y, { r * film * edge, g * film * edge, b * film * edge, film * edge });
            // A crisp sky-blue outline, so the bubble reads on a pale cell as on a dark one.
            const float outline = Coverage(std::abs(d - 0.97f) * radius - radius * 0.025f) * 0.9f;
            Over(canvas, x, y, { 0.45f * outline, 0.72f * outline, 0.92f * outline, outline });
        }
    // The gloss: a crescent along the upper left of the rim, and a round glint inside it.
    Fill(canvas, 0xffffffd0, [&](float x, float y) {
        const float dx = x - cx, dy = y - cy;
        const float band = std::abs(std::hypot(dx, dy) - radius * 0.76f) - radius * 0.075f;
        const float angle = std::atan2(dy, dx);
        // With y pointing down, an angle of -2.3 is the upper left. The crescent reaches 0.55 to
        // each side, from -2.85 to -1.75, clear of the jump in atan2 at plus or minus Pi.
        const float across = std::abs(angle + 2.3f) - 0.55f;
        // Multiplying the angle by a radius near the band's own turns it into an arc length in
        // pixels, so the ends are about as soft as the sides.
        return std::max(band, across * radius * 0.8f);
    });
    FillDisc(canvas, cx - radius * 0.2f, cy - radius * 0.52f, radius * 0.09f, 0xffffffe8);
    // A faint reflection at the lower right, as on a real bubble.
    Fill(canvas, 0xffffff70, [&](float x, float y) {
        const float dx = x - cx, dy = y - cy;
        const float band = std::abs(std::hypot(dx, dy) - radius * 0.8f) - radius * 0.04f;
        const float across = std::abs(std::atan2(dy, dx) - Pi / 4) - 0.35f;
        return std::max(band, across * radius * 0.8f);
    });
}

// Fills rows y0 up to but not including y1, blending over what is there, so translucent colours
// let it show.
void FillGradient(Canvas& canvas, int y0, int y1, std::uint32_t top, std::uint32_t bottom)
{
    const auto a = Unpack(top), b = Unpack(bottom);
    for (int y = std::max(0, y0); y < std::min(canvas.height, y1); ++y) {
        // Counted from the unclipped y0, so a gradient that starts above the canvas keeps its
        // slope. Rows 0 to 4 get 0, 0.25, 0.5, 0.75 and 1; a single row takes the top colour
        // instead of dividing by zero.
        const float t = y1 > y0 + 1 ? static_cast<float>(y - y0) / static_cast<float>(y1 - y0 - 1) : 0;
        const Premultiplied p { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t };
        for (int x = 0; x < canvas.width; ++x)
            Over(canvas, x, y, p);
    }
}

struct Painter::Faces {
    FT_Library library = nullptr;
    FT_Face emoji = nullptr;
    FT_Face text = nullptr;
};

Painter::Painter(const std::filesystem::path& emojiFont, const std::filesystem::path& textFont)
    : faces_(new Faces)
{
    if (FT_Init_FreeType(&faces_->library) != 0)
        throw std::runtime_error("cannot start FreeType");
    // The order matters: the face must be open before its flags and sizes are read. The first
    // fixed size is selected once, and Glyph scales its bitmaps to whatever size is asked for.
    if (FT_New_Face(faces_->library, emojiFont.c_str(), 0, &faces_->emoji) != 0 || !FT_HAS_COLOR(faces_->emoji)
        || faces_->emoji->num_fixed_sizes < 1 || FT_Select_Size(faces_->emoji, 0) != 0)
        throw std::runtime_error("cannot read the colour emoji font " + emojiFont.string());
    if (FT_New_Face(faces_->library, textFont.c_str(), 0, &faces_->text) != 0)
        throw std::runtime_error("cannot read the text font " + textFont.string());
}

Painter::~Painter()
{
    // This also closes both faces, which belong to the library.
    FT_Done_FreeType(faces_->library);
    delete faces_;
}

// Centres the glyph on cx, cy with its longer side at size pixels. A glyph that is missing or has
// no colour bitmap throws instead of leaving a gap.
void Painter::Glyph(Canvas& canvas, char32_t codepoint, float cx, float cy, float size, bool mirrored) const
{
    FT_Face face = faces_->emoji;
    const auto index = FT_Get_Char_Index(face, codepoint);
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_COLOR) != 0
        || face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA)
        throw std::runtime_error("the emoji font has no colour picture for U+" + std::to_string(codepoint));
    // The bitmap lives in the face's glyph slot, so no other glyph may be loaded from this face
    // until drawing is done.
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int sw = static_cast<int>(bitmap.width), sh = static_cast<int>(bitmap.rows);
    const auto source = [&](int x, int y) {
        const unsigned char* p = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch + x * 4;
        // FreeType's BGRA bytes are already premultiplied, so they are only reordered and not
        // multiplied by alpha again.
        return Premultiplied { p[2] / 255.0f, p[1] / 255.0f, p[0] / 255.0f, p[3] / 255.0f };
    };
    // A 136 by 128 bitmap drawn at size 68 gets scale 0.5 and covers 68 by 64 pixels.
    const float scale = size / static_cast<float>(std::max(sw, sh));
    const float dw = static_cast<float>(sw) * scale, dh = static_cast<float>(sh) * scale;
    const float left = cx - dw / 2, top = cy - dh / 2;
    // The source point under a target point, mirrored when asked.
    const auto sourceAt = [&](float x, float y) {
        const float u = (x - left) / scale;
        return std::pair { mirrored ? static_cast<float>(sw) - u : u, (y - top) / scale };
    };
    // Enlarged, a pixel blends its four nearest source pixels: taking the nearest one alone shows
    // the glyph's pixels as blocks.
    const auto blended = [&](float u, float v) {
        // Source pixel centres lie at half coordinates. For u = 3.25, fu is 2.75, so pixel 2
        // weighs 0.25 and pixel 3 weighs 0.75.
        const float fu = u - 0.5f, fv = v - 0.5f;
        const int x0 = static_cast<int>(std::floor(fu)), y0 = static_cast<int>(std::floor(fv));
        const float tx = fu - static_cast<float>(x0), ty = fv - static_cast<float>(y0);
        Premultiplied sum;
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                const int sx = x0 + i, sy = y0 + j;
                // A neighbour beyond the bitmap counts as clear, which fades the glyph's border.
                if (sx < 0 || sy < 0 || sx >= sw || sy >= sh)
                    continue;
                const float w = (i ? tx : 1 - tx) * (j ? ty : 1 - ty);
                const auto p = source(sx, sy);
                sum = { sum.r + w * p.r, sum.g + w * p.g, sum.b + w * p.b, sum.a + w * p.a };
            }
        return sum;
    };
    // Shrunk, each target pixel averages a grid of source samples, enough to cover its footprint.
    const int samples = std::clamp(static_cast<int>(std::ceil(1.5f / scale)), 1, 4);
    for (int y = static_cast<int>(std::floor(top)); y < static_cast<int>(std::ceil(top + dh)); ++y)
        for (int x = static_cast<int>(std::floor(left)); x < static_cast<int>(std::ceil(left + dw)); ++x) {
            if (scale > 1) {
                const auto [u, v] = sourceAt(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                Over(canvas, x, y, blended(u, v));
                continue;
            }
            // Scale 1 takes a grid of 2 by 2 samples, scale 0.5 one of 3 by 3; below that the grid
            // stops at 4 by 4.
            Premultiplied sum;
            for (int j = 0; j < samples; ++j)
                for (int i = 0; i < samples; ++i) {
                    const auto [u, v] = sourceAt(
                        static_cast<float>(x) + (i + 0.5f) / samples, static_cast<float>(y) + (j + 0.5f) / samples);
                    const int sx = static_cast<int>(u), sy = static_cast<int>(v);
                    // u and v are tested themselves because the cast rounds toward zero: -0.4
                    // would become pixel 0.
                    if (u < 0 || v < 0 || sx >= sw || sy >= sh)
                        continue;
                    const auto p = source(sx, sy);
                    sum = { sum.r + p.r, sum.g + p.g, sum.b + p.b, sum.a + p.a };
                }
            // Skipped samples count too, so a pixel half off the glyph ends up about half as
            // opaque.
            const float n = static_cast<float>(samples * samples);
            Over(canvas, x, y, { sum.r / n, sum.g / n, sum.b / n, sum.a / n });
        }
}

// x is where the pen starts and y is the baseline, not the top of the text. Each byte is looked up
// as one character code.
void Painter::Text(Canvas& canvas, const std::string& text, float x, float y, int pixelSize, std::uint32_t rgba) const
{
    FT_Face face = faces_->text;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    float pen = x;
    for (unsigned char c : text) {
        // A character that fails to load takes no room; TextWidth skips it likewise, so the two
        // agree.
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0)
            continue;
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        const int left = static_cast<int>(pen) + face->glyph->bitmap_left;
        // bitmap_top counts upward from the baseline while canvas rows count downward, hence the
        // subtraction.
        const int top = static_cast<int>(y) - face->glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (unsigned col = 0; col < bitmap.width; ++col) {
                const float coverage = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + col] / 255.0f;
                Over(canvas, left + static_cast<int>(col), top + static_cast<int>(row), Scaled(rgba, coverage));
            }
        // Advances come in 64ths of a pixel: 640 moves the pen by 10. The pen keeps the fraction,
        // so rounding does not add up along the line.
        pen += static_cast<float>(face->glyph->advance.x) / 64.0f;
    }
}

// Sums the advances Text would use without rendering, so a caller can centre a line before drawing
// it.
float Painter::TextWidth(const std::string& text, int pixelSize) const
{
    FT_Face face = faces_->text;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    float width = 0;
    for (unsigned char c : text)
        if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0)
            width += static_cast<float>(face->glyph->advance.x) / 64.0f;
    return width;
}

// Each layer is optional and covers the ones before it, so the order of the blocks is the stacking
// order; an empty description gives a clear canvas. Positions and sizes are fractions of the
// canvas, which lets one description serve several sizes.
Canvas Painter::Picture(const nlohmann::json& description, int width, int height) const
{
    Canvas canvas(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height), side = std::min(w, h);
    if (description.contains("sky")) {
        const auto& sky = description.at("sky");
        FillGradient(canvas, 0, height, ParseColour(sky.at(0)), ParseColour(sky.at(1)));
    }
    if (description.contains("ground")) {
        const auto ground = ParseColour(description.at("ground"));
        const int top = static_cast<int>(Number(description, "ground_top", 0.65f) * h);
        FillGradient(canvas, top, height, ground, Shade(ground, 0.75f));
    }
    if (description.contains("tile")) {
        const auto tile = ParseColour(description.at("tile"));
        // The darker, larger rectangle stays visible around the second one as a border of 4% of
        // each side.
        FillRoundRect(canvas, w * 0.04f, h * 0.04f, w * 0.96f, h * 0.96f, w * 0.2f, Shade(tile, 0.7f));
        FillRoundRect(canvas, w * 0.08f, h * 0.08f, w * 0.92f, h * 0.92f, w * 0.17f, tile);
    }
    if (description.contains("disc")) {
        const auto disc = ParseColour(description.at("disc"));
        const float radius = Number(description, "disc_size", 0.46f) * side;
        FillDisc(canvas, w / 2, h / 2, radius, Shade(disc, 0.72f));
        FillDisc(canvas, w / 2, h / 2, radius * 0.92f, disc);
        // A smaller, lighter disc set above the middle makes the disc look lit from above.
        FillDisc(canvas, w / 2, h * 0.42f, radius * 0.6f, Shade(disc, 1.12f));
    }
    if (description.contains("ring")) {
        // Uses the same key and default as the disc, so the ring straddles the disc's edge, from
        // 0.9 to 1.02 of its radius.
        const float radius = Number(description, "disc_size", 0.46f) * side;
        FillRing(canvas, w / 2, h / 2, radius * 0.9f, radius * 1.02f, ParseColour(description.at("ring")));
    }
    if (description.value("bubble", false))
        FillBubble(canvas, w / 2, h / 2, side * 0.47f);
    for (const auto& glyph : description.value("glyphs", nlohmann::json::array()))
        Glyph(canvas, Codepoint(glyph.at("code")), Number(glyph, "x", 0.5f) * w, Number(glyph, "y", 0.5f) * h,
            Number(glyph, "size", 0.7f) * side, glyph.value("mirrored", false));
    if (description.contains("badge")) {
        const auto text = std::to_string(description.at("badge").get<int>());
        // Keeps a 3% margin from the lower right corner: on a 100 by 100 canvas r is 13 and the
        // centre lies at 84, so the badge ends at 97.
        const float r = side * 0.13f, cx = w - r - side * 0.03f, cy = h - r - side * 0.03f;
        FillDisc(canvas, cx, cy, r, 0x3a2f2aff);
        FillDisc(canvas, cx, cy, r * 0.84f, 0xfff8e1ff);
        const int px = static_cast<int>(r * 1.3f);
        // Half the text's width to the left centres it across; the baseline goes 0.36 of the text
        // size below the centre, which puts the digits roughly in the middle.
        Text(canvas, text, cx - TextWidth(text, px) / 2, cy + static_cast<float>(px) * 0.36f, px, 0x3a2f2aff);
    }
    return canvas;
}

std::filesystem::path EmojiFontPath()
{
    return "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
}

std::filesystem::path TextFontPath()
{
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

} // namespace art
