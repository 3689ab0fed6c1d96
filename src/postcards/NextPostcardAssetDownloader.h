#pragma once

#include "platform/core/Event.h"
#include "platform/core/FrameLoop.h"

#include <string>

namespace lumvale {

class InternetConnectionNotifier;
class PostcardAlbum;
class PostcardDownloader;

// Fetches the next postcard's bundle in the background while the current postcard is being played:
// every 20 s and as soon as the connection returns. Once the current postcard is passed, the
// player's download button takes over. Failures only restart the wait.
class NextPostcardAssetDownloader {
public:
    static constexpr float DownloadTimeout = 20.0f;

    NextPostcardAssetDownloader(engine::FrameLoop& tickableManager,
        InternetConnectionNotifier& internetConnectionNotifier, PostcardAlbum& postcardAlbum,
        PostcardDownloader& postcardDownloader);
    NextPostcardAssetDownloader(const NextPostcardAssetDownloader&) = delete;
    NextPostcardAssetDownloader& operator=(const NextPostcardAssetDownloader&) = delete;

    // Starts the ticks and tries once at once; a second call does nothing.
    void Load();
    void Tick();

    bool ShouldDownloadNextPostcard() const;
    void StartDownloadIfNeeded();
    void StartDownloadNextPostcard();

private:
    void InternetReachabilityChanged(bool internetStatus);
    void PostcardCollectionConfigOnPostcardDownloadCompleted(const std::string& postcardId, bool success);

    engine::FrameLoop& tickableManager_;
    InternetConnectionNotifier& internetConnectionNotifier_;
    PostcardAlbum& postcardAlbum_;
    PostcardDownloader& postcardDownloader_;
    float currentTime_ = 0.0f;
    bool loaded_ = false;
    engine::FrameLoop::Registration tick_;
    engine::Subscription reachabilityChanged_;
    engine::Subscription downloadCompleted_;
};

} // namespace lumvale
