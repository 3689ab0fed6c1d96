/*
 * Builds a notification with a caption, a bar and a percentage, and feeds it the download progress
 * of the album's next postcard. Initialize supplies the album and the downloader, and
 * SetVisible(true) starts the tracking. Update then runs each frame and hides the message itself
 * once the download is no longer running, but it never shows it again.
 */
#include "hud/DownloadMessagePresenter.h"

#include "hud/HideableElement.h"
#include "hud/ProgressBar.h"
#include "platform/anim/Animation.h"
#include "platform/core/Format.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "progression/IPostcardDownloader.h"
#include "progression/PostcardAlbum.h"
#include "screenkit/ScreenPieces.h"
#include "screenkit/StockClips.h"
#include "screenkit/Theme.h"

#include <cmath>

namespace lumvale {

DownloadMessagePresenter& DownloadMessagePresenter::Build(engine::Transform& parent)
{
    auto& root = engine::GameObject::Create("DownloadMessagePresenter", &parent);
    root.AddComponent<engine::RectTransform>();
    auto& presenter = root.AddComponent<DownloadMessagePresenter>();

    auto& message = engine::GameObject::Create("DownloadMessage", &root.GetTransform());
    message.AddComponent<engine::RectTransform>().SetSizeDelta({ 760, 150 });
    auto& panel = message.AddComponent<engine::Image>();
    panel.color = Theme::Palette::Sheet();
    panel.raycastTarget = false;
    // Fully transparent at first, so the message is not seen before it is opened.
    message.AddComponent<engine::CanvasGroup>().alpha = 0;
    // Keeps the animation from starting by itself when the object appears.
    message.AddComponent<engine::Animation>().playAutomatically = false;
    auto& hideable = message.AddComponent<HideableElement>();
    hideable.offAnimation = StockClips::NotificationOff();
    hideable.openAnimation = StockClips::NotificationOpen();
    hideable.closeAnimation = StockClips::NotificationClose();
    presenter.downloadMessage = &hideable;

    ScreenPieces::Text(
        message.GetTransform(), "Caption", { 0, 36 }, { 700, 60 }, Theme::Type::Label, "Downloading the next party");

    presenter.downloadBar
        = &ProgressBar::CreateDownloadBar(message.GetTransform(), "DownloadBar", { 520, 36 }, { -60, -30 });

    presenter.downloadLabel
        = &ScreenPieces::Text(message.GetTransform(), "DownloadLabel", { 290, -30 }, { 140, 50 }, Theme::Type::Label);
    return presenter;
}

void DownloadMessagePresenter::Initialize(PostcardAlbum& postcardAlbum, IPostcardDownloader& postcardDownloader)
{
    // Only addresses are stored, so both objects have to outlive their use in Update.
    postcardAlbum_ = &postcardAlbum;
    postcardDownloader_ = &postcardDownloader;
}

void DownloadMessagePresenter::SetVisible(bool visibility)
{
    if (downloadMessage)
        downloadMessage->SetVisible(visibility);
    // Set even without a message element, so the flag follows the last request and Update keeps
    // working on the bar and label.
    currentlyActive_ = visibility;
}

void DownloadMessagePresenter::Update()
{
    if (!currentlyActive_ || !postcardAlbum_ || !postcardDownloader_)
        return;
    const auto next = postcardAlbum_->GetNextPostcardId();
    // With no next postcard there is nothing to measure, and the message stays as it is.
    if (!next)
        return;
    // Covers a finished download as well as one that never began. Hiding also clears
    // currentlyActive_, so later frames stop at the first check until SetVisible(true) is called
    // again.
    if (!postcardDownloader_->IsPostcardAssetDownloading(*next)) {
        SetVisible(false);
        return;
    }
    const float progress = postcardDownloader_->GetPostcardAssetDownloadingProgress(*next);
    if (downloadBar)
        downloadBar->SetValue(progress);
    // Rounds to the nearest whole percent: 0.456 gives 45.6 and shows 46, where a plain cast would
    // cut it to 45.
    if (downloadLabel)
        downloadLabel->SetText(engine::Format(ProgressFormat, static_cast<int>(std::lround(progress * 100))));
}

} // namespace lumvale
