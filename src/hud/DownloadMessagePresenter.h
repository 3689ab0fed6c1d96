#pragma once

#include "platform/scene/Component.h"

namespace engine {
class Label;
class Transform;
} // namespace engine

namespace lumvale {

class HideableElement;
class IPostcardDownloader;
class PostcardAlbum;
class ProgressBar;

// The next postcard's download progress on the game screen, shown while the player finishes a
// passed postcard's board; it hides itself once the download is no longer running.
class DownloadMessagePresenter : public engine::Component {
public:
    static constexpr const char* ProgressFormat = "{0}%";

    // A hidden message with a bar and a percentage under parent.
    static DownloadMessagePresenter& Build(engine::Transform& parent);

    HideableElement* downloadMessage = nullptr;
    ProgressBar* downloadBar = nullptr;
    engine::Label* downloadLabel = nullptr;

    void Initialize(PostcardAlbum& postcardAlbum, IPostcardDownloader& postcardDownloader);
    void SetVisible(bool visibility);
    bool IsActive() const { return currentlyActive_; }

protected:
    void Update() override;

private:
    PostcardAlbum* postcardAlbum_ = nullptr;
    IPostcardDownloader* postcardDownloader_ = nullptr;
    bool currentlyActive_ = false;
};

} // namespace lumvale
