#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/VectorMath.h"

namespace engine {
class GameObject;
class Label;
class Transform;
} // namespace engine

namespace lumvale {

class PostcardAlbum;
class PostcardDownloader;
class ProgressBar;

// The lobby's notice while a finished postcard's next one is missing: a button that starts its
// download, then the download's progress.
class PostcardDownloadMessage : public engine::Component {
public:
    static PostcardDownloadMessage& Build(engine::Transform& parent, engine::Vector2 position);

    engine::GameObject* clickToDownloadContent = nullptr;
    engine::GameObject* downloadingContent = nullptr;
    engine::Label* progressLabel = nullptr;
    ProgressBar* progressBar = nullptr;

    // The player started the download.
    engine::Event<> DownloadStarted;

    void Initialize(PostcardAlbum& album, PostcardDownloader& downloader);
    void SetVisible(bool visible);
    bool IsVisible() const;
    void OnStartDownloadClick();

protected:
    void Update() override;

private:
    PostcardAlbum* album_ = nullptr;
    PostcardDownloader* downloader_ = nullptr;
};

} // namespace lumvale
