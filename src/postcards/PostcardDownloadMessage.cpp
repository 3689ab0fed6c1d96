#include "postcards/PostcardDownloadMessage.h"

#include "hud/ProgressBar.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "postcards/PostcardDownloader.h"
#include "progression/PostcardAlbum.h"
#include "screenkit/ControlTemplates.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace lumvale {

namespace {

engine::RectTransform& Node(engine::Transform& parent, const char* name, engine::Vector2 position, engine::Vector2 size)
{
    auto& object = engine::GameObject::Create(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

} // namespace

PostcardDownloadMessage& PostcardDownloadMessage::Build(engine::Transform& parent, engine::Vector2 position)
{
    auto& root = Node(parent, "DownloadingMessage", position, { 900, 200 });
    auto& panel = root.GetGameObject().AddComponent<engine::Image>();
    panel.color = engine::Color::FromBytes(250, 242, 226);
    panel.raycastTarget = false;
    auto& message = root.GetGameObject().AddComponent<PostcardDownloadMessage>();

    auto& click = Node(root, "ClickToDownload", { 0, 0 }, { 900, 200 });
    auto& button = ControlTemplates::Button(click, "DownloadButton", "Download the next party", { 700, 130 });
    button.onClick.AddListener([&message] { message.OnStartDownloadClick(); });
    message.clickToDownloadContent = &click.GetGameObject();

    auto& downloading = Node(root, "Downloading", { 0, 0 }, { 900, 200 });
    auto& bar = Node(downloading, "ProgressBar", { 0, -40 }, { 700, 44 });
    bar.GetGameObject().AddComponent<engine::Image>().color = engine::Color::FromBytes(30, 56, 86);
    auto& fill = Node(bar, "Fill", { 0, 0 }, { 0, 0 });
    fill.SetAnchors({ 0, 0 }, { 0, 1 });
    fill.GetGameObject().AddComponent<engine::Image>().color = engine::Color::FromBytes(120, 200, 120);
    auto& progressBar = bar.GetGameObject().AddComponent<ProgressBar>();
    progressBar.fill = &fill;
    message.progressBar = &progressBar;
    auto& label = Node(downloading, "Progress", { 0, 40 }, { 700, 60 }).GetGameObject().AddComponent<engine::Label>();
    label.SetFontSize(44);
    label.SetAlignment(engine::TextAlignment::Center);
    label.color = engine::Color::FromBytes(60, 44, 36);
    label.raycastTarget = false;
    message.progressLabel = &label;
    message.downloadingContent = &downloading.GetGameObject();

    message.SetVisible(false);
    return message;
}

void PostcardDownloadMessage::Initialize(PostcardAlbum& album, PostcardDownloader& downloader)
{
    album_ = &album;
    downloader_ = &downloader;
}

void PostcardDownloadMessage::SetVisible(bool visible)
{
    if (GetGameObject().ActiveSelf() != visible)
        GetGameObject().SetActive(visible);
}

bool PostcardDownloadMessage::IsVisible() const
{
    return GetGameObject().ActiveSelf();
}

void PostcardDownloadMessage::OnStartDownloadClick()
{
    if (!album_ || !downloader_)
        return;
    const auto next = album_->GetNextPostcardId();
    if (!next)
        return;
    downloader_->StartPostcardAssetDownload(*next);
    DownloadStarted.Invoke();
}

void PostcardDownloadMessage::Update()
{
    if (!album_ || !downloader_)
        return;
    const auto next = album_->GetNextPostcardId();
    if (!next)
        return;
    const bool missing = album_->GetPostcardStatus(*next) == PostcardStatus::NotDownloaded;
    const bool downloading = downloader_->IsPostcardAssetDownloading(*next);
    clickToDownloadContent->SetActive(missing && !downloading);
    downloadingContent->SetActive(missing && downloading);
    if (!downloading)
        return;
    const auto progress = std::clamp(downloader_->GetPostcardAssetDownloadingProgress(*next), 0.0f, 1.0f);
    progressLabel->SetText(fmt::format("{}%", static_cast<int>(std::lround(progress * 100))));
    progressBar->SetValue(progress);
}

} // namespace lumvale
