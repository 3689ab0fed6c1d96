/*
 * Builds a frame's triangles in shared vertex and index arrays, with each mesh command owning one
 * run of indices. BeginMesh opens the run at the current end, and AddQuad and AddTriangleFan
 * extend it, so a command's triangles must all be added before the next mesh begins.
 */
#include "platform/render/DrawList.h"

#include <algorithm>

namespace engine {

namespace {

// Rounds to nearest as lround would for these non-negative values, without the library call
// (four per vertex).
std::uint8_t ToByte(float v)
{
    // Adding a half before the cast cuts off the fraction rounds to nearest: 0.5 gives 128.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

DrawVertex MakeVertex(float x, float y, float u, float v, const Color& color)
{
    return { x, y, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a), u, v };
}

void DrawList::Clear()
{
    vertices.clear();
    indices.clear();
    glyphs.clear();
    text.clear();
    commands.clear();
}

// The prototype's kind and index range are overwritten. The returned reference lasts only until
// another command is appended.
DrawCommand& DrawList::BeginMesh(const DrawCommand& prototype)
{
    commands.push_back(prototype);
    auto& command = commands.back();
    command.kind = DrawKind::Mesh;
    command.firstIndex = static_cast<std::uint32_t>(indices.size());
    command.indexCount = 0;
    return command;
}

void DrawList::AddQuad(
    DrawCommand& command, const float (&corners)[4][2], float u0, float v0, float u1, float v1, const Color& color)
{
    const int base = static_cast<int>(vertices.size());
    vertices.push_back(MakeVertex(corners[0][0], corners[0][1], u0, v0, color));
    vertices.push_back(MakeVertex(corners[1][0], corners[1][1], u1, v0, color));
    vertices.push_back(MakeVertex(corners[2][0], corners[2][1], u1, v1, color));
    vertices.push_back(MakeVertex(corners[3][0], corners[3][1], u0, v1, color));
    // Two triangles share the diagonal from corner 0 to corner 2; with base 8 the indices are 8,
    // 9, 10, 8, 10, 11.
    for (int i : { 0, 1, 2, 0, 2, 3 })
        indices.push_back(base + i);
    command.indexCount += 6;
}

// The fan must not point into this list's own vertices, which may move while growing. Five points
// make three triangles around the first one, or nine indices.
void DrawList::AddTriangleFan(DrawCommand& command, const DrawVertex* fan, std::size_t count)
{
    if (count < 3)
        return;
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), fan, fan + count);
    for (std::size_t i = 1; i + 1 < count; ++i) {
        indices.push_back(base);
        indices.push_back(base + static_cast<int>(i));
        indices.push_back(base + static_cast<int>(i) + 1);
        command.indexCount += 3;
    }
}

std::vector<const DrawCommand*> DrawList::Find(std::string_view name) const
{
    std::vector<const DrawCommand*> found;
    for (const auto& command : commands) {
        if (command.name == name)
            found.push_back(&command);
    }
    return found;
}

} // namespace engine
