#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/VectorMath.h"

#include <cstddef>

namespace engine {

// Placement of a GameObject and its place in the hierarchy. Every object has exactly one; a
// subclass (a rect transform) replaces it through AddComponent<Subclass>().
// World values are computed from the parent chain on demand.
class Transform : public Component {
public:
    Transform() = default;

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position) { localPosition_ = position; }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation) { localRotation_ = rotation.Normalized(); }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { localRotation_ = Quaternion::Euler(degrees); }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) { localScale_ = scale; }

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    // World scale as the product of the local scales up the chain (exact without rotated,
    // non-uniformly scaled parents).
    Vector3 LossyScale() const;

    Matrix4x4 LocalMatrix() const;
    Matrix4x4 LocalToWorldMatrix() const;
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

private:
    friend class GameObject;

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
};

} // namespace engine
