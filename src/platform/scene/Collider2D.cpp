/*
 * Answers which enabled 2D shapes contain a world point. Colliders enter a shared list when
 * enabled and leave it when disabled, and probes walk that list in order. Each candidate moves the
 * point into its own local space, subtracts its offset and leaves the final test to its shape.
 */
#include "platform/scene/Collider2D.h"

#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
std::vector<Collider2D*>& Registry()
{
    static std::vector<Collider2D*> colliders;
    return colliders;
}
} // namespace

void Collider2D::OnEnable()
{
    Registry().push_back(this);
}

void Collider2D::OnDisable()
{
    // Leaving the list here keeps probes from reaching a dead collider; enabling again puts it at
    // the back.
    std::erase(Registry(), this);
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const
{
    const Transform& t = GetTransform();
    // A shape scaled to nothing (a hidden view) covers no point.
    const Vector3 scale = t.LossyScale();
    if (scale.x == 0 || scale.y == 0)
        return false;
    // Probe along the view axis: the point at the collider's own depth.
    const Vector3 world { worldPoint.x, worldPoint.y, t.Position().z };
    const Vector3 local = t.InverseTransformPoint(world);
    // A tiny scale can still overflow the inverse to infinity or NaN.
    if (!std::isfinite(local.x) || !std::isfinite(local.y))
        return false;
    return ContainsLocal(Vector2 { local.x, local.y } - offset);
}

bool BoxCollider2D::ContainsLocal(Vector2 p) const
{
    // Size 1 by 1 covers -0.5 to 0.5 on both axes, borders included.
    return std::abs(p.x) <= size.x / 2 && std::abs(p.y) <= size.y / 2;
}

bool PolygonCollider2D::ContainsLocal(Vector2 p) const
{
    const std::size_t n = points.size();
    if (n < 3)
        return false;
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge is tested too.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 a = points[i], b = points[j];
        // On an edge counts as inside.
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // A near-zero cross product means p is on the edge's infinite line; the range checks limit
        // that to the segment.
        if (std::abs(cross) < 1e-5f && p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x)
            && p.y >= std::min(a.y, b.y) && p.y <= std::max(a.y, b.y))
            return true;
        // Counts edges crossed by a ray towards +x. In a square from (0,0) to (2,2), point (1,1)
        // crosses only the side at x = 2, so one flip leaves it inside. Horizontal edges fail the
        // first test, which also prevents division by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

Collider2D* Physics2D::OverlapPoint(Vector2 worldPoint, const Transform* within)
{
    for (Collider2D* collider : Registry()) {
        if (within && &collider->GetTransform() != within && !collider->GetTransform().IsChildOf(*within))
            continue;
        // Checked although the list holds enabled colliders, because the flags change before the
        // manager is told.
        if (collider->IsActiveAndEnabled() && collider->OverlapPoint(worldPoint))
            return collider;
    }
    return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 worldPoint)
{
    std::vector<Collider2D*> hits;
    for (Collider2D* collider : Registry())
        if (collider->IsActiveAndEnabled() && collider->OverlapPoint(worldPoint))
            hits.push_back(collider);
    return hits;
}

} // namespace engine
