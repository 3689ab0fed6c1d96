/*
 * Shows the player's level, reputation and next reward, and offers either a level-up or a plain
 * close. BuildPopup makes the objects with the reward area and both buttons hidden. Initialize has
 * to supply the data before OnScreenLoading, which fills the texts, turns on the button that fits
 * the progress and starts revealing the reward tiles. Pressing the level-up button raises
 * LevelUpClicked and then navigates to the level-up screen.
 */
#include "hud/LevelInfoPopup.h"

#include "board/PlayerModel.h"
#include "hud/ITutorialOverlay.h"
#include "hud/LevelUpScreen.h"
#include "hud/ProgressBar.h"
#include "hud/TutorialButtons.h"
#include "hud/TutorialObject.h"
#include "platform/core/Awaitables.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "progression/LevelTable.h"
#include "progression/Postcard.h"
#include "progression/PostcardAlbum.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/INavigation.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/ScreenPieces.h"
#include "screenkit/Theme.h"
#include "services/analytics/Analytics.h"
#include "shell/GameEvents.h"

#include <fmt/format.h>

namespace lumvale {

namespace {

constexpr float TextWidth = 760;

// Creates the hierarchy and hands the popup pointers to the parts it changes later. It sets no
// player data, since the popup has none at this point.
engine::GameObject& BuildPopup(engine::Transform& parent)
{
    auto& root = CreateScreenObject("LevelInfoPopup", parent);
    auto& popup = root.AddComponent<LevelInfoPopup>();
    popup.Transparent = true;
    ScreenPieces::Backdrop(root.GetTransform());
    auto& panel = ScreenPieces::Panel(root.GetTransform(), "Panel", { 860, 900 });
    auto& transform = panel.GetTransform();

    ScreenPieces::Title(transform, "Title", 370, "Level");
    popup.levelValue = &ScreenPieces::TextLine(transform, "LevelValue", 280, Theme::Type::Figure, TextWidth);
    popup.messageLabel = &ScreenPieces::TextLine(transform, "Message", 180, Theme::Type::Label, TextWidth);

    auto& bar = engine::GameObject::Create("ReputationBar", &transform);
    auto& barRect = bar.AddComponent<engine::RectTransform>();
    barRect.SetSizeDelta({ 640, 56 });
    barRect.SetAnchoredPosition({ 0, 80 });
    bar.AddComponent<engine::Image>().color = Theme::Palette::Track();
    auto& fill = engine::GameObject::Create("Fill", &bar.GetTransform());
    auto& fillRect = fill.AddComponent<engine::RectTransform>();
    // Both horizontal anchors lie on the left edge and the size is zero, so the fill starts with
    // no width and the bar's full height; the pivot on the left makes it grow to the right.
    fillRect.SetAnchors({ 0, 0 }, { 0, 1 });
    fillRect.SetPivot({ 0, 0.5f });
    fillRect.SetSizeDelta({ 0, 0 });
    fill.AddComponent<engine::Image>().color = Theme::Palette::Action();
    auto& progress = bar.AddComponent<ProgressBar>();
    progress.fill = &fillRect;
    popup.reputationBar = &progress;
    popup.reputationValue
        = &ScreenPieces::TextLine(bar.GetTransform(), "ReputationValue", 0, Theme::Type::Small, TextWidth);

    auto& rewards = engine::GameObject::Create("Reward", &transform);
    rewards.AddComponent<engine::RectTransform>().SetSizeDelta({ 760, 260 });
    static_cast<engine::RectTransform&>(rewards.GetTransform()).SetAnchoredPosition({ 0, -130 });
    ScreenPieces::TextLine(rewards.GetTransform(), "RewardTitle", 90, Theme::Type::Label, TextWidth)
        .SetText("Next level reward");
    auto& row = ScreenPieces::Row(rewards.GetTransform(), "RewardItems", -20, 130, TextWidth);
    // Stays hidden unless OnScreenLoading finds a reward to announce.
    rewards.SetActive(false);
    popup.rewardLayoutContainer = &rewards;
    popup.rewardItemsContainer = &row;

    // This button and the Okay button share the same place and both start inactive, so at most one
    // of them may be turned on.
    auto& complete = ControlTemplates::Button(transform, "LevelUpButton", "Level up!");
    static_cast<engine::RectTransform&>(complete.GetTransform()).SetAnchoredPosition({ 0, -360 });
    complete.onClick.AddListener([&popup] { popup.OnClickLevelUp(); });
    // The tutorial can reach the button under one id in two ways, as something to click and as
    // something to point at.
    complete.GetGameObject().AddComponent<TutorialClickable>().Init(TutorialButtons::LevelUpButton);
    complete.GetGameObject().AddComponent<TutorialPointable>().Init(TutorialButtons::LevelUpButton);
    complete.GetGameObject().SetActive(false);
    popup.completeButton = &complete.GetGameObject();
    auto& okay = ControlTemplates::Button(transform, "OkayButton", "Okay");
    static_cast<engine::RectTransform&>(okay.GetTransform()).SetAnchoredPosition({ 0, -360 });
    okay.onClick.AddListener([&popup] { popup.Close(); });
    okay.GetGameObject().SetActive(false);
    popup.okayButton = &okay.GetGameObject();
    return root;
}

} // namespace

std::shared_ptr<const ScreenTemplate> LevelInfoPopup::Template()
{
    return ScreenTemplate::Of<LevelInfoPopup>("LevelInfoPopup", BuildPopup);
}

void LevelInfoPopup::Initialize(
    PlayerModel& player, const LevelTable& levels, PostcardAlbum& album, const ItemCollectionConfig& collection)
{
    player_ = &player;
    levels_ = &levels;
    album_ = &album;
    // The tile factory is built in place because it needs the collection, which is known only
    // here. OnScreenLoading treats a missing factory as not initialized.
    rewardTiles_.emplace(OrderRewardItemPresenter::Factory::Settings::BuiltIn(), collection);
}

// Tells whether reaching level + 1 unlocks a postcard. At level 4 it looks for an unlock level of
// 5, in one of two cases: the current postcard is waiting for experience, or the current one is
// passed and the next one is due.
bool LevelInfoPopup::LevelUpOpensPostcard(const PostcardAlbum& album, std::int32_t level)
{
    const auto currentId = album.GetCurrentPostcardId();
    const auto status = album.GetPostcardStatus(currentId);
    // The postcard and its config are each tested before use, as either may be absent.
    const auto& current = album.CurrentPostcard();
    if (status == PostcardStatus::NeedExperience && current && current->Config()
        && current->Config()->UnlockLevel == level + 1)
        return true;
    // The preview is asked for only when there is a next postcard; otherwise next is null and the
    // result is false.
    const auto* next = album.GetNextPostcardId() ? album.NextPostcardPreviewConfig() : nullptr;
    return status == PostcardStatus::Passed && next && next->UnlockLevel == level + 1;
}

void LevelInfoPopup::OnScreenLoading()
{
    BaseScreen<EmptyIntent>::OnScreenLoading();
    // Without Initialize the popup keeps its built state: no button is turned on and no event is
    // logged.
    if (!player_ || !levels_ || !album_ || !rewardTiles_)
        return;
    const auto progress = player_->ReputationProgress();
    // The last level has no next reward or target, so it takes a path of its own; the analytics
    // event below is sent in both cases.
    if (player_->IsLastLevel()) {
        OpenAtMaxLevel();
    } else {
        const auto level = player_->Level();
        // A progress of 1 or more means the level can be gained. The same limit picks the message
        // and the button, so text and button agree.
        if (messageLabel)
            messageLabel->SetText(progress >= 1 ? ReadyText : NotReadyText);
        if (completeButton && progress >= 1)
            completeButton->SetActive(true);
        if (okayButton && progress < 1)
            okayButton->SetActive(true);
        const auto* entry = levels_->FindLevel(level);
        if (levelValue)
            levelValue->SetText(std::to_string(level));
        // Reads as, say, 120/200; a level without a table entry shows 0 as its target.
        if (reputationValue)
            reputationValue->SetText(fmt::format("{0}/{1}", player_->Reputation(), entry ? entry->Reputation : 0));
        if (reputationBar)
            reputationBar->SetValue(progress);

        const auto reward = levels_->CreateLevelReward(level);
        // The order of the tests matters: the entry and its reward list must exist before the list
        // is checked for content.
        const bool hasRecords = entry && entry->Rewards && !entry->Rewards->empty();
        const bool opensPostcard = LevelUpOpensPostcard(*album_, level);
        if (rewardLayoutContainer && (opensPostcard || hasRecords))
            rewardLayoutContainer->SetActive(true);
        // Tiles are made when the level-up opens a postcard or when the listed rewards include
        // flying items. The postcard has no reward record, so its tile is added separately, after
        // the others.
        if (rewardItemsContainer && (opensPostcard || (hasRecords && reward->HasFlyingItems()))) {
            auto entries
                = OrderRewardItemPresenter::EntriesOf(*reward, OrderRewardItemPresenter::EntryOrder::ItemsFirst);
            for (const auto& tileEntry : entries)
                if (auto* tile = rewardTiles_->Create(OrderRewardItemPresenter::Type::Small, tileEntry.rewardType,
                        tileEntry.itemId, tileEntry.quantity, *rewardItemsContainer)) {
                    // Each tile starts hidden and is listed in creation order, which is the order
                    // RevealRewardTiles shows them in.
                    tile->Hide();
                    rewardItems_.push_back(tile);
                }
            if (opensPostcard)
                if (auto* tile = rewardTiles_->Create(
                        OrderRewardItemPresenter::Type::NewPostcardSmall, "postcard", {}, 1, *rewardItemsContainer)) {
                    tile->Hide();
                    rewardItems_.push_back(tile);
                }
            // Started only after the last tile is in rewardItems_, because the task walks that
            // list across several frames and an insertion could invalidate its iterators.
            Tasks().Run(RevealRewardTiles());
        }
    }
    if (auto* analytics = orvani::Analytics::Instance()) {
        // Two sources are told apart: the game screen, and any other screen, which counts as
        // top_home.
        const auto source = analytics->LastShownScreenName == "Game_Screen" ? "top_game_screen" : "top_home";
        analytics->LogEvent(lumvale::ScreenShownEvent("Level_Info", std::nullopt, std::nullopt, source, std::nullopt,
            std::string(progress == 1 ? "ready" : "not_ready"))
                                .ToEvent());
    }
}

// Shows the level, the total reputation without a target and a full bar. Just the Okay button is
// turned on, as there is nothing left to gain.
void LevelInfoPopup::OpenAtMaxLevel()
{
    if (messageLabel)
        messageLabel->SetText(MaxLevelText);
    if (okayButton)
        okayButton->SetActive(true);
    if (levelValue && player_)
        levelValue->SetText(std::to_string(player_->Level()));
    if (reputationValue && player_)
        reputationValue->SetText(std::to_string(player_->Reputation()));
    if (reputationBar)
        reputationBar->SetValue(1);
    if (rewardLayoutContainer)
        rewardLayoutContainer->SetActive(false);
}

// Shows the first tile at once and pauses after each one. With three tiles and a delay d they
// appear at 0, d and 2d.
engine::Task<> LevelInfoPopup::RevealRewardTiles()
{
    // Ties each pause to the popup's own task scope, since the loop uses tiles that belong to the
    // popup.
    const auto token = Tasks().Token();
    for (auto* tile : rewardItems_) {
        tile->Reveal();
        co_await engine::Delay(delayBetweenItemSpawn, token);
    }
}

void LevelInfoPopup::OnAndroidBackPressed()
{
    // A lesson waiting on the Level Up button would be left with nothing to press.
    if (Navigation && IsTutorialOverlayOpen(*Navigation))
        return;
    // Reached only when no tutorial overlay is open, or when there is no navigation to ask.
    BaseScreen<EmptyIntent>::OnAndroidBackPressed();
}

void LevelInfoPopup::OnClickLevelUp()
{
    // Listeners hear of the press before navigation starts, and they hear of it even if Navigation
    // is null.
    LevelUpClicked.Invoke();
    // The popup closes first and is destroyed only after the frame, once the level-up screen is up.
    if (Navigation)
        Tasks().Run([](INavigation& navigation) -> engine::Task<> {
            // The navigation object comes in as a parameter, not a capture, so the coroutine frame
            // holds the reference after the lambda object is gone.
            co_await navigation.NavigateTo<LevelUpScreen>(true, true);
        }(*Navigation));
}

void LevelInfoPopup::OnClose()
{
    BaseScreen<EmptyIntent>::OnClose();
    // Raised after the base class has done its closing work, so listeners run last.
    Closed.Invoke();
}

} // namespace lumvale
