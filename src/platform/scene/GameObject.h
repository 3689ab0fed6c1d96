#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Scene;
class SceneManager;

// A named object of a scene: an active flag, a Transform, components, children.
// Objects are owned by their scene (roots) or their parent; code keeps references or Handles.
class GameObject final : public Object {
    struct Key { };

public:
    // Makes an object in the active scene of SceneManager::Current(), or as the last child of parent.
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    // The first active object with this name (loaded scene first, then the objects that survive
    // loads), in hierarchy order; null when there is none.
    static GameObject* Find(std::string_view name);

    GameObject(Key, std::string name, Scene& scene);
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Transform& GetTransform() const { return *transform_; }
    Scene& GetScene() const { return *scene_; }
    SceneManager& GetSceneManager() const;
    // Destroy() was called on it or on an ancestor; it goes at the end of this frame.
    bool IsDestroyRequested() const;

    // Adds a component at run time: Awake and OnEnable run at once when the object is active.
    // A Transform subclass replaces the plain Transform, keeping its local placement and children;
    // references to the plain Transform are dangling afterwards (do it right after Create).
    template <class T, class... Args> T& AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // Depth-first from this object; inactive objects are skipped unless includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its parents up to the root.
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

private:
    friend class Transform;
    friend class Component;
    friend class Scene;
    friend class SceneManager;

    Component& Attach(std::unique_ptr<Component> component);
    Transform& ReplaceTransform(std::unique_ptr<Transform> replacement);
    bool HasPlainTransform() const;
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
    std::vector<std::unique_ptr<GameObject>>& Siblings();
    void SetSceneRecursive(Scene& scene);

    std::string name_;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    bool destroying_ = false;
    Scene* scene_;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

// Destroys the object with its children and components at the end of the current frame.
void Destroy(GameObject& object);
// Removes one component at the end of the current frame (a Transform cannot be removed).
void Destroy(Component& component);
// Moves the object's root out of the loaded scene so it survives scene loads.
void DontDestroyOnLoad(GameObject& object);

template <class T, class... Args> T& GameObject::AddComponent(Args&&... args)
{
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    if constexpr (std::is_base_of_v<Transform, T>) {
        if (auto* existing = dynamic_cast<T*>(transform_))
            return *existing;
        if (!HasPlainTransform())
            throw std::logic_error("GameObject \"" + name_ + "\" already has a different Transform subclass");
        return static_cast<T&>(ReplaceTransform(std::make_unique<T>(std::forward<Args>(args)...)));
    } else {
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
}

template <class T> T* GameObject::GetComponent() const
{
    for (const auto& component : components_)
        if (auto* match = dynamic_cast<T*>(component.get()))
            return match;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const
{
    std::vector<T*> out;
    for (const auto& component : components_)
        if (auto* match = dynamic_cast<T*>(component.get()))
            out.push_back(match);
    return out;
}

template <class T> void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const
{
    if (!includeInactive && !activeSelf_)
        return;
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            out.push_back(match);
            if (firstOnly)
                return;
        }
    }
    for (const auto& child : children_) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty())
            return;
    }
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const
{
    if (!includeInactive && !ActiveInHierarchy())
        return nullptr;
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<T*> out;
    if (includeInactive || ActiveInHierarchy())
        CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T> T* GameObject::GetComponentInParent(bool includeInactive) const
{
    for (const GameObject* object = this; object; object = object->parent_) {
        if (!includeInactive && !object->ActiveInHierarchy())
            continue;
        if (auto* match = object->GetComponent<T>())
            return match;
    }
    return nullptr;
}

template <class T> T* Component::GetComponent() const
{
    return gameObject_->GetComponent<T>();
}
template <class T> std::vector<T*> Component::GetComponents() const
{
    return gameObject_->GetComponents<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const
{
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const
{
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const
{
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

} // namespace engine
