#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "postcards/PostcardSceneDescription.h"
#include "postcards/PostcardSceneFactory.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class CameraTarget;
struct Sprite;
} // namespace engine

namespace lumvale {

class ICutsceneSource;
class PostcardAlbum;
class PostcardImagePresenter;
struct PostcardAssetConfig;

// Holds the current postcard's scene for the lobby: built from the postcard's art the first time
// it is shown, rebuilt when the current postcard has changed. The scene lives under this object.
class PostcardSceneHost : public engine::Component {
public:
    using ArtLookup = std::function<std::shared_ptr<const PostcardAssetConfig>(const std::string& postcardId)>;

    void Initialize(PostcardAlbum& album, ArtLookup art, std::unique_ptr<ICutsceneSource> cutscenes,
        std::unique_ptr<engine::CameraTarget> cameraTarget, int screenWidth, int screenHeight);

    // The scene of the current postcard, built when needed; null before the album has one.
    PostcardImagePresenter* Show();
    PostcardImagePresenter* Current() const { return presenter_; }
    // Where each postcard's art comes from.
    const ArtLookup& Art() const { return art_; }
    // The current scene's blurred quarter-size snapshot, the board's backdrop; null without a scene.
    std::shared_ptr<engine::Sprite> BlurredSnapshot();
    // A postcard's scene was built and populated.
    engine::Event<PostcardImagePresenter&> SceneBuilt;

    // The art's scene description, or the placeholder (logged) when it is missing or faulty.
    static PostcardSceneDescription DescriptionOf(const PostcardAssetConfig* art);

private:
    PostcardAlbum* album_ = nullptr;
    ArtLookup art_;
    std::unique_ptr<ICutsceneSource> cutscenes_;
    std::unique_ptr<engine::CameraTarget> cameraTarget_;
    std::optional<PostcardSceneFactory> factory_;
    PostcardImagePresenter* presenter_ = nullptr;
    std::string postcardId_;
};

} // namespace lumvale
