#pragma once

#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/VectorMath.h"

#include <memory>
#include <vector>

namespace lumvale {

// The render mesh of the object's 2D polygon shape (its PolygonCollider2D), in the object's own
// space, so particles can emit from the outline of a picture.
class PolygonShapeToMesh : public engine::Component {
public:
    // The last mesh built.
    std::shared_ptr<engine::Mesh> mesh;

    // Null, with an error, when the object has no polygon of at least three points.
    std::shared_ptr<engine::Mesh> CreateMesh();

    // Ear clipping of a simple polygon in either winding; a polygon it cannot cut gives the
    // triangles found so far.
    static engine::Mesh Triangulate(const std::vector<engine::Vector2>& points);
};

} // namespace lumvale
