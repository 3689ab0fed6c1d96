#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/VectorMath.h"

#include <vector>

namespace engine {

// A 2D shape in its object's local x-y plane, placed by the object's transform. Enabled colliders
// on active objects take part in point probes (Physics2D).
class Collider2D : public Component {
public:
    Vector2 offset;

    // Whether a world point (its x and y) lies inside the shape, edges included.
    bool OverlapPoint(Vector2 worldPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual bool ContainsLocal(Vector2 localPoint) const = 0;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size { 1, 1 };

protected:
    bool ContainsLocal(Vector2 localPoint) const override;
};

// A closed polygon (any winding; self-crossing paths count by the even-odd rule).
class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vector2> points;

protected:
    bool ContainsLocal(Vector2 localPoint) const override;
};

class Physics2D {
public:
    // The first collider containing the point, in the order the colliders were enabled; null when none.
    // With `within`, only colliders at or below that transform count, so one world (the board) is
    // not blocked by another sharing its coordinates (the postcard scene).
    static Collider2D* OverlapPoint(Vector2 worldPoint, const Transform* within = nullptr);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 worldPoint);
};

} // namespace engine
