/*
 * Builds and takes apart the object tree and keeps its ownership, active flags and components
 * consistent. New objects are linked into their parent or scene before their Transform is
 * attached, so the manager sees them in place. Activation, hooks and destruction are handed to the
 * scene manager; this code decides when to ask for them.
 */
#include "platform/scene/GameObject.h"

#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <typeinfo>

namespace engine {

GameObject& GameObject::Create(std::string name, Transform* parent)
{
    GameObject* parentObject = parent ? &parent->GetGameObject() : nullptr;
    Scene& scene = parentObject ? parentObject->GetScene() : SceneManager::Current().GetActiveScene();
    auto owned = std::make_unique<GameObject>(Key {}, std::move(name), scene);
    GameObject& object = *owned;
    object.parent_ = parentObject;
    // parent_ must be set first, since Siblings uses it to choose between the parent's children
    // and the scene's roots.
    object.Siblings().push_back(std::move(owned));
    // Attached before anything else, so the Transform is the first component, which
    // ReplaceTransform relies on.
    object.transform_ = &static_cast<Transform&>(object.Attach(std::make_unique<Transform>()));
    if (parentObject)
        scene.Manager().NotifyChildrenChanged(*parentObject);
    return object;
}

GameObject* GameObject::Find(std::string_view name)
{
    if (!SceneManager::HasCurrent())
        return nullptr;
    SceneManager& manager = SceneManager::Current();
    for (Scene* scene : { &manager.GetActiveScene(), &manager.DontDestroyOnLoadScene() }) {
        std::vector<GameObject*> stack;
        // Pushed in reverse so the stack pops them in sibling order: roots A, B go in as B, A and
        // A is visited first.
        for (auto it = scene->roots_.rbegin(); it != scene->roots_.rend(); ++it)
            stack.push_back(it->get());
        while (!stack.empty()) {
            GameObject* object = stack.back();
            stack.pop_back();
            // Skipping an object here also skips its whole subtree.
            if (!object->activeSelf_ || object->destroying_)
                continue;
            if (object->name_ == name)
                return object;
            for (auto it = object->children_.rbegin(); it != object->children_.rend(); ++it)
                stack.push_back(it->get());
        }
    }
    return nullptr;
}

GameObject::GameObject(Key, std::string name, Scene& scene)
    : name_(std::move(name))
    , scene_(&scene)
{ }

GameObject::~GameObject()
{
    // Children first, then components newest first, so destructors can still reach their object.
    while (!children_.empty()) {
        // Taken out of the list before it dies, so its destructor sees a parent that no longer
        // lists it. The Transform, first in the components, goes last.
        std::unique_ptr<GameObject> child = std::move(children_.back());
        children_.pop_back();
    }
    while (!components_.empty()) {
        std::unique_ptr<Component> component = std::move(components_.back());
        components_.pop_back();
    }
    transform_ = nullptr;
}

bool GameObject::ActiveInHierarchy() const
{
    for (const GameObject* object = this; object; object = object->parent_)
        if (!object->activeSelf_ || object->destroying_)
            return false;
    return true;
}

void GameObject::SetActive(bool active)
{
    if (activeSelf_ == active)
        return;
    // The manager is told only when the effective state changes. Under an inactive parent, the
    // call just records the flag.
    bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    bool nowActive = ActiveInHierarchy();
    if (nowActive && !wasActive)
        GetSceneManager().Activate(*this);
    else if (!nowActive && wasActive)
        GetSceneManager().Deactivate(*this);
}

SceneManager& GameObject::GetSceneManager() const
{
    return scene_->Manager();
}

bool GameObject::IsDestroyRequested() const
{
    for (const GameObject* object = this; object; object = object->parent_)
        if (object->destroyRequested_ || object->destroying_)
            return true;
    return false;
}

Component& GameObject::Attach(std::unique_ptr<Component> component)
{
    Component& added = *component;
    // The back pointer and the list entry come before the manager calls, so Awake can already
    // reach the object and find the component.
    added.gameObject_ = this;
    components_.push_back(std::move(component));
    SceneManager& manager = GetSceneManager();
    manager.Register(added);
    manager.AwakeAndEnable(added);
    return added;
}

Transform& GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement)
{
    Transform& added = *replacement;
    added.gameObject_ = this;
    added.localPosition_ = transform_->localPosition_;
    added.localRotation_ = transform_->localRotation_;
    added.localScale_ = transform_->localScale_;
    // Same placement, same world values; keeping the cache keeps "stale only below stale" true for
    // the children, whose caches came from the old one.
    added.world_ = transform_->world_;
    added.worldStale_ = transform_->worldStale_;
    SceneManager& manager = GetSceneManager();
    // The plain Transform has no hooks to run; swapping it in place keeps it first in the list.
    manager.Unlist(*transform_);
    components_.front() = std::move(replacement);
    transform_ = &added;
    manager.Register(added);
    manager.AwakeAndEnable(added);
    return added;
}

bool GameObject::HasPlainTransform() const
{
    // Compares the exact type, so a Transform subclass gives false and AddComponent will not
    // replace it.
    return typeid(*transform_) == typeid(Transform);
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings()
{
    // Roots have no parent and are owned by the scene.
    return parent_ ? parent_->children_ : scene_->roots_;
}

void GameObject::SetSceneRecursive(Scene& scene)
{
    // The whole subtree must change together, because each object finds its manager through its
    // own scene pointer.
    scene_ = &scene;
    for (auto& child : children_)
        child->SetSceneRecursive(scene);
}

void Destroy(GameObject& object)
{
    // Only files a request, so the reference stays usable for the rest of the frame.
    object.GetSceneManager().RequestDestroy(object);
}

void Destroy(Component& component)
{
    component.GetGameObject().GetSceneManager().RequestDestroy(component);
}

void DontDestroyOnLoad(GameObject& object)
{
    object.GetSceneManager().MoveToPersistent(object);
}

} // namespace engine
