#pragma once

#include <cstdint>

#include "platform/scene/Object.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class SceneManager;

// Behaviour attached to a GameObject. The scene calls the hooks below in this order (see README.md):
// Awake when the object is first active, OnEnable, Start before the first Update, Update and
// LateUpdate each frame, OnDisable, OnDestroy at the end of the frame that destroyed it.
// An exception thrown by a hook goes to the log; the other components still run.
// The constructor runs before the component is attached: reach the object from Awake on.
class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

protected:
    Component() = default;

    virtual void Awake() { }
    virtual void OnEnable() { }
    virtual void Start() { }
    virtual void Update() { }
    virtual void LateUpdate() { }
    virtual void OnDisable() { }
    virtual void OnDestroy() { }
    virtual void OnApplicationPause(bool /*paused*/) { }
    virtual void OnApplicationFocus(bool /*focused*/) { }
    // The object got a new parent.
    virtual void OnTransformParentChanged() { }
    // A child was added, removed or moved to another sibling index.
    virtual void OnTransformChildrenChanged() { }

private:
    friend class GameObject;
    friend class SceneManager;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false; // OnEnable ran and OnDisable has not yet matched it
    bool started_ = false;
    bool destroyRequested_ = false;
    std::uint64_t sequence_ = 0; // creation order within its scene manager
};

} // namespace engine

#include "platform/scene/GameObject.h"
