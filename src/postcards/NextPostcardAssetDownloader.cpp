/*
 * Keeps one countdown, currentTime_, and one gate, ShouldDownloadNextPostcard, shared by the frame
 * tick, the reachability event and the download result. Load hooks up all three. Ticks pass
 * through StartDownloadIfNeeded, which also asks whether the internet is reachable, while the
 * reachability handler already has that answer and goes straight to the gate.
 */
#include "postcards/NextPostcardAssetDownloader.h"

#include "postcards/PostcardDownloader.h"
#include "progression/PostcardAlbum.h"
#include "shell/InternetConnectionNotifier.h"

namespace lumvale {

NextPostcardAssetDownloader::NextPostcardAssetDownloader(engine::FrameLoop& tickableManager,
    InternetConnectionNotifier& internetConnectionNotifier, PostcardAlbum& postcardAlbum,
    PostcardDownloader& postcardDownloader)
    : tickableManager_(tickableManager)
    , internetConnectionNotifier_(internetConnectionNotifier)
    , postcardAlbum_(postcardAlbum)
    , postcardDownloader_(postcardDownloader)
{ }

void NextPostcardAssetDownloader::Load()
{
    if (loaded_)
        return;
    loaded_ = true;
    tick_ = tickableManager_.AddTick([this] { Tick(); });
    StartDownloadIfNeeded();
    reachabilityChanged_ = internetConnectionNotifier_.InternetReachabilityChanged.Subscribe(
        [this](bool internetStatus) { InternetReachabilityChanged(internetStatus); });
    downloadCompleted_ = postcardDownloader_.PostcardDownloadCompleted().Subscribe(
        [this](const std::string& postcardId, bool success) {
            PostcardCollectionConfigOnPostcardDownloadCompleted(postcardId, success);
        });
}

void NextPostcardAssetDownloader::Tick()
{
    currentTime_ += tickableManager_.GetClock().DeltaTime();
    if (currentTime_ < DownloadTimeout)
        return;
    // The countdown restarts even when nothing was started, so a closed gate is tried again a full
    // DownloadTimeout later, not on the next frame. The overshoot is dropped: 19.99 plus 0.03
    // fires at 20.02 and restarts from 0.
    StartDownloadIfNeeded();
    currentTime_ = 0.0f;
}

bool NextPostcardAssetDownloader::ShouldDownloadNextPostcard() const
{
    const auto current = postcardAlbum_.GetCurrentPostcardId();
    if (!current || current->empty())
        return false;
    const auto next = postcardAlbum_.GetNextPostcardId();
    if (!next)
        return false;
    // The last test keeps a timed retry from starting a bundle again while it is still
    // downloading.
    return postcardAlbum_.GetPostcardStatus(current) == PostcardStatus::Active
        && postcardDownloader_.GetPostcardReachability(*next) == PostcardReachability::ReachableAssetBundle
        && !postcardDownloader_.IsPostcardAssetDownloaded(*next)
        && !postcardDownloader_.IsPostcardAssetDownloading(*next);
}

void NextPostcardAssetDownloader::StartDownloadIfNeeded()
{
    if (ShouldDownloadNextPostcard() && internetConnectionNotifier_.IsInternetReachable())
        StartDownloadNextPostcard();
}

void NextPostcardAssetDownloader::StartDownloadNextPostcard()
{
    // Checks only that a next postcard exists, so callers must pass the gate first.
    if (const auto next = postcardAlbum_.GetNextPostcardId())
        postcardDownloader_.StartDownloadPostcardAsset(*next);
}

void NextPostcardAssetDownloader::InternetReachabilityChanged(bool internetStatus)
{
    if (internetStatus && ShouldDownloadNextPostcard())
        StartDownloadNextPostcard();
    // Losing the connection restarts the wait too.
    currentTime_ = 0.0f;
}

void NextPostcardAssetDownloader::PostcardCollectionConfigOnPostcardDownloadCompleted(const std::string&, bool success)
{
    // The id is ignored, so any postcard's failure counts. One at 15 s moves the next timed try
    // from 5 s away to 20.
    if (!success)
        currentTime_ = 0.0f;
}

} // namespace lumvale
