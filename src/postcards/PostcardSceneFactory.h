#pragma once

#include "postcards/PostcardSceneDescription.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class CameraTarget;
struct Sprite;
} // namespace engine

namespace lumvale {

class ICutsceneSource;
class Postcard;
class PostcardImagePresenter;

// Builds the engine objects of a postcard's scene from its description: the perspective camera,
// the drag area, the layers and their sprites, the props with their markers and clips, the
// foreground and the blur; then initialises the scene for the postcard. Populate is the caller's.
class PostcardSceneFactory {
public:
    struct Services {
        const ICutsceneSource* cutscenes = nullptr;
        engine::CameraTarget* cameraTarget = nullptr;
        int screenWidth = 1080;
        int screenHeight = 1920;
    };

    explicit PostcardSceneFactory(Services services);

    // The sprites come from the scene's own bundle, looked up by asset name.
    PostcardImagePresenter& Create(std::shared_ptr<const Postcard> postcard, const PostcardSceneDescription& scene,
        const std::function<std::shared_ptr<engine::Sprite>(const std::string&)>& sprites) const;

private:
    Services services_;
};

} // namespace lumvale
