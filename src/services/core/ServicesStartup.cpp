/*
 * Each call creates a new object and returns the component added to it.
 */
#include "services/core/ServicesStartup.h"

#include "platform/scene/GameObject.h"
#include "services/core/BaseApplication.h"

namespace orvani {

BaseApplication& StartServices()
{
    return engine::GameObject::Create("Application").AddComponent<BaseApplication>();
}

} // namespace orvani
