#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

namespace engine {
class GameObject;
class Label;
class Transform;
} // namespace engine

namespace lumvale {

class PostcardAlbum;
class PostcardDownloader;
class ProgressBar;

// The lobby's download button for the next postcard once the current one is passed, and the
// download's progress once it runs.
class PostcardDownloadMessage : public engine::Component {
public:
    static constexpr const char* ProgressFormat = "{0}%";

    // Hidden, under parent.
    static PostcardDownloadMessage& Build(engine::Transform& parent);

    engine::Label* progressLabel = nullptr;
    ProgressBar* progressBar = nullptr;
    engine::GameObject* clickToDownloadContent = nullptr;
    engine::GameObject* downloadingContent = nullptr;

    // The player started the download.
    engine::Event<> DownloadStarted;

    void Initialize(PostcardAlbum& postcardAlbum, PostcardDownloader& postcardDownloader);
    void SetVisible(bool visible);
    void OnStartDownloadClick();

protected:
    void Update() override;

private:
    PostcardAlbum* postcardAlbum_ = nullptr;
    PostcardDownloader* postcardDownloader_ = nullptr;
};

} // namespace lumvale
