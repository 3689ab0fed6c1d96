/*
 * Shows either a download button or a progress bar for the album's next postcard. Build creates
 * the objects, wires the button and leaves the panel hidden; Initialize has to supply the album
 * and the downloader before a click or a frame has any effect. From then on Update polls both and
 * switches between the two contents, so no download state is kept here.
 */
#include "postcards/PostcardDownloadMessage.h"

#include "hud/ProgressBar.h"
#include "platform/core/Format.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "postcards/PostcardDownloader.h"
#include "progression/PostcardAlbum.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/ScreenPieces.h"
#include "screenkit/Theme.h"

#include <cmath>

namespace lumvale {

PostcardDownloadMessage& PostcardDownloadMessage::Build(engine::Transform& parent)
{
    auto& root = engine::GameObject::Create("PostcardDownloadMessage", &parent);
    root.AddComponent<engine::RectTransform>().SetSizeDelta({ 860, 220 });
    auto& panel = root.AddComponent<engine::Image>();
    panel.color = Theme::Palette::Sheet();
    panel.raycastTarget = false;
    auto& message = root.AddComponent<PostcardDownloadMessage>();

    auto& click = engine::GameObject::Create("ClickToDownloadContent", &root.GetTransform());
    click.AddComponent<engine::RectTransform>().Stretch();
    auto& button = ControlTemplates::Button(click.GetTransform(), "DownloadButton", "Download the next party");
    // The message and the button share one root object, and the handler reaches the message by
    // reference.
    button.onClick.AddListener([&message] { message.OnStartDownloadClick(); });
    message.clickToDownloadContent = &click;

    auto& downloading = engine::GameObject::Create("DownloadingContent", &root.GetTransform());
    downloading.AddComponent<engine::RectTransform>().Stretch();
    message.progressBar
        = &ProgressBar::CreateDownloadBar(downloading.GetTransform(), "ProgressBar", { 600, 44 }, { -70, 0 });
    message.progressLabel = &ScreenPieces::Text(
        downloading.GetTransform(), "ProgressLabel", { 330, 0 }, { 140, 60 }, Theme::Type::Counter);
    message.downloadingContent = &downloading;
    // Matches the state before a download; Update takes over the switching later.
    downloading.SetActive(false);

    message.SetVisible(false);
    return message;
}

void PostcardDownloadMessage::Initialize(PostcardAlbum& postcardAlbum, PostcardDownloader& postcardDownloader)
{
    postcardAlbum_ = &postcardAlbum;
    postcardDownloader_ = &postcardDownloader;
}

void PostcardDownloadMessage::SetVisible(bool visible)
{
    GetGameObject().SetActive(visible);
}

void PostcardDownloadMessage::OnStartDownloadClick()
{
    if (!postcardAlbum_ || !postcardDownloader_)
        return;
    // Asked anew at the click, so the download is for the postcard that is next now, not for one
    // remembered from an earlier frame.
    const auto next = postcardAlbum_->GetNextPostcardId();
    if (!next)
        return;
    // The event follows the request, not its outcome: the downloader may ignore a postcard that is
    // unreachable or already downloading, and DownloadStarted is still raised.
    postcardDownloader_->StartDownloadPostcardAsset(*next);
    DownloadStarted.Invoke();
}

void PostcardDownloadMessage::Update()
{
    if (!postcardAlbum_ || !postcardDownloader_)
        return;
    // Without a next postcard both contents stay as the last frame left them.
    const auto next = postcardAlbum_->GetNextPostcardId();
    if (!next)
        return;
    // The button needs missing without downloading, the bar missing with downloading. Once the
    // postcard is no longer missing, neither shows.
    const bool missing = postcardAlbum_->GetPostcardStatus(next) == PostcardStatus::NotDownloaded;
    const bool downloading = postcardDownloader_->IsPostcardAssetDownloading(*next);
    if (clickToDownloadContent)
        clickToDownloadContent->SetActive(missing && !downloading);
    if (downloadingContent)
        downloadingContent->SetActive(missing && downloading);
    if (!downloading)
        return;
    const float progress = postcardDownloader_->GetPostcardAssetDownloadingProgress(*next);
    if (progressBar)
        progressBar->SetValue(progress);
    // Rounds to the nearest whole percent: 0.426 gives "43%", and 0.996 already reads "100%".
    if (progressLabel)
        progressLabel->SetText(engine::Format(ProgressFormat, static_cast<int>(std::lround(progress * 100))));
}

} // namespace lumvale
