/*
 * Builds album cards in code and fills them from a config, the album's record and the player's
 * level. Create first assembles the widget tree, which sets the card's widget pointers, then calls
 * Initialize, which uses those pointers unchecked. Initialize settles the card in one of four
 * states: below its unlock level, completed, unlocked but not downloaded, or in progress. The
 * completed and in-progress states also start a coroutine for the picture, so the texts do not
 * wait for it.
 */
#include "postcards/PostcardPreviewPresenter.h"

#include "board/MergeRandom.h"
#include "board/PlayerModel.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "postcards/AlbumViews.h"
#include "postcards/MetagameCompleteScreen.h"
#include "progression/Postcard.h"
#include "progression/PostcardAlbum.h"
#include "progression/PostcardRecords.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/OrvaniButton.h"
#include "screenkit/Theme.h"

#include <string>

namespace lumvale {

namespace {

using albumviews::Box;
using albumviews::Text;

constexpr engine::Vector2 CardSize { 860, 620 };

// The presenter reaches its parts through the pointers stored here, not by object name, so a new
// part that Initialize touches needs its pointer set in this function.
PostcardPreviewPresenter& BuildCard(engine::Transform& parent)
{
    auto& object = albumviews::Element(parent, "PostcardPreview", CardSize, Theme::Palette::Card());
    // Placed by its top edge, which the postcards page scrolls to.
    static_cast<engine::RectTransform&>(object.GetTransform()).SetPivot({ 0.5f, 1 });
    auto& card = object.AddComponent<PostcardPreviewPresenter>();
    auto& root = object.GetTransform();
    auto& picture = Box(root, "Image", { 760, 420 }, { 0, 60 }, Theme::Palette::Track());
    card.image = picture.GetComponent<engine::Image>();
    card.image->preserveAspect = true;
    card.nameLabel = &Text(root, "NameLabel", { 780, 60 }, { 0, -200 }, Theme::Type::Body, "");
    card.nameLabel->SetStyle(engine::FontStyle::Bold);
    card.statusLabel = &Text(root, "StatusLabel", { 780, 50 }, { 0, -255 }, Theme::Type::Amount, "");

    auto& progress = Box(root, "InProgressContainer", { 200, 60 }, { 300, 250 }, Theme::Palette::Progress());
    Text(progress.GetTransform(), "InProgressText", { 200, 60 }, { 0, 0 }, Theme::Type::Small, "Playing");
    card.inProgressContainer = &progress;

    auto& completed = Box(root, "CompletedContainer", { 300, 60 }, { -250, 250 }, Theme::Palette::Completed());
    card.completeDateLabel
        = &Text(completed.GetTransform(), "CompleteDateLabel", { 300, 60 }, { 0, 0 }, Theme::Type::Small, "");
    card.completedContainer = &completed;
    auto& tick = Box(root, "CompletedIcon", { 80, 80 }, { 360, -230 }, Theme::Palette::Action());
    Text(tick.GetTransform(), "Tick", { 80, 80 }, { 0, 0 }, Theme::Type::Lead, "v");
    card.completedIcon = &tick;

    auto& locked = Box(root, "LockedContainer", CardSize, { 0, 0 }, Theme::Palette::Locked());
    card.lockedContainer = &locked;
    // The sticker hangs under the locked cover, so hiding the cover hides both, while the sticker
    // can also be switched off alone with the cover still up.
    auto& sticker = Box(locked.GetTransform(), "LockedSticker", { 340, 220 }, { 0, 60 }, Theme::Palette::Sticker());
    card.unlockLevelLabel
        = &Text(sticker.GetTransform(), "UnlockLevelLabel", { 320, 200 }, { 0, 0 }, Theme::Type::Counter, "");
    card.lockedSticker = &sticker;
    auto& badge = Box(locked.GetTransform(), "UnlockBadge", { 100, 100 }, { 340, 230 }, Theme::Palette::Unlock());
    card.unlockBadgeLabel
        = &Text(badge.GetTransform(), "UnlockBadgeLabel", { 100, 100 }, { 0, 0 }, Theme::Type::Lead, "");
    card.unlockBadgeLabel->color = Theme::Palette::OnAction();

    auto& zoom = ControlTemplates::Button(root, "ZoomButton", "+", { 90, 90 });
    static_cast<engine::RectTransform&>(zoom.GetTransform()).SetAnchoredPosition({ -360, -230 });
    zoom.onClick.AddListener([&card] { card.OnZoomClicked(); });
    card.zoomButton = &zoom;
    return card;
}

} // namespace

PostcardPreviewPresenter& PostcardPreviewPresenter::Factory::Create(
    const PostcardPreviewConfig& config, engine::Transform& parent) const
{
    auto& card = BuildCard(parent);
    card.Initialize(config, parent, downloader_, album_, player_);
    return card;
}

void PostcardPreviewPresenter::Initialize(const PostcardPreviewConfig& config, engine::Transform& parent,
    PostcardDownloader& downloader, PostcardAlbum& album, const PlayerModel& player)
{
    if (GetTransform().Parent() != &parent)
        GetTransform().SetParent(&parent, false);
    // The downloader and the id have to be stored before SetImage runs, because LoadImage reads
    // both from the card.
    downloader_ = &downloader;
    PostcardId = config.Id;
    // A postcard the album does not return counts as not completed. So completed being true also
    // proves that postcard can be dereferenced for its date further down.
    const auto postcard = album.GetPostcardById(config.Id);
    const bool completed = postcard && postcard->IsCompleted();
    const auto level = player.Level();
    const auto unlock = config.UnlockLevel;
    const bool downloaded = downloader.IsPostcardAssetDownloaded(config.Id);

    nameLabel->SetText(config.Name());
    zoomButton->SetInteractable(completed);
    // Reaching the unlock level exactly is enough: at level 5 with unlock level 5 the card is in
    // progress. If its assets are not downloaded yet, the in-progress container and the locked
    // cover are both active.
    inProgressContainer->SetActive(level >= unlock && !completed);
    lockedContainer->SetActive(level < unlock || (!completed && !downloaded));
    // Tilts the sticker by a random angle between the two limits: a draw of 0.75 gives -10 + 20 *
    // 0.75 = 5 degrees. The number is drawn in the unlocked states too, so each call takes one
    // from the current generator.
    const auto unit = static_cast<float>(MergeRandom::Current().NextDouble());
    lockedSticker->GetTransform().SetLocalEulerAngles({ 0, 0, minRotation + (maxRotation - minRotation) * unit });
    completeDateLabel->SetText("");
    completedIcon->SetActive(completed);
    completedContainer->SetActive(completed);

    if (level < unlock) {
        nameLabel->GetGameObject().SetActive(false);
        lockedSticker->SetActive(true);
        unlockLevelLabel->SetText(UnlockLevelText + std::to_string(unlock));
        unlockBadgeLabel->SetText(std::to_string(unlock));
    } else if (completed) {
        SetImage(PostcardImageAsset::Polaroid);
        statusLabel->SetText(CompletedText);
        completeDateLabel->SetText(MetagameCompleteScreen::ShortLocalDate(postcard->Data().CompleteTime));
    } else if (!downloaded) {
        // The level is reached and only the assets are lacking, so the level sticker goes away and
        // no picture is requested.
        lockedSticker->SetActive(false);
    } else {
        SetImage(PostcardImageAsset::Logo);
        statusLabel->SetText(InProgressText);
    }
}

void PostcardPreviewPresenter::SetImage(PostcardImageAsset asset)
{
    routines_.Run(LoadImage(this, asset));
}

engine::Task<> PostcardPreviewPresenter::LoadImage(PostcardPreviewPresenter* self, PostcardImageAsset asset)
{
    // The scope ends with the card, so a picture that arrives later finds nothing to set.
    auto picture = self->downloader_->GetPostcardImageAsync(self->PostcardId, asset);
    auto sprite = co_await picture;
    // Without a sprite the image keeps the look it was built with. White is set along with the
    // sprite so that the earlier tint does not colour the picture.
    if (sprite && self->image) {
        self->image->sprite = std::move(sprite);
        self->image->color = engine::Color::White();
    }
}

} // namespace lumvale
