/*
 * Turns the frame loop's callbacks into component hooks, deferred destruction and scene loads. A
 * component gets a rising sequence number when registered; enabling it inserts it into a list
 * sorted by that number, and the per-frame passes walk that list. Destroy and load requests made
 * during a frame are only recorded, then carried out at its end, destruction first. Hooks may
 * create, disable or request destruction of objects while a walk is running, so walks hold handles
 * or find their place again by sequence number, and flags are set before the hook they belong to
 * runs.
 */
#include "platform/scene/SceneManager.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
// Living managers, oldest first; the last is current.
std::vector<SceneManager*>& Managers()
{
    // Built on first use, so it exists whenever the first manager is constructed, even during
    // static initialization.
    static std::vector<SceneManager*> managers;
    return managers;
}
} // namespace

SceneManager::SceneManager(FrameLoop& loop)
    : loop_(&loop)
    , active_(std::make_unique<Scene>(*this, ""))
    , persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad"))
    , tick_(loop.AddTick([this] { Tick(); }))
    , lateTick_(loop.AddLateTick([this] { LateTick(); }))
    , endOfFrame_(loop.AddEndOfFrame([this] { EndOfFrame(); }))
{
    Managers().push_back(this);
}

SceneManager::~SceneManager()
{
    // The callbacks capture this, so their registrations are given up before the state they use is
    // torn down.
    tick_.Reset();
    lateTick_.Reset();
    endOfFrame_.Reset();
    // From here on RequestDestroy ignores requests, since no end of frame will come to process
    // them.
    tearingDown_ = true;
    // Hooks may still look objects up or make new ones while everything goes, so this stays
    // current until the scenes are gone.
    DestroyAllRoots(*active_);
    DestroyAllRoots(*persistent_);
    // What the hooks made meanwhile is freed one root at a time, the scenes still in place.
    for (Scene* scene : { active_.get(), persistent_.get() }) {
        // Emptiness is tested afresh each round because freeing a root may add another. The root
        // leaves the list before it is freed, so its destructors never meet a half-dead entry
        // there.
        while (!scene->roots_.empty()) {
            std::unique_ptr<GameObject> root = std::move(scene->roots_.back());
            scene->roots_.pop_back();
        }
    }
    // Removed by value rather than popped, so managers need not be destroyed in reverse order of
    // creation.
    std::erase(Managers(), this);
}

SceneManager& SceneManager::Current()
{
    if (Managers().empty())
        throw std::logic_error("no SceneManager is running");
    return *Managers().back();
}

bool SceneManager::HasCurrent()
{
    return !Managers().empty();
}

