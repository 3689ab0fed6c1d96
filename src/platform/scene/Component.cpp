/*
 * Gives a component access to its object and passes changes of its enabled flag to the scene
 * manager.
 */
#include "platform/scene/Component.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const
{
    return gameObject_->GetTransform();
}

const std::string& Component::Name() const
{
    return gameObject_->Name();
}

void Component::SetEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // Before attachment only the flag is recorded; GameObject::Attach hands the component to the
    // manager later.
    if (!gameObject_)
        return;
    SceneManager& manager = gameObject_->GetSceneManager();
    if (enabled)
        manager.EnableComponent(*this);
    else
        manager.DisableComponent(*this);
}

bool Component::IsActiveAndEnabled() const
{
    // The null check lets an unattached component answer false.
    return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

} // namespace engine
