#pragma once

#include "platform/scene/VectorMath.h"

#include <cstdint>
#include <vector>

namespace engine {

// Triangles over vertices in an object's local space: three indices per triangle.
struct Mesh {
    std::vector<Vector3> vertices;
    std::vector<std::int32_t> triangles;

    std::size_t TriangleCount() const { return triangles.size() / 3; }
};

} // namespace engine
