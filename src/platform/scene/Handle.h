#pragma once

#include "platform/scene/Object.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <stdexcept>

namespace engine {

// Thrown when a handle whose object was destroyed is dereferenced.
struct MissingReferenceError : std::logic_error {
    using std::logic_error::logic_error;
};

// Weak reference to a scene object or component. Reads as none (Get() == nullptr, false) once the
// object is destroyed, which happens at the end of the frame that asked for it.
template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) { }
    Handle(T* object)
        : object_(object)
        , lifetime_(object ? static_cast<const Object*>(object)->GetLifetime() : nullptr)
    { }
    Handle(T& object)
        : Handle(&object)
    { }
    template <class U>
    requires std::convertible_to<U*, T*> Handle(const Handle<U>& other)
        : Handle(other.Get())
    { }

    T* Get() const { return lifetime_ && lifetime_->alive ? object_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T& operator*() const { return *Checked(); }
    T* operator->() const { return Checked(); }
    void Reset()
    {
        object_ = nullptr;
        lifetime_.reset();
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    T* Checked() const
    {
        T* object = Get();
        if (!object)
            throw MissingReferenceError("the object behind this handle was destroyed or never set");
        return object;
    }

    T* object_ = nullptr;
    std::shared_ptr<const Object::Lifetime> lifetime_;
};

} // namespace engine
