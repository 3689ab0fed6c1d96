#pragma once

#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

#include <string>
#include <typeinfo>

namespace orvani {

// The class name of a type without its namespaces: "orvani::HapticFeedback" gives "HapticFeedback".
std::string SimpleTypeName(const std::type_info& type);

// A scene component of which the newest one is the registered instance.
template <class T> class SceneSingleton : public engine::Component {
public:
    static T* Instance() { return InstanceHandle().Get(); }

protected:
    void Awake() override
    {
        if (Instance())
            engine::Log::Error("Singleton '" + SimpleTypeName(typeid(T)) + "' trying initialise twice!");
        InstanceHandle() = static_cast<T*>(this);
    }

private:
    static engine::Handle<T>& InstanceHandle()
    {
        static engine::Handle<T> instance;
        return instance;
    }
};

} // namespace orvani
