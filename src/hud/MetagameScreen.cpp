/*
 * Builds the lobby's object tree and keeps its notices in line with the state of the current and
 * next postcards. The template's builder creates the objects, and Initialize must then supply the
 * album, player and connection, since the filling steps return early without them. Loading sets
 * the title and claims queued rewards; the loaded step and later resumes both go through
 * ShowIdleState, which reads the album afresh. Between those runs, album and connection events
 * adjust single notices. Closing drops the subscriptions, then tells listeners.
 */
#include "hud/MetagameScreen.h"

#include "board/PlayerModel.h"
#include "hud/HintableObject.h"
#include "hud/IPlayButtonHint.h"
#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "progression/Order.h"
#include "progression/Postcard.h"
#include "progression/PostcardAlbum.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/ScreenObject.h"
#include "shell/InternetConnectionNotifier.h"

#include <fmt/format.h>

namespace lumvale {

namespace {

// A hidden notice panel across the screen with one label; returns the label.
engine::Label& Notice(engine::Transform& parent, const std::string& name, const std::string& text, float y)
{
    // The panel starts inactive, so a notice stays unseen until ShowIdleState or
    // ShowDownloadNotices switches it on.
    auto& notice = engine::GameObject::Create(name, &parent);
    auto& rect = notice.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({ 900, 160 });
    rect.SetAnchoredPosition({ 0, y });
    auto& panel = notice.AddComponent<engine::Image>();
    panel.color = engine::Color::FromBytes(250, 242, 226);
    panel.raycastTarget = false;
    auto& labelObject = engine::GameObject::Create("Label", &notice.GetTransform());
    labelObject.AddComponent<engine::RectTransform>().Stretch();
    auto& label = labelObject.AddComponent<engine::Label>();
    label.SetFontSize(44);
    label.SetAlignment(engine::TextAlignment::Center);
    label.color = engine::Color::FromBytes(60, 44, 36);
    label.raycastTarget = false;
    label.SetText(text);
    notice.SetActive(false);
    return label;
}

engine::GameObject& BuildMetagameScreen(engine::Transform& parent)
{
    auto& root = CreateScreenObject("MetagameScreen", parent);
    auto& screen = root.AddComponent<MetagameScreen>();
    screen.AndroidBackClosesScreen = false;

    // Placeholder art for the postcard's picture.
    auto& picture = engine::GameObject::Create("Picture", &root.GetTransform());
    picture.AddComponent<engine::RectTransform>().Stretch();
    picture.AddComponent<engine::Image>().color = engine::Color::FromBytes(222, 176, 120);
    screen.picture = &picture;

    auto& titleObject = engine::GameObject::Create("Title", &root.GetTransform());
    auto& titleRect = titleObject.AddComponent<engine::RectTransform>();
    titleRect.SetSizeDelta({ 1000, 200 });
    titleRect.SetAnchoredPosition({ 0, 300 });
    auto& title = titleObject.AddComponent<engine::Label>();
    title.SetFontSize(80);
    title.SetAlignment(engine::TextAlignment::Center);
    title.raycastTarget = false;
    screen.title = &title;

    // Notice hands back the label, so the panel to switch on and off is found as the label's
    // parent. This holds only while Notice puts the label directly under its panel.
    const auto noticeOf = [](engine::Label& label) { return &label.GetTransform().Parent()->GetGameObject(); };
    // The three notices share one position. That works because their conditions exclude each other
    // within one ShowIdleState run: locked needs NeedExperience, the other two need Passed and
    // differ in the next postcard's status. The locked text is set later because it carries the
    // unlock level.
    screen.lockedLabel = &Notice(root.GetTransform(), "LockedMessage", {}, -250);
    screen.lockedMessage = noticeOf(*screen.lockedLabel);
    screen.noConnectionMessage
        = noticeOf(Notice(root.GetTransform(), "NoConnectionMessage", MetagameScreen::NoConnectionMessageText, -250));
    screen.comingSoonMessage
        = noticeOf(Notice(root.GetTransform(), "ComingSoonMessage", MetagameScreen::ComingSoonMessageText, -250));

    auto& play = ControlTemplates::Button(root.GetTransform(), "PlayButton", "Play", { 480, 160 });
    static_cast<engine::RectTransform&>(play.GetTransform()).SetAnchoredPosition({ 0, -500 });
    play.onClick.AddListener([&screen] { screen.PlayClicked(); });
    screen.playButtonHint = &play.GetGameObject().AddComponent<HintableObject>();
    screen.playButtonHint->animation = &play.GetGameObject().AddComponent<engine::Animation>();
    // The hint clip must wait for the hint logic to start it rather than play as soon as the
    // button appears.
    screen.playButtonHint->animation->playAutomatically = false;
    screen.playButtonHint->startHintAnimation = engine::ClipLibrary::Get("ItemHint");
    screen.playButtonHint->stopHintAnimation = engine::ClipLibrary::Get("ItemIdle");
    return root;
}

} // namespace

std::shared_ptr<const ScreenTemplate> MetagameScreen::Template()
{
    return ScreenTemplate::Of<MetagameScreen>("MetagameScreen", BuildMetagameScreen);
}

// Keeps the addresses of its arguments, so they must outlive the screen's use of them. Clearing
// the subscriptions first keeps a second call from handling each event twice.
void MetagameScreen::Initialize(PostcardAlbum& album, PlayerModel& player, InternetConnectionNotifier& connection)
{
    album_ = &album;
    player_ = &player;
    connection_ = &connection;
    subscriptions_.clear();
    subscriptions_.push_back(album.CurrentPostcardUnlocked.Subscribe([this] {
        if (lockedMessage)
            lockedMessage->SetActive(false);
    }));
    subscriptions_.push_back(
        connection.InternetReachabilityChanged.Subscribe([this](bool reachable) { ShowDownloadNotices(reachable); }));
}

// Only announces the click; opening the game screen is up to the listeners. The arguments are a
// temporary, so a listener that needs the source later must copy it.
void MetagameScreen::PlayClicked()
{
    ClickedPlay.Invoke(*this, GameScreenTransitionArgs { "lobby" });
}

void MetagameScreen::OnScreenLoading()
{
    UIScreen<MetagameScreenIntent>::OnScreenLoading();
    // The hook shows the scene as well as reporting on it. If it is unset or returns false, the
    // placeholder picture stays visible.
    if (picture)
        picture->SetActive(!(showPostcardScene && showPostcardScene()));
    if (!title || !album_ || !Intent)
        return;
    const auto postcard = album_->GetPostcardById(Intent->PostcardId);
    title->SetText("<b>" + (postcard ? postcard->Id() : Intent->PostcardId) + "</b>");
    // This drains the whole queue, not just the entries of the completed order in the intent.
    if (Intent->CompletedOrder)
        ClaimQueuedRewards();
}

// The order matters: the reveal is started before the idle state is applied, and the cutscene hook
// runs last, after the Loaded listeners.
void MetagameScreen::OnScreenLoaded()
{
    UIScreen<MetagameScreenIntent>::OnScreenLoaded();
    if (revealInPostcardScene && Intent && Intent->CompletedOrder)
        revealInPostcardScene(Intent->CompletedOrder->Id());
    ShowIdleState();
    // Set before Loaded is raised, so listeners already see IsLoaded() as true.
    loaded_ = true;
    if (playButtonHintWatcher)
        playButtonHintWatcher->Resume();
    Loaded.Invoke();
    if (openRequestedCutscene)
        openRequestedCutscene();
}

void MetagameScreen::OnResume()
{
    UIScreen<MetagameScreenIntent>::OnResume();
    // A resume that arrives before loading has finished is skipped, because OnScreenLoaded runs
    // these same steps itself.
    if (!loaded_)
        return;
    ShowIdleState();
    if (playButtonHintWatcher)
        playButtonHintWatcher->Resume();
    if (openRequestedCutscene)
        openRequestedCutscene();
}

void MetagameScreen::OnSuspend()
{
    UIScreen<MetagameScreenIntent>::OnSuspend();
    if (playButtonHintWatcher)
        playButtonHintWatcher->Pause();
}

void MetagameScreen::ShowIdleState()
{
    if (!album_ || !player_)
        return;
    const auto currentId = album_->CurrentPostcardId();
    const auto current = album_->GetPostcardStatus(currentId);
    const auto next = album_->GetPostcardStatus(album_->GetNextPostcardId());
    if (comingSoonMessage)
        comingSoonMessage->SetActive(current == PostcardStatus::Passed && next == PostcardStatus::NoPostcardsAvailable);
    const bool locked = current == PostcardStatus::NeedExperience;
    // The text is set before the panel is shown. An UnlockLevel of 12 gives "The next party
    // unlocks at level 12!"; without a preview config the level reads 0.
    if (locked && lockedLabel) {
        const auto* preview = album_->CurrentPostcardPreviewConfig();
        lockedLabel->SetText(fmt::format(fmt::runtime(LockedMessageFormat), preview ? preview->UnlockLevel : 0));
    }
    if (lockedMessage)
        lockedMessage->SetActive(locked);
    // With no notifier the connection counts as reachable.
    ShowDownloadNotices(!connection_ || connection_->IsInternetReachable());
    if (setSceneInteractable)
        setSceneInteractable(!locked);
    // A start time of 0 means the postcard has not been started. Once it is stamped, later resumes
    // skip the unlock.
    const auto postcard = album_->GetPostcardById(currentId);
    if (!locked && postcard && postcard->Data().StartTime == 0)
        album_->UnlockPostcard();
}

// When the current postcard is passed and the next is not downloaded, reachable picks exactly one
// of the two notices; otherwise both are hidden. The value comes from the caller, so the event
// handler uses the state it was just given.
void MetagameScreen::ShowDownloadNotices(bool reachable)
{
    if (!album_ || !noConnectionMessage)
        return;
    const bool passedAndMissing = album_->GetPostcardStatus(album_->CurrentPostcardId()) == PostcardStatus::Passed
        && album_->GetPostcardStatus(album_->GetNextPostcardId()) == PostcardStatus::NotDownloaded;
    noConnectionMessage->SetActive(passedAndMissing && !reachable);
    if (downloadMessage)
        downloadMessage->SetActive(passedAndMissing && reachable);
}

void MetagameScreen::OnClose()
{
    UIScreen<MetagameScreenIntent>::OnClose();
    if (playButtonHintWatcher)
        playButtonHintWatcher->Pause();
    // Subscriptions go before Closed is raised, so its listeners run once this screen has stopped
    // reacting to album and connection events.
    sceneSubscriptions.clear();
    subscriptions_.clear();
    Closed.Invoke();
}

void MetagameScreen::ClaimQueuedRewards()
{
    if (!player_ || !album_)
        return;
    // An entry leaves the queue before it is checked, so a bad one is logged and dropped instead
    // of blocking those behind it.
    while (auto data = player_->PopUnclaimedOrderData()) {
        // A stored index of 3 means the third task, index 2. A missing index defaults to 0,
        // becomes -1 and is rejected below.
        const auto id = data->value("id", std::string {});
        // The stored index is the one after the completed task.
        const auto taskIndex = data->value("task_index", 0) - 1;
        std::shared_ptr<Order> order;
        // The search does not stop at a match, so if ids repeat, the last order found is used.
        for (const auto& postcard : album_->Postcards())
            for (const auto& candidate : postcard->StoryOrders())
                if (candidate->Id() == id)
                    order = candidate;
        if (!order || taskIndex < 0 || taskIndex >= order->TaskCount()) {
            engine::Log::Error("A queued order reward names no task of a known story order: \"" + id + "\" task "
                + std::to_string(taskIndex));
            continue;
        }
        player_->ClaimReward(*order->Tasks()[static_cast<std::size_t>(taskIndex)]->Reward(), true);
    }
}

} // namespace lumvale
