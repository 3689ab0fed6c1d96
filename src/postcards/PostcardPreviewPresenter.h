#pragma once

#include "platform/core/Task.h"
#include "platform/core/TaskScope.h"
#include "platform/scene/Component.h"
#include "postcards/PostcardDownloader.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class Label;
class Transform;
} // namespace engine

namespace lumvale {

class OrvaniButton;
class PlayerModel;
class PostcardAlbum;
struct PostcardPreviewConfig;

// One card of the album's postcards page: locked below its unlock level, in progress, or
// completed with its polaroid and the day it was finished.
class PostcardPreviewPresenter : public engine::Component {
public:
    static constexpr float minRotation = -10;
    static constexpr float maxRotation = 10;
    static constexpr const char* UnlockLevelText = "Unlock at\nLevel ";
    static constexpr const char* CompletedText = "Party COMPLETE";
    static constexpr const char* InProgressText = "Party unlocked, INCOMPLETE";

    // Makes cards from the stock card template.
    class Factory {
    public:
        Factory(PostcardDownloader& downloader, PostcardAlbum& album, const PlayerModel& player)
            : downloader_(downloader)
            , album_(album)
            , player_(player)
        { }
        PostcardPreviewPresenter& Create(const PostcardPreviewConfig& config, engine::Transform& parent) const;

    private:
        PostcardDownloader& downloader_;
        PostcardAlbum& album_;
        const PlayerModel& player_;
    };

    std::string PostcardId;

    // Set by the template.
    engine::GameObject* inProgressContainer = nullptr;
    engine::GameObject* lockedContainer = nullptr;
    engine::GameObject* completedContainer = nullptr;
    engine::GameObject* lockedSticker = nullptr;
    engine::Image* image = nullptr;
    engine::GameObject* completedIcon = nullptr;
    OrvaniButton* zoomButton = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* statusLabel = nullptr;
    engine::Label* completeDateLabel = nullptr;
    engine::Label* unlockLevelLabel = nullptr;
    engine::Label* unlockBadgeLabel = nullptr;

    void Initialize(const PostcardPreviewConfig& config, engine::Transform& parent, PostcardDownloader& downloader,
        PostcardAlbum& album, const PlayerModel& player);
    // The picture arrives when the downloader has it; a card gone by then is left alone.
    void SetImage(PostcardImageAsset asset);
    void OnZoomClicked() { }

private:
    static engine::Task<> LoadImage(PostcardPreviewPresenter* self, PostcardImageAsset asset);

    PostcardDownloader* downloader_ = nullptr;
    engine::TaskScope routines_;
};

} // namespace lumvale
