/*
 * Keeps a transform's cached world placement in step with its local values and edits its place in
 * the hierarchy. Local changes only mark the cache stale; the next read rebuilds it from the
 * parent's. World setters convert into the parent's space and store local values. Ownership of
 * objects sits in the parent's child list or the scene's root list, so re-parenting moves a
 * pointer between lists before the SceneManager is told to run hooks.
 */
#include "platform/scene/Transform.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>

namespace engine {

void Transform::RefreshWorld() const
{
    // Main thread only, like the rest of the scene.
    static std::uint64_t lastStamp = 0;
    const Transform* parent = Parent();
    if (parent) {
        // Reading through World() refreshes stale ancestors first, so the recursion climbs no
        // further than the nearest fresh one.
        const WorldPlacement& up = parent->World();
        world_.matrix = up.matrix * LocalMatrix();
        world_.position = up.matrix.MultiplyPoint(localPosition_);
        world_.rotation = (up.rotation * localRotation_).Normalized();
        world_.lossyScale = Vector3::Scale(up.lossyScale, localScale_);
    } else {
        world_.matrix = LocalMatrix();
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.lossyScale = localScale_;
    }
    // The counter is shared by all transforms, so no two refreshes get the same stamp.
    world_.stamp = ++lastStamp;
    worldStale_ = false;
}

void Transform::MarkSubtreeStale()
{
    worldStale_ = true;
    for (const auto& child : GetGameObject().children_)
        child->GetTransform().MarkWorldStale();
}

void Transform::SetPosition(Vector3 position)
{
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation)
{
    const Transform* parent = Parent();
    // World rotation is parent times local, so the parent's inverse goes on the left to leave the
    // local part.
    localRotation_ = (parent ? parent->Rotation().Inverse() * rotation : rotation).Normalized();
    MarkWorldStale();
}

Matrix4x4 Transform::LocalMatrix() const
{
    return Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
}

Transform* Transform::Parent() const
{
    GameObject* parent = GetGameObject().parent_;
    return parent ? &parent->GetTransform() : nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* t = this; t; t = t->Parent())
        if (t == &ancestor)
            return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    GameObject& self = GetGameObject();
    GameObject* newParent = parent ? &parent->GetGameObject() : nullptr;
    if (newParent == self.parent_)
        return;
    // IsChildOf counts a transform as its own child, so this also refuses parenting to itself.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("Transform: cannot make \"" + self.Name() + "\" a child of itself or of its own descendant \""
            + newParent->Name() + "\"");
        return;
    }
    if (self.destroying_ || (newParent && newParent->destroying_)) {
        Log::Error("Transform: cannot re-parent \"" + self.Name() + "\" while it or its new parent is being destroyed");
        return;
    }

    // Read before relinking; afterwards these would be computed from the new parent.
    Vector3 position = Position();
    Quaternion rotation = Rotation();
    Vector3 scale = LossyScale();
    bool wasActive = self.ActiveInHierarchy();

    auto& from = self.Siblings();
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& p) { return p.get() == &self; });
    // Held here while in neither list. The old list must be looked up before parent_ changes,
    // because Siblings() is asked again below for the new one.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    GameObject* oldParent = self.parent_;
    self.parent_ = newParent;
    // With a null parent the object keeps its scene and becomes a root there.
    if (newParent && newParent->scene_ != self.scene_)
        self.SetSceneRecursive(*newParent->scene_);
    self.Siblings().push_back(std::move(owned));
    MarkWorldStale();

    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
        // World scale 6 under a parent scale of 2 gives local 3. A parent axis of 0 cannot be
        // divided out, so that axis keeps its local value.
        auto divide
            = [](float world, float parentAxis, float local) { return parentAxis != 0 ? world / parentAxis : local; };
        SetLocalScale({ divide(scale.x, parentScale.x, localScale_.x), divide(scale.y, parentScale.y, localScale_.y),
            divide(scale.z, parentScale.z, localScale_.z) });
    }

    // Hooks run only now that links and placement are final.
    SceneManager& manager = self.GetSceneManager();
    if (oldParent)
        manager.NotifyChildrenChanged(*oldParent);
    if (newParent)
        manager.NotifyChildrenChanged(*newParent);
    manager.NotifyParentChanged(self);
    // Asked after the notifications, so a change of activity made by their hooks counts.
    bool nowActive = self.ActiveInHierarchy();
    if (nowActive && !wasActive)
        manager.Activate(self);
    else if (!nowActive && wasActive)
        manager.Deactivate(self);
}

std::size_t Transform::ChildCount() const
{
    return GetGameObject().children_.size();
}

Transform& Transform::GetChild(std::size_t index) const
{
    // An index out of range throws std::out_of_range.
    return GetGameObject().children_.at(index)->GetTransform();
}

int Transform::GetSiblingIndex() const
{
    GameObject& self = GetGameObject();
    auto& siblings = self.Siblings();
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &self; });
    return static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index)
{
    GameObject& self = GetGameObject();
    auto& siblings = self.Siblings();
    int current = GetSiblingIndex();
    // The list holds at least this object, so the upper bound is never below 0.
    int target = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (target == current)
        return;
    auto begin = siblings.begin();
    // Rotating shifts the objects in between by one and keeps their order. In A B C D, moving
    // index 3 to 1 gives A D B C; moving 0 to 2 gives B C A D.
    if (target < current)
        std::rotate(begin + target, begin + current, begin + current + 1);
    else
        std::rotate(begin + current, begin + current + 1, begin + target + 1);
    // Reordering scene roots notifies nobody, as there is no parent to tell.
    if (self.parent_)
        self.GetSceneManager().NotifyChildrenChanged(*self.parent_);
}

void Transform::SetAsLastSibling()
{
    SetSiblingIndex(static_cast<int>(GetGameObject().Siblings().size()) - 1);
}

} // namespace engine
