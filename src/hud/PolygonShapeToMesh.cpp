/*
 * Turns a polygon collider's outline into a triangle mesh by ear clipping. CreateMesh passes the
 * collider's points to Triangulate, which copies them unchanged as vertices and then cuts corners
 * off a list of indices, so triangles refer to points by their place in the outline.
 */
#include "hud/PolygonShapeToMesh.h"

#include "platform/core/Log.h"
#include "platform/scene/Collider2D.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace lumvale {

namespace {

// Twice the signed area of the triangle o, a, b, positive for a counter-clockwise turn: (0,0),
// (1,0), (0,1) gives 1.
float Cross(engine::Vector2 o, engine::Vector2 a, engine::Vector2 b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Expects a, b, c counter-clockwise. Points on an edge count as inside, so a vertex touching a
// candidate ear blocks it.
bool Inside(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b, engine::Vector2 c)
{
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

} // namespace

engine::Mesh PolygonShapeToMesh::Triangulate(const std::vector<engine::Vector2>& points)
{
    engine::Mesh result;
    for (const auto& point : points)
        result.vertices.push_back(point);
    if (points.size() < 3)
        return result;
    // Counter-clockwise from here on: a clockwise outline is walked backwards.
    float area = 0;
    // Sums twice the signed area, the modulo closing the outline. For (0,0), (0,1), (1,0) the sum
    // is -1, so the indices are reversed to 2, 1, 0.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto& a = points[i];
        const auto& b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    std::vector<std::int32_t> left(points.size());
    std::iota(left.begin(), left.end(), 0);
    if (area < 0)
        std::reverse(left.begin(), left.end());

    // Counts corners refused in a row. When it reaches the number of vertices left, a whole round
    // found no ear and the loop gives up instead of spinning forever.
    std::size_t misses = 0;
    std::size_t at = 0;
    while (left.size() > 3 && misses < left.size()) {
        const auto n = left.size();
        const auto ia = left[(at + n - 1) % n], ib = left[at % n], ic = left[(at + 1) % n];
        const auto &a = points[static_cast<std::size_t>(ia)], &b = points[static_cast<std::size_t>(ib)],
                   &c = points[static_cast<std::size_t>(ic)];
        bool ear = Cross(a, b, c) > 0;
        for (std::size_t k = 0; ear && k < n; ++k) {
            const auto other = left[k];
            if (other != ia && other != ib && other != ic && Inside(points[static_cast<std::size_t>(other)], a, b, c))
                ear = false;
        }
        if (ear) {
            result.triangles.insert(result.triangles.end(), { ia, ib, ic });
            // The index stays put after a cut and so names the next vertex; the modulo below wraps
            // it when the last entry was removed.
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(at % n));
            misses = 0;
        } else {
            ++at;
            ++misses;
        }
        at %= left.size();
    }
    // The last three vertices form a triangle unless they lie on a line or turn clockwise.
    if (left.size() == 3
        && Cross(points[static_cast<std::size_t>(left[0])], points[static_cast<std::size_t>(left[1])],
               points[static_cast<std::size_t>(left[2])])
            > 0)
        result.triangles.insert(result.triangles.end(), { left[0], left[1], left[2] });
    return result;
}

std::shared_ptr<engine::Mesh> PolygonShapeToMesh::CreateMesh()
{
    const auto* polygon = GetComponent<engine::PolygonCollider2D>();
    // On failure the mesh field keeps the previously built mesh, although the caller gets null.
    if (!polygon || polygon->points.size() < 3) {
        engine::Log::Error(GetGameObject().Name() + ": no polygon shape to build the outline mesh from");
        return nullptr;
    }
    mesh = std::make_shared<engine::Mesh>(Triangulate(polygon->points));
    return mesh;
}

} // namespace lumvale
