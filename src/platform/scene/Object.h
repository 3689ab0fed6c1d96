#pragma once

#include <memory>

namespace engine {

// Base of everything that lives in a scene (objects and components). Each carries a shared
// lifetime flag that weak handles read, so a handle outlives the object safely.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    struct Lifetime {
        bool alive = true;
    };
    const std::shared_ptr<const Lifetime>& GetLifetime() const { return readLifetime_; }

protected:
    void MarkDestroyed() { lifetime_->alive = false; }

private:
    std::shared_ptr<Lifetime> lifetime_;
    std::shared_ptr<const Lifetime> readLifetime_;
};

} // namespace engine
