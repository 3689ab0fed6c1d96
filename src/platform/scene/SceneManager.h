#pragma once

#include "platform/core/FrameLoop.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/ScratchBuffers.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;

// Owns the loaded scene and the objects that survive loads, and runs the components' lifecycle
// from the frame loop: Start and Update on the tick list, LateUpdate on the late-tick list,
// deferred destruction and scene loads on the end-of-frame list.
// The newest living SceneManager is Current(); once it is destroyed the one before is current again.
class SceneManager {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    explicit SceneManager(FrameLoop& loop);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Throws std::logic_error when there is none.
    static SceneManager& Current();
    static bool HasCurrent();

    void RegisterScene(std::string name, SceneBuilder builder);
    // Replaces the loaded scene with a new one made by the builder registered under name, at the
    // end of the current frame. Loading the loaded scene's name reloads it. Returns false (and logs
    // an error) for a name with no builder; the loaded scene then stays.
    bool LoadScene(std::string_view name);
    // As LoadScene; betweenScenes runs once the old scene is destroyed and before the new one is
    // built, so what it writes is what the new scene reads.
    bool LoadScene(std::string_view name, std::function<void()> betweenScenes);
    Scene& GetActiveScene() const { return *active_; }
    Scene& DontDestroyOnLoadScene() const { return *persistent_; }

    // Sent to every active and enabled component that has awoken.
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationFocus(bool focused);

    FrameLoop& Loop() const { return *loop_; }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend void Destroy(GameObject& object);
    friend void Destroy(Component& component);
    friend void DontDestroyOnLoad(GameObject& object);

    void Tick();
    void LateTick();
    void EndOfFrame();

    void Register(Component& component);
    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);
    void ProcessDestroyQueue();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void DestroyAllRoots(Scene& scene);
    void LoadPendingScene();
    void MoveToPersistent(GameObject& object);

    // Awake/OnEnable for every object of the subtree that is now active in the hierarchy.
    void Activate(GameObject& root);
    // OnDisable for every enabled component of the subtree that is no longer active.
    void Deactivate(GameObject& root);
    void AwakeAndEnable(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    // The subtree of root, root first, into out.
    void Subtree(GameObject& root, std::vector<Handle<GameObject>>& out);
    // Handles to an object's components, into out: a hook may add or destroy components.
    static void ComponentsOf(const GameObject& object, std::vector<Handle<Component>>& out);
    void NotifyChildrenChanged(GameObject& parent);
    void NotifyParentChanged(GameObject& object);

    template <class F> static void Call(Component& component, F&& hook);
    // Calls visit on each enabled component made before endSequence, in creation order, coping
    // with hooks that enable or disable components meanwhile.
    template <class F> void ForEachEnabled(std::uint64_t endSequence, F&& visit);
    void Unlist(Component& component);
    void Broadcast(const std::function<void(Component&)>& send);

    FrameLoop* loop_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::optional<std::string> pendingLoad_;
    std::vector<std::function<void()>> betweenScenes_;
    std::vector<Handle<Component>> registry_; // creation order
    // The enabled components by creation order: the frame's passes walk only these, so hidden
    // screens and inactive objects cost nothing per frame.
    std::vector<Component*> enabled_;
    std::uint64_t enabledChanges_ = 0;
    std::uint64_t nextSequence_ = 1;
    struct DestroyRequest {
        Handle<GameObject> object;
        Handle<Component> component;
    };
    std::vector<DestroyRequest> destroyQueue_;
    bool tearingDown_ = false;
    ScratchBuffers<Handle<GameObject>> nodeBuffers_;
    ScratchBuffers<Handle<Component>> componentBuffers_;
    std::vector<GameObject*> walk_;
    FrameLoop::Registration tick_;
    FrameLoop::Registration lateTick_;
    FrameLoop::Registration endOfFrame_;
};

} // namespace engine
