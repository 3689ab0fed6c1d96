#pragma once

#include "platform/render/Color.h"
#include "platform/render/FontMetrics.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

// Layout-compatible with SDL_Vertex so the SDL backend hands the arrays over without copying.
struct DrawVertex {
    float x = 0, y = 0; // screen pixels, y down
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

struct ClipRect {
    float x = 0, y = 0, width = 0, height = 0; // screen pixels
    bool operator==(const ClipRect&) const = default;
};

struct DrawGlyph {
    char32_t codepoint = 0;
    float x = 0; // pen position, screen pixels
    float baseline = 0;
    std::uint32_t color = 0xffffffff; // RRGGBBAA
};

enum class DrawKind : std::uint8_t { Mesh, Text };

struct DrawCommand {
    DrawKind kind = DrawKind::Mesh;
    int sortingLayer = 0; // value of the sorting layer (its position in the layer list)
    int sortingOrder = 0;
    int canvas = 0; // index of the canvas (or world renderer) in draw order
    const Texture* texture = nullptr; // none: plain colour
    std::uint32_t firstIndex = 0, indexCount = 0; // Mesh: range of DrawList::indices
    std::uint32_t firstGlyph = 0, glyphCount = 0; // Text: range of DrawList::glyphs
    std::uint32_t textBegin = 0, textLength = 0; // Text: the visible characters, in DrawList::text
    std::string_view fontFamily;
    FontStyle fontStyle = FontStyle::Normal;
    int fontPixelSize = 0;
    bool clipped = false;
    ClipRect clip;
    // Where the element sits: screen-pixel centre and size before rotation, rotation in degrees
    // (counter-clockwise on screen), overall colour, and the element's name.
    float centerX = 0, centerY = 0, width = 0, height = 0, rotation = 0;
    Color color;
    std::string_view name;
};

// One frame's drawing, in draw order. Clear() keeps the capacity so that steady frames do not allocate.
class DrawList {
public:
    void Clear();

    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    std::vector<DrawGlyph> glyphs;
    std::string text;
    std::vector<DrawCommand> commands;
    int width = 0, height = 0; // target size in pixels
    Color background = Color::Black();

    // Appends a textured quad from four screen corners (top-left, top-right, bottom-right,
    // bottom-left) and its texture rectangle in normalised coordinates.
    void AddQuad(
        DrawCommand& command, const float (&corners)[4][2], float u0, float v0, float u1, float v1, const Color& color);
    // Starts a mesh command; add triangles with AddQuad/AddTriangleFan, then EndMesh.
    DrawCommand& BeginMesh(const DrawCommand& prototype);
    void AddTriangleFan(DrawCommand& command, const DrawVertex* fan, std::size_t count);
    std::string_view Text(const DrawCommand& command) const
    {
        return std::string_view(text).substr(command.textBegin, command.textLength);
    }
    // The commands that carry a given element name, in draw order; for tests.
    std::vector<const DrawCommand*> Find(std::string_view name) const;
};

DrawVertex MakeVertex(float x, float y, float u, float v, const Color& color);

} // namespace engine