void SceneManager::RegisterScene(std::string name, SceneBuilder builder)
{
    // Registering a name again replaces its builder.
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::LoadScene(std::string_view name)
{
    // LoadPendingScene dereferences its lookup without a check and relies on this one; builders
    // are replaced but never removed. A second request in the same frame overwrites the first, so
    // the last name wins.
    if (!builders_.contains(name)) {
        Log::Error("SceneManager: no scene named \"" + std::string(name) + "\" is registered; the loaded scene stays");
        return false;
    }
    pendingLoad_ = std::string(name);
    return true;
}

bool SceneManager::LoadScene(std::string_view name, std::function<void()> betweenScenes)
{
    if (!LoadScene(name))
        return false;
    // Steps accumulate: two requests in one frame load only the later name but run both steps, in
    // request order.
    if (betweenScenes)
        betweenScenes_.push_back(std::move(betweenScenes));
    return true;
}

void SceneManager::BroadcastApplicationPause(bool paused)
{
    Broadcast([paused](Component& component) { component.OnApplicationPause(paused); });
}

void SceneManager::BroadcastApplicationFocus(bool focused)
{
    Broadcast([focused](Component& component) { component.OnApplicationFocus(focused); });
}

// An exception from a hook is logged and ends there, so the walk goes on to the next component.
template <class F> void SceneManager::Call(Component&, F&& hook)
{
    try {
        hook();
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

void SceneManager::Broadcast(const std::function<void(Component&)>& send)
{
    // The count is fixed first, so components registered by a hook do not get this broadcast.
    // Indexing is needed because such a registration may reallocate the list.
    std::size_t count = registry_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = registry_[i].Get();
        if (component && component->enableCalled_)
            Call(*component, [&] { send(*component); });
    }
}

template <class F> void SceneManager::ForEachEnabled(std::uint64_t endSequence, F&& visit)
{
    // Index of the first enabled component with a sequence above the given one, or the list's size
    // if there is none.
    const auto after = [this](std::uint64_t sequence) {
        return static_cast<std::size_t>(std::upper_bound(enabled_.begin(), enabled_.end(), sequence,
                                            [](std::uint64_t s, const Component* c) { return s < c->sequence_; })
            - enabled_.begin());
    };
    std::uint64_t changes = enabledChanges_;
    for (std::size_t i = 0; i < enabled_.size();) {
        Component& component = *enabled_[i];
        // Copied before the visit, so the place can be found again without touching the component
        // afterwards.
        const std::uint64_t sequence = component.sequence_;
        if (sequence >= endSequence)
            return;
        visit(component);
        // An unchanged counter means the index still holds. Otherwise the place is searched again:
        // with sequences 2, 5, 9, if visiting 5 disables 2, the list becomes 5, 9 and the walk
        // resumes at index 1, which is 9; a plain increment would go to 2 and skip it.
        if (changes == enabledChanges_) {
            ++i;
        } else {
            changes = enabledChanges_;
            i = after(sequence);
        }
    }
}

void SceneManager::Tick()
{
    // Components made during a Start start in this same pass (the list grows under the walk).
    ForEachEnabled(UINT64_MAX, [](Component& component) {
        if (component.started_)
            return;
        // Set before the call, so a Start that throws is not run again next frame.
        component.started_ = true;
        Call(component, [&component] { component.Start(); });
    });
    // Components made during Update wait for the next frame's start pass.
    ForEachEnabled(nextSequence_, [](Component& component) {
        // An older component first enabled during this pass is inside the sequence limit but has
        // not started, so it waits too.
        if (component.started_)
            Call(component, [&component] { component.Update(); });
    });
}

void SceneManager::LateTick()
{
    ForEachEnabled(nextSequence_, [](Component& component) {
        // Components made during Update are below the limit by now; this check holds them back
        // until their Start has run.
        if (component.started_)
            Call(component, [&component] { component.LateUpdate(); });
    });
}

void SceneManager::EndOfFrame()
{
    // Dead handles are dropped only after a frame that destroyed something, so a frame without
    // destruction does not walk every component.
    const bool destroying = !destroyQueue_.empty() || pendingLoad_;
    // Requests made by hooks during the scene load that follows stay queued until the next end of
    // frame; handles whose object is gone by then are skipped.
    ProcessDestroyQueue();
    LoadPendingScene();
    if (destroying)
        std::erase_if(registry_, [](const Handle<Component>& h) { return !h; });
}

void SceneManager::Register(Component& component)
{
    // Numbers only rise, so appending keeps the registry in creation order.
    component.sequence_ = nextSequence_++;
    registry_.emplace_back(component);
}

void SceneManager::Unlist(Component& component)
{
    // The search is by sequence, then confirmed by address, so a component that is not listed
    // changes nothing. The counter tells a running ForEachEnabled that its index may be off.
    auto it = std::lower_bound(enabled_.begin(), enabled_.end(), component.sequence_,
        [](const Component* c, std::uint64_t s) { return c->sequence_ < s; });
    if (it != enabled_.end() && *it == &component) {
        enabled_.erase(it);
        ++enabledChanges_;
    }
}

void SceneManager::RequestDestroy(GameObject& object)
{
    // Drops repeated requests and requests for an object already on its way out.
    if (tearingDown_ || object.destroyRequested_ || object.destroying_)
        return;
    object.destroyRequested_ = true;
    // Each request fills one of its two handles; the other stays empty and tells
    // ProcessDestroyQueue which kind it is.
    destroyQueue_.push_back({ object, {} });
}

void SceneManager::RequestDestroy(Component& component)
{
    if (&component == &component.GetGameObject().GetTransform()) {
        Log::Error(
            "Destroy: the Transform of \"" + component.Name() + "\" cannot be removed; destroy the GameObject instead");
        return;
    }
    if (tearingDown_ || component.destroyRequested_)
        return;
    component.destroyRequested_ = true;
    destroyQueue_.push_back({ {}, component });
}

void SceneManager::ProcessDestroyQueue()
{
    // OnDestroy may destroy more; those go in the same frame.
    while (!destroyQueue_.empty()) {
        // The batch is moved out because hooks append to the queue, which could invalidate the
        // iteration. The clear gives the moved-from vector a known empty state.
        std::vector<DestroyRequest> batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (DestroyRequest& request : batch) {
            // If a parent and its child were both requested, destroying the parent frees the
            // child, and the child's handle then yields null.
            if (GameObject* object = request.object.Get())
                DestroyNow(*object);
            else if (Component* component = request.component.Get())
                DestroyComponentNow(*component);
        }
    }
}

void SceneManager::Subtree(GameObject& root, std::vector<Handle<GameObject>>& out)
{
    // Depth first with an explicit stack. Children are pushed in reverse so they come off in
    // order: A with children B and C, and D under B, gives A, B, D, C. No hook runs inside the
    // loop, so one shared stack is enough.
    walk_.assign(1, &root);
    while (!walk_.empty()) {
        GameObject* object = walk_.back();
        walk_.pop_back();
        out.emplace_back(*object);
        for (auto it = object->children_.rbegin(); it != object->children_.rend(); ++it)
            walk_.push_back(it->get());
    }
}

void SceneManager::ComponentsOf(const GameObject& object, std::vector<Handle<Component>>& out)
{
    out.reserve(object.components_.size());
    for (const auto& component : object.components_)
        out.emplace_back(*component);
}

void SceneManager::DestroyNow(GameObject& object)
{
    auto nodes = nodeBuffers_.Take();
    Subtree(object, *nodes);
    // The whole subtree is marked before any hook runs, so hooks can neither request its
    // destruction again, re-parent it nor move it to the persistent scene.
    for (auto& node : *nodes)
        node->destroying_ = true;
    Deactivate(object);
    for (auto& node : *nodes) {
        if (!node)
            continue;
        auto components = componentBuffers_.Take();
        ComponentsOf(*node, *components);
        for (auto& handle : *components) {
            Component* component = handle.Get();
            // A component that never had its Awake gets no OnDestroy either.
            if (component && component->awoken_)
                Call(*component, [component] { component->OnDestroy(); });
        }
    }

    // Read now because the object is freed before the parent is notified.
    GameObject* parent = object.parent_;
    auto& siblings = object.Siblings();
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    // Taken out of the sibling list first, so destructors and the parent's hooks see a list
    // without it. The object must be in that list, as the result of the search is not checked.
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    owned.reset();
    if (parent && !parent->destroying_)
        NotifyChildrenChanged(*parent);
}

void SceneManager::DestroyComponentNow(Component& component)
{
    DisableComponent(component);
    if (component.awoken_)
        Call(component, [&] { component.OnDestroy(); });
    auto& components = component.GetGameObject().components_;
    auto it = std::find_if(components.begin(), components.end(), [&](const auto& p) { return p.get() == &component; });
    if (it == components.end())
        return;
    // Out of the list before its destructor runs, so the destructor sees a consistent object.
    std::unique_ptr<Component> owned = std::move(*it);
    components.erase(it);
}

void SceneManager::DestroyAllRoots(Scene& scene)
{
    // A snapshot, because DestroyNow edits the root list. Roots added by hooks are not covered;
    // the callers dispose of those.
    std::vector<Handle<GameObject>> roots;
    for (auto& root : scene.roots_)
        roots.emplace_back(*root);
    for (auto& root : roots)
        if (GameObject* object = root.Get(); object && !object->destroying_)
            DestroyNow(*object);
}

void SceneManager::LoadPendingScene()
{
    if (!pendingLoad_)
        return;
    // The request is cleared before any hook, step or builder runs, so one of them can ask for
    // another load, which then happens at the next end of frame. The builder is copied, so
    // registering the name again meanwhile does not replace the one in use.
    std::string name = std::move(*pendingLoad_);
    pendingLoad_.reset();
    SceneBuilder builder = builders_.find(name)->second;

    DestroyAllRoots(*active_);
    // The list is emptied before the steps run, so a step that queues another belongs to the next
    // load.
    for (auto& step : std::exchange(betweenScenes_, {})) {
        try {
            step();
        } catch (const std::exception& error) {
            Log::Error(std::string("SceneManager: a step between the scenes failed: ") + error.what());
        }
    }
    // Whatever the unloading hooks made in the old scene goes with it.
    active_ = std::make_unique<Scene>(*this, name);
    Log::Info("SceneManager: loading scene \"" + name + "\"");
    try {
        // If the builder throws, the new scene stays active with whatever was built so far.
        builder(*active_);
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

void SceneManager::MoveToPersistent(GameObject& object)
{
    // Only roots belong to a scene's list, so the topmost ancestor moves and takes its entire tree
    // along.
    GameObject* root = &object;
    while (root->parent_)
        root = root->parent_;
    if (root->scene_ == persistent_.get() || root->destroying_)
        return;
    auto& roots = root->scene_->roots_;
    auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& p) { return p.get() == root; });
    persistent_->roots_.push_back(std::move(*it));
    roots.erase(it);
    root->SetSceneRecursive(*persistent_);
}

void SceneManager::AwakeAndEnable(Component& component)
{
    if (!component.gameObject_->ActiveInHierarchy())
        return;
    // Awake waits until the object is first active and runs once. The flag is set first, so a
    // nested activation from inside Awake does not repeat it.
    if (!component.awoken_) {
        component.awoken_ = true;
        Call(component, [&] { component.Awake(); });
    }
    // Awake may have disabled the component or deactivated its object, so EnableComponent tests
    // both again.
    EnableComponent(component);
}

void SceneManager::EnableComponent(Component& component)
{
    if (!component.enabled_ || component.enableCalled_ || !component.awoken_
        || !component.gameObject_->ActiveInHierarchy())
        return;
    // This flag pairs OnEnable with OnDisable. Set before the hook, it lets an OnEnable that
    // disables its own component get the matching OnDisable.
    component.enableCalled_ = true;
    // Inserted by creation order, not by time of enabling: adding 5 to 2, 9 gives 2, 5, 9.
    enabled_.insert(std::upper_bound(enabled_.begin(), enabled_.end(), component.sequence_,
                        [](std::uint64_t s, const Component* c) { return s < c->sequence_; }),
        &component);
    ++enabledChanges_;
    Call(component, [&] { component.OnEnable(); });
}

void SceneManager::DisableComponent(Component& component)
{
    if (!component.enableCalled_)
        return;
    component.enableCalled_ = false;
    Unlist(component);
    Call(component, [&] { component.OnDisable(); });
}

void SceneManager::Activate(GameObject& root)
{
    auto nodes = nodeBuffers_.Take();
    Subtree(root, *nodes);
    for (auto& node : *nodes) {
        GameObject* object = node.Get();
        // Checked per object because an earlier hook in this walk may have destroyed or
        // deactivated it.
        if (!object || !object->ActiveInHierarchy())
            continue;
        auto components = componentBuffers_.Take();
        ComponentsOf(*object, *components);
        for (auto& handle : *components)
            if (Component* component = handle.Get())
                AwakeAndEnable(*component);
    }
}

void SceneManager::Deactivate(GameObject& root)
{
    auto nodes = nodeBuffers_.Take();
    Subtree(root, *nodes);
    for (auto& node : *nodes) {
        GameObject* object = node.Get();
        // Passes over objects that are active, including those a hook switched back on during the
        // walk.
        if (!object || object->ActiveInHierarchy())
            continue;
        auto components = componentBuffers_.Take();
        ComponentsOf(*object, *components);
        for (auto& handle : *components)
            if (Component* component = handle.Get())
                DisableComponent(*component);
    }
}

void SceneManager::NotifyChildrenChanged(GameObject& parent)
{
    // Disabled components are told as well, provided they have awoken.
    auto components = componentBuffers_.Take();
    ComponentsOf(parent, *components);
    for (auto& handle : *components)
        if (Component* component = handle.Get(); component && component->awoken_)
            Call(*component, [component] { component->OnTransformChildrenChanged(); });
}

void SceneManager::NotifyParentChanged(GameObject& object)
{
    // Reaches the whole subtree, since a new ancestor concerns the descendants too.
    auto nodes = nodeBuffers_.Take();
    Subtree(object, *nodes);
    for (auto& node : *nodes) {
        if (!node)
            continue;
        auto components = componentBuffers_.Take();
        ComponentsOf(*node, *components);
        for (auto& handle : *components)
            if (Component* component = handle.Get(); component && component->awoken_)
                Call(*component, [component] { component->OnTransformParentChanged(); });
    }
}

} // namespace engine
