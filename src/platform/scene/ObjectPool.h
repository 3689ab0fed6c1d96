#pragma once

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// A growable pool of components on reusable objects. The create function makes one new instance
// (typically a template function building the object); the pool keeps idle instances inactive, so
// OnEnable/OnDisable are the instances' spawn and despawn hooks. Instances destroyed from outside
// (a scene load) are dropped from the pool, never handed out.
template <class T> class ObjectPool {
    static_assert(std::is_base_of_v<Component, T>, "ObjectPool holds components");

public:
    using CreateFunction = std::function<T&()>;

    explicit ObjectPool(CreateFunction create, std::size_t prefill = 0)
        : create_(std::move(create))
    {
        Prefill(prefill);
    }

    // Makes idle instances until at least count are idle.
    void Prefill(std::size_t count)
    {
        DropDestroyed();
        while (idle_.size() < count) {
            T& instance = create_();
            instance.GetGameObject().SetActive(false);
            idle_.emplace_back(instance);
        }
    }

    // An idle instance, activated; a new one when none is idle.
    T& Spawn()
    {
        T* instance = nullptr;
        while (!instance && !idle_.empty()) {
            instance = idle_.back().Get();
            idle_.pop_back();
        }
        if (!instance)
            instance = &create_();
        spawned_.emplace_back(*instance);
        instance->GetGameObject().SetActive(true);
        return *instance;
    }

    // Deactivates a spawned instance and keeps it for the next Spawn. An instance this pool did
    // not spawn (or despawned already) is refused with an error.
    void Despawn(T& instance)
    {
        DropDestroyed();
        auto it
            = std::find_if(spawned_.begin(), spawned_.end(), [&](const Handle<T>& h) { return h.Get() == &instance; });
        if (it == spawned_.end()) {
            Log::Error("ObjectPool: despawn of \"" + instance.GetGameObject().Name()
                + "\", which is not spawned from this pool");
            return;
        }
        spawned_.erase(it);
        instance.GetGameObject().SetActive(false);
        idle_.emplace_back(instance);
    }

    std::size_t IdleCount() const { return CountAlive(idle_); }
    std::size_t SpawnedCount() const { return CountAlive(spawned_); }

private:
    static std::size_t CountAlive(const std::vector<Handle<T>>& list)
    {
        return static_cast<std::size_t>(
            std::count_if(list.begin(), list.end(), [](const Handle<T>& h) { return bool(h); }));
    }
    void DropDestroyed()
    {
        std::erase_if(idle_, [](const Handle<T>& h) { return !h; });
        std::erase_if(spawned_, [](const Handle<T>& h) { return !h; });
    }

    CreateFunction create_;
    std::vector<Handle<T>> idle_;
    std::vector<Handle<T>> spawned_;
};

} // namespace engine
