#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/VectorMath.h"

#include <cstddef>
#include <cstdint>

namespace engine {

class RectTransform;

// Placement of a GameObject and its place in the hierarchy. Every object has exactly one; a
// subclass (a rect transform) replaces it through AddComponent<Subclass>().
// World values are cached: a change to a transform's local placement or parent marks it and its
// subtree stale, and the next read recomputes them from the (cached) parent.
class Transform : public Component {
public:
    Transform() = default;

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position)
    {
        localPosition_ = position;
        MarkWorldStale();
    }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation)
    {
        localRotation_ = rotation.Normalized();
        MarkWorldStale();
    }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees)
    {
        localRotation_ = Quaternion::Euler(degrees);
        MarkWorldStale();
    }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale)
    {
        localScale_ = scale;
        MarkWorldStale();
    }

    Vector3 Position() const { return World().position; }
    void SetPosition(Vector3 position);
    Quaternion Rotation() const { return World().rotation; }
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    // World scale as the product of the local scales up the chain (exact without rotated,
    // non-uniformly scaled parents).
    Vector3 LossyScale() const { return World().lossyScale; }

    Matrix4x4 LocalMatrix() const;
    Matrix4x4 LocalToWorldMatrix() const { return World().matrix; }
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().InverseAffine(); }
    Vector3 TransformPoint(Vector3 localPoint) const { return LocalToWorldMatrix().MultiplyPoint(localPoint); }
    Vector3 InverseTransformPoint(Vector3 worldPoint) const { return WorldToLocalMatrix().MultiplyPoint(worldPoint); }

    // Hierarchy. The parent is null for a root object of a scene.
    Transform* Parent() const;
    // worldPositionStays keeps world position, rotation and scale; otherwise the local values stay.
    // Parenting to itself or to a descendant is refused with an error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const;
    Transform& GetChild(std::size_t index) const;
    // Index among the parent's children, or among the scene's roots for a root object.
    int GetSiblingIndex() const;
    // Clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    // Changes whenever this transform's world placement is recomputed, so a reader that derives
    // values from it (a camera's view) knows when to derive them again.
    std::uint64_t WorldStamp() const { return World().stamp; }
    // This transform as a rect transform, or null: the canvas walks ask it of every node each
    // frame, where a dynamic_cast would cost a type-name comparison.
    RectTransform* AsRect() const { return rect_; }

protected:
    explicit Transform(RectTransform* self)
        : rect_(self)
    { }

private:
    friend class GameObject;

    struct WorldPlacement {
        Matrix4x4 matrix;
        Vector3 position;
        Quaternion rotation;
        Vector3 lossyScale;
        std::uint64_t stamp = 0;
    };

    const WorldPlacement& World() const
    {
        if (worldStale_)
            RefreshWorld();
        return world_;
    }
    void RefreshWorld() const;
    // A stale transform has only stale descendants (a refresh refreshes the parent first), so
    // marking stops at the first one already stale.
    void MarkWorldStale()
    {
        if (!worldStale_)
            MarkSubtreeStale();
    }
    void MarkSubtreeStale();

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    mutable WorldPlacement world_;
    mutable bool worldStale_ = true;
    RectTransform* const rect_ = nullptr;
};

} // namespace engine
