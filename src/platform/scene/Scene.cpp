/*
 * Makes a named, empty scene and hands out its roots as non-owning pointers.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/GameObject.h"

namespace engine {

Scene::Scene(SceneManager& manager, std::string name)
    : manager_(&manager)
    , name_(std::move(name))
{ }

// Defined here because destroying the roots needs the complete GameObject type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const
{
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& root : roots_)
        out.push_back(root.get());
    return out;
}

} // namespace engine
