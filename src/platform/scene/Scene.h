#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class SceneManager;

// A set of root objects loaded together. The loaded scene is replaced as a whole by a scene load;
// the objects that survive loads live in a scene of their own.
class Scene {
public:
    Scene(SceneManager& manager, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    SceneManager& Manager() const { return *manager_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t RootCount() const { return roots_.size(); }

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;

    SceneManager* manager_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

} // namespace engine
