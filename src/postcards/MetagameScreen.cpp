/*
 * Runs the lobby over a postcard scene as a series of passes. Refresh takes the first step that
 * applies: reward a completed order, start a held cutscene, go on to the game, reveal the next
 * scene change, open the completion screen, or settle into the idle state. A step that takes over
 * ends the pass, and a resume, an event or the end of an animation starts the next one. Initialize
 * must come before loading, and the first pass waits for OnScreenLoaded. The members
 * completedOrder_, cutsceneConfig_ and triggerId_ carry pending work between passes.
 */
#include "postcards/MetagameScreen.h"

#include "board/PlayerModel.h"
#include "hud/HintableObject.h"
#include "hud/IPlayButtonHint.h"
#include "hud/ItemCollectionConfig.h"
#include "hud/OrderPopup.h"
#include "hud/OrderRewardScreen.h"
#include "platform/anim/Animation.h"
#include "platform/core/Log.h"
#include "platform/device/QuitRequest.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "postcards/CutsceneScreen.h"
#include "postcards/DownloadFailedScreen.h"
#include "postcards/DownloadingPostcardLeaveGameScreen.h"
#include "postcards/IAlbumOpener.h"
#include "postcards/IOrderTutorialCompletion.h"
#include "postcards/MetagameCompleteScreen.h"
#include "postcards/MetagameItemPresenter.h"
#include "postcards/MetagameOrderButton.h"
#include "postcards/NextPostcardDownloadFinishedScreen.h"
#include "postcards/PostcardDownloadMessage.h"
#include "postcards/PostcardDownloader.h"
#include "postcards/PostcardImagePresenter.h"
#include "progression/Order.h"
#include "progression/OrderRecords.h"
#include "progression/Postcard.h"
#include "progression/PostcardAlbum.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/INavigation.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/Theme.h"
#include "services/analytics/Analytics.h"
#include "shell/GameEvents.h"
#include "shell/InternetConnectionNotifier.h"
#include "shell/ScreenTracker.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace lumvale {

namespace {

constexpr const char* PostcardIdArgumentType = "postcard_id";
// The centre line of Play and the album button above the screen's bottom, and the top of the tallest.
constexpr float ControlsLine = 460, ControlsTop = ControlsLine + 80;
// The top bar's height with its margin.
constexpr float TopBarRoom = 160;

// A hidden notice panel across the screen with one label; returns the label.
engine::Label& Notice(engine::Transform& parent, const std::string& name, const std::string& text, float y)
{
    auto& notice = engine::GameObject::Create(name, &parent);
    auto& rect = notice.AddComponent<engine::RectTransform>();
    rect.SetSizeDelta({ 900, 160 });
    rect.SetAnchoredPosition({ 0, y });
    auto& panel = notice.AddComponent<engine::Image>();
    panel.color = Theme::Palette::Paper();
    panel.raycastTarget = false;
    // The label has to stay a direct child of the notice, since the screen builder finds the
    // notice through the label's parent.
    auto& labelObject = engine::GameObject::Create("Label", &notice.GetTransform());
    labelObject.AddComponent<engine::RectTransform>().Stretch();
    auto& label = labelObject.AddComponent<engine::Label>();
    label.SetFontSize(Theme::Type::Body);
    label.SetMinFontSize(Theme::Type::Least);
    label.SetAlignment(engine::TextAlignment::Center);
    label.color = Theme::Palette::Ink();
    label.raycastTarget = false;
    label.SetText(text);
    notice.SetActive(false);
    return label;
}

// The order in which the children are created matters: picture, order buttons, notices, then the
// Album and Play controls, so that later ones lie over earlier ones.
engine::GameObject& BuildMetagameScreen(engine::Transform& parent)
{
    auto& root = CreateScreenObject("MetagameScreen", parent);
    auto& screen = root.AddComponent<MetagameScreen>();
    // Back does not close the lobby; OnAndroidBackPressed decides what happens.
    screen.AndroidBackClosesScreen = false;

    auto& picture = engine::GameObject::Create("Picture", &root.GetTransform());
    picture.AddComponent<engine::RectTransform>().Stretch();
    picture.AddComponent<engine::Image>().color = Theme::Palette::Ground();
    screen.picture = &picture;

    // The buttons follow their props over the scene, below the notices and controls, and are held
    // clear of the controls' strip at the bottom and of the top bar.
    auto& buttons = engine::GameObject::Create("OrderButtons", &root.GetTransform());
    auto& buttonArea = buttons.AddComponent<engine::RectTransform>();
    buttonArea.Stretch();
    // This rectangle is what holds the order buttons in, because FollowWorldSpaceObject clamps
    // each button to its parent's corners. The lower edge is 540 plus the large spacing.
    buttonArea.SetOffsetMin({ 0, ControlsTop + Theme::Spacing::Large });
    buttonArea.SetOffsetMax({ 0, -TopBarRoom });
    screen.orderButtonContainer = &buttons.GetTransform();

    const auto noticeOf = [](engine::Label& label) { return &label.GetTransform().Parent()->GetGameObject(); };
    screen.lockedLabel = &Notice(root.GetTransform(), "LockedMessage", {}, -250);
    screen.lockedMessage = noticeOf(*screen.lockedLabel);
    screen.noConnectionMessage
        = noticeOf(Notice(root.GetTransform(), "NoConnectionMessage", MetagameScreen::NoConnectionMessageText, -250));
    screen.comingSoonMessage
        = noticeOf(Notice(root.GetTransform(), "ComingSoonMessage", MetagameScreen::ComingSoonMessageText, -250));
    screen.downloadingMessage = &PostcardDownloadMessage::Build(root.GetTransform());
    static_cast<engine::RectTransform&>(screen.downloadingMessage->GetTransform()).SetAnchoredPosition({ 0, -250 });

    auto& album = ControlTemplates::Button(root.GetTransform(), "AlbumButton", "Album", { 240, 120 });
    auto& albumRect = static_cast<engine::RectTransform&>(album.GetTransform());
    // Anchored to the middle of the bottom edge, so ControlsLine is measured up from there. Album
    // reaches from -500 to -260 and Play from -240 to 240, which leaves a gap of 20; a change of
    // either width has to keep them apart.
    albumRect.SetAnchors({ 0.5f, 0 }, { 0.5f, 0 });
    albumRect.SetAnchoredPosition({ -380, ControlsLine });
    album.onClick.AddListener([&screen] { screen.OnClickAlbum(); });
    screen.albumButton = &album.GetGameObject();

    auto& play = ControlTemplates::Button(root.GetTransform(), "PlayButton", "Play", { 480, 160 });
    auto& playRect = static_cast<engine::RectTransform&>(play.GetTransform());
    playRect.SetAnchors({ 0.5f, 0 }, { 0.5f, 0 });
    playRect.SetAnchoredPosition({ 0, ControlsLine });
    play.onClick.AddListener([&screen] { screen.OnClickPlay(); });
    screen.playButton = &play.GetGameObject();
    screen.playButtonHint = &play.GetGameObject().AddComponent<HintableObject>();
    screen.playButtonHint->animation = &play.GetGameObject().AddComponent<engine::Animation>();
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

void MetagameScreen::Initialize(const Services& services)
{
    services_.emplace(services);
}

// Wires the services to the screen and builds the order buttons, but starts no pass. Without
// Initialize before it, only the base class's part runs.
void MetagameScreen::OnScreenLoading()
{
    UIScreen<MetagameScreenIntent>::OnScreenLoading();
    if (!services_)
        return;
    auto& s = *services_;
    // The order handed over by whoever opened the lobby is presented by the first pass, ahead of
    // all other steps.
    completedOrder_ = Intent ? Intent->OrderToComplete : nullptr;
    // Cleared first, so loading the screen again does not leave two handlers for one event.
    subscriptions_.clear();
    subscriptions_.push_back(s.cutscenes.CutsceneFlowStarted.Subscribe([this] { playButton->SetActive(false); }));
    subscriptions_.push_back(s.cutscenes.CutsceneFlowEnded.Subscribe([this] { playButton->SetActive(true); }));
    subscriptions_.push_back(s.cutscenes.CutsceneRequested.Subscribe([this](CutsceneManager::Record config) {
        cutsceneConfig_ = std::move(config);
        // An idle lobby on top starts it now; otherwise the next pass does.
        if (cutsceneConfig_ && idle_ && IsTopScreen())
            Refresh();
    }));
    subscriptions_.push_back(s.screens.ScreenChanged.Subscribe(
        [this](engine::Component* previous, engine::Component* current) { OnScreenChanged(previous, current); }));
    subscriptions_.push_back(s.album.CurrentPostcardUnlocked.Subscribe([this] { lockedMessage->SetActive(false); }));
    subscriptions_.push_back(s.album.PendingPostcardDownloadingFinished.Subscribe([this](bool success) {
        if (success)
            downloadingMessage->SetVisible(false);
    }));
    subscriptions_.push_back(
        s.connection.InternetReachabilityChanged.Subscribe([this](bool reachable) { ShowDownloadNotices(reachable); }));
    // The wait behind the download ends with its attempt, failed or not.
    subscriptions_.push_back(s.downloader.PostcardDownloadCompleted().Subscribe([this](const std::string& id, bool) {
        // Only the next postcard's download lifts the wait; that of another postcard leaves it in
        // place.
        if (id == services_->album.GetNextPostcardId())
            blockRefresh_ = false;
    }));
    subscriptions_.push_back(downloadingMessage->DownloadStarted.Subscribe([this] { blockRefresh_ = true; }));
    // The two screens that report the download's result also lift the wait, so the passes can go
    // on once they close.
    screenPushed_ = s.navigation.ScreenPushed.Subscribe([this](UIScreenWithoutIntent* screen) {
        if (dynamic_cast<NextPostcardDownloadFinishedScreen*>(screen) || dynamic_cast<DownloadFailedScreen*>(screen))
            blockRefresh_ = false;
    });
    // Comes after the DownloadStarted subscription, so a download started during this call is
    // noticed as well.
    downloadingMessage->Initialize(s.album, s.downloader);
    // The scene may be finished after the lobby has loaded; it is then taken over here, together
    // with new order buttons.
    if (s.sceneBuilt)
        subscriptions_.push_back(
            s.sceneBuilt->Subscribe([this](PostcardImagePresenter& scene) { SetPostcardImagePresenter(&scene); }));

    // Both controls stay hidden until a pass reaches ShowIdleState, so they cannot be pressed
    // while a reward or cutscene is still due.
    albumButton->SetActive(false);
    playButton->SetActive(false);
    if (picture)
        picture->SetActive(Scene() == nullptr);
    CreateOrderButtons();

    // Logged only when the home screen was not already the last one shown, so that it is not
    // counted twice in a row.
    const auto* analytics = orvani::Analytics::Instance();
    if (!analytics || analytics->LastShownScreenName != HomeScreenName)
        LogHomeShown({});
}

void MetagameScreen::OnScreenLoaded()
{
    UIScreen<MetagameScreenIntent>::OnScreenLoaded();
    // Once the push is done, so what the first pass opens lands above the lobby.
    opened_ = true;
    Refresh();
}

void MetagameScreen::OnResume()
{
    UIScreen<MetagameScreenIntent>::OnResume();
    // A resume can come while the screen is still being pushed. The flag holds back the pass until
    // OnScreenLoaded has made the first one; after that, the return from a popup starts the next.
    if (opened_)
        Refresh();
}

void MetagameScreen::OnSuspend()
{
    // The hint stays paused until a pass reaches ShowIdleState, which resumes it; coming back to
    // the screen is not enough.
    UIScreen<MetagameScreenIntent>::OnSuspend();
    if (playButtonHintWatcher)
        playButtonHintWatcher->Pause();
}

void MetagameScreen::OnClose()
{
    UIScreen<MetagameScreenIntent>::OnClose();
    if (playButtonHintWatcher)
        playButtonHintWatcher->Pause();
    Closed.Invoke();
}

// The handlers hold a pointer to this screen, while the services and the scene they listen to can
// live on. All of them are therefore dropped before the base class tears down.
void MetagameScreen::OnDestroy()
{
    subscriptions_.clear();
    popupSubscriptions_.clear();
    buttonSubscriptions_.clear();
    screenPushed_ = {};
    rewardStep_ = {};
    animationStart_ = {};
    sceneChangeStep_ = {};
    UIScreen<MetagameScreenIntent>::OnDestroy();
}

// The scene is kept in Intent, which is made here if the screen was opened without one. A null
// scene brings the picture back. The order buttons are rebuilt because they point at the props and
// camera of the scene before.
void MetagameScreen::SetPostcardImagePresenter(PostcardImagePresenter* scene)
{
    if (!Intent)
        Intent = MetagameScreenIntent {};
    Intent->Scene = scene;
    if (picture)
        picture->SetActive(scene == nullptr);
    CreateOrderButtons();
}

// Compares by type and not by identity, so any MetagameScreen at the end of the stack counts. It
// needs services_ to be set.
bool MetagameScreen::IsTopScreen() const
{
    const auto& stack = services_->navigation.Stack();
    return !stack.empty() && dynamic_cast<MetagameScreen*>(stack.back().Get());
}

// Makes one button for each id that has props in the scene, replacing those made before. Without a
// scene, its camera or the container, the old ones are still removed and none are made.
void MetagameScreen::CreateOrderButtons()
{
    for (auto* button : orderButtons_)
        engine::Destroy(button->GetGameObject());
    orderButtons_.clear();
    buttonSubscriptions_.clear();
    auto* scene = Scene();
    if (!scene || !scene->Camera() || !orderButtonContainer)
        return;
    for (const auto& [id, items] : scene->GetItemPresenters()) {
        if (items.empty())
            continue;
        auto& button = buttonFactory_.Create(*orderButtonContainer, *scene->Camera());
        button.Id = id;
        buttonSubscriptions_.push_back(
            button.Clicked.Subscribe([this](const std::shared_ptr<Order>& order) { OnClickOrder(order); }));
        // Stays hidden until a pass shows it for a current or completed order.
        button.Hide();
        // The first prop with a button point of its own is the anchor. If none has one it is the
        // last prop, whose own transform then serves as the point.
        MetagameItemPresenter* anchor = items.back();
        for (auto* item : items)
            if (item->HasOrderButtonPosition()) {
                anchor = item;
                break;
            }
        button.Follower()->target = &anchor->OrderButtonPosition();
        button.Follower()->worldCamera = scene->Camera();
        orderButtons_.push_back(&button);
    }
}

MetagameOrderButton* MetagameScreen::ButtonOf(const std::string& id) const
{
    for (auto* button : orderButtons_)
        if (button->Id == id)
            return button;
    return nullptr;
}

void MetagameScreen::Refresh()
{
    // A call during the download wait is dropped, not remembered; some later event has to start
    // the pass.
    if (blockRefresh_ || !services_)
        return;
    // False until ShowIdleState is reached, so a cutscene request arriving during this pass is
    // only stored and does not start a second pass inside it.
    idle_ = false;
    StartRefresh.Invoke();
    services_->collection.SetItemRewardPosition(playButton->GetTransform().Position());
    // A cutscene that came in by event goes before the one the manager has waiting.
    if (!cutsceneConfig_)
        cutsceneConfig_ = services_->cutscenes.Peek();
    if (PresentCompletedOrder() || StartHeldCutscene())
        return;
    // Set by StartHeldCutscene in an earlier pass, so play begins only after the cutscene. The
    // flag is cleared before the call, so the lobby does not leave again on the next return.
    if (std::exchange(goToGameScreenAfterCutscene_, false)) {
        OnClickPlay();
        return;
    }
    if (RevealNextSceneChange() || OpenPostcardComplete())
        return;
    ShowIdleState();
}

// An order with all tasks done changes its prop first, and the reward follows when that animation
// ends. An order with tasks left, or a reward still queued from before, has no prop to move and
// goes straight to the reward. True means the pass is taken over.
bool MetagameScreen::PresentCompletedOrder()
{
    auto& s = *services_;
    if (!completedOrder_ && !s.player.HasUnclaimedRewardData())
        return false;
    if (completedOrder_)
        for (auto* button : orderButtons_)
            if (button->Id != completedOrder_->Id())
                button->Hide();
    auto* scene = Scene();
    if (!completedOrder_ || !completedOrder_->AllTasksCompleted() || !scene) {
        OnPostcardItemAnimationComplete();
        return true;
    }
    const auto id = completedOrder_->Id();
    auto* button = ButtonOf(id);
    if (button)
        button->Show(completedOrder_);
    // Both subscriptions are made before SetOrderComplete, so an event raised inside that call is
    // not missed.
    rewardStep_ = scene->ItemAnimationComplete.Subscribe(
        [this](PostcardImagePresenter&) { OnPostcardItemAnimationComplete(); });
    animationStart_ = scene->ItemAnimationStart.Subscribe([this, id](PostcardImagePresenter&) {
        animationStart_ = {};
        if (auto* shown = ButtonOf(id))
            shown->Hide();
    });
    if (const auto* resolver = scene->Resolver())
        if (auto next = resolver->ResolveOrderTrigger(id)) {
            // The change that follows this order is only noted here; RevealNextSceneChange plays
            // it in a later pass, after the reward. A new chain begins, so the record of changes
            // already seen is emptied.
            triggerId_ = std::move(next);
            chainSeen_.clear();
        }
    // False means there is no animation to wait for, so the reward step is called directly. It
    // drops its own subscription.
    if (!scene->SetOrderComplete(id)) {
        animationStart_ = {};
        OnPostcardItemAnimationComplete();
    }
    return true;
}

void MetagameScreen::OnPostcardItemAnimationComplete()
{
    auto& s = *services_;
    // Dropped at once, or the end of a later scene change would open a reward as well.
    rewardStep_ = {};
    // Taken out here, so the passes that follow do not present the same order again and
    // OnClickOrder accepts clicks once more.
    const auto order = std::exchange(completedOrder_, nullptr);
    std::shared_ptr<Order> rewarded;
    std::int32_t taskIndex = -1;
    if (order) {
        // The order has already moved on to its next task. After the first of three tasks its
        // index is 1, so the task to reward is 0, while the queued record holds 1.
        taskIndex = order->CurrentTaskIndex() - 1;
        const auto& queued = s.player.UnclaimedOrderData();
        const bool isQueued = std::any_of(queued.begin(), queued.end(), [&](const nlohmann::json& record) {
            return record.is_object() && record.value("id", std::string {}) == order->Id()
                && record.value("task_index", -1) == taskIndex + 1;
        });
        // Without its record the task was paid already; a second screen would pay it twice.
        if (!isQueued) {
            engine::Log::Error(fmt::format(
                "No unclaimed reward of order {} task {} is queued; nothing to show", order->Id(), taskIndex));
            Refresh();
            return;
        }
        rewarded = order;
    } else if (auto record = s.player.PeekUnclaimedOrderData()) {
        const auto id = record->is_object() ? record->value("id", std::string {}) : std::string {};
        // The stored index is the one after the completed task.
        const auto index = record->is_object() ? record->value("task_index", 0) : 0;
        // All postcards are searched, not just the current one, since a queued reward may belong
        // to an earlier one.
        for (const auto& postcard : s.album.Postcards())
            for (const auto& candidate : postcard->StoryOrders())
                if (!rewarded && candidate->Id() == id)
                    rewarded = candidate;
        taskIndex = index - 1;
        // A record without a task_index reads as 0, which gives task -1 and is turned away here,
        // as is an id that no story order has.
        if (!rewarded || taskIndex < 0 || taskIndex >= rewarded->TaskCount()) {
            engine::Log::Error(fmt::format(
                "A queued order reward names no task of a known story order: \"{}\" task {}", id, taskIndex));
            // Dropped, so the next pass reaches the records behind it.
            s.player.PopUnclaimedOrderData();
            Refresh();
            return;
        }
    }
    if (!rewarded || taskIndex < 0 || taskIndex >= rewarded->TaskCount()) {
        engine::Log::Error("The completed story order has no completed task to reward");
        Refresh();
        return;
    }
    auto& task = *rewarded->Tasks()[static_cast<std::size_t>(taskIndex)];
    // The context is written on the reward itself before the reward screen opens, so it is in
    // place when that screen uses the reward.
    if (const auto& reward = task.Reward()) {
        AdditionalAnalyticsEventData context(HomeScreenName, "quest", "task", task.Config().Id);
        context.SubGame = "story_order";
        reward->AdditionalAnalyticsEventData = context;
    }
    // The record is left in the queue at this point; this method pops only records that it cannot
    // match to a task.
    auto* screen
        = s.navigation.Push<OrderRewardScreen>(OrderPopupIntent(rewarded->Id(), rewarded, taskIndex, true), true);
    if (screen)
        SubscribePopup(*screen);
}

bool MetagameScreen::StartHeldCutscene()
{
    auto& s = *services_;
    if (!cutsceneConfig_)
        return false;
    // Under another screen the cutscene stays held and the pass goes on with the next step.
    if (!IsTopScreen())
        return false;
    // Emptied before the start, so a request that arrives while the cutscene is being started is
    // stored as a new one and not overwritten.
    auto cutscene = std::exchange(cutsceneConfig_, nullptr);
    if (auto* scene = Scene())
        if (const auto* resolver = scene->Resolver())
            if (auto next = resolver->ResolveCutsceneTrigger(cutscene->Id)) {
                triggerId_ = std::move(next);
                chainSeen_.clear();
            }
    // Has to be read before the record is moved away in the next call.
    goToGameScreenAfterCutscene_ = cutscene->TriggerType == CutsceneManager::FirstStartTrigger;
    s.cutscenes.InitiateCutscene(std::move(cutscene));
    // Lifts the input lock that CompleteFromPopup may have taken. This pass ends here and does not
    // reach ShowIdleState, which lifts it otherwise.
    s.navigation.EnableInput(MetagameInputString);
    return true;
}

// Plays one change of the chain per pass. If b leads to c and c to nothing, one pass shows b, its
// end starts a pass that shows c, and the pass after that goes on to the later steps.
bool MetagameScreen::RevealNextSceneChange()
{
    if (!triggerId_ || triggerId_->empty())
        return false;
    auto current = std::move(*triggerId_);
    triggerId_.reset();
    // Triggers that lead back to a change already shown would loop for ever.
    if (!chainSeen_.insert(current).second) {
        engine::Log::Warning("The scene changes lead back to \"" + current + "\"; the chain ends there");
        return false;
    }
    auto* scene = Scene();
    // The follower is stored before the animation starts, because the pass at its end looks for it
    // in triggerId_.
    if (scene && scene->Resolver())
        triggerId_ = scene->Resolver()->ResolveOrderTrigger(current);
    const auto step = [this, current] {
        sceneChangeStep_ = {};
        MetagameItemAnimated.Invoke(current);
        Refresh();
    };
    if (scene)
        sceneChangeStep_ = scene->ItemAnimationComplete.Subscribe([step](PostcardImagePresenter&) { step(); });
    // Without an animation the step runs directly, and its Refresh carries the chain on from
    // inside this call.
    if (!scene || !scene->SetOrderComplete(current))
        step();
    // True in that case too: the inner Refresh has already done the rest of the work, and the
    // outer pass must not repeat it.
    return true;
}

// Opens only while the passed postcard has no completion time, so the screen does not come back
// once one is recorded.
bool MetagameScreen::OpenPostcardComplete()
{
    auto& album = services_->album;
    const auto currentId = album.CurrentPostcardId();
    const auto postcard = album.GetPostcardById(currentId);
    if (album.GetPostcardStatus(currentId) != PostcardStatus::Passed || !postcard || postcard->Data().CompleteTime != 0)
        return false;
    services_->navigation.Push<MetagameCompleteScreen>(MetagameCompleteScreenIntent { currentId }, true);
    return true;
}

void MetagameScreen::ShowIdleState()
{
    auto& s = *services_;
    auto& album = s.album;
    const auto currentId = album.CurrentPostcardId();
    const auto current = album.GetPostcardStatus(currentId);
    const auto next = album.GetPostcardStatus(album.GetNextPostcardId());
    // A passed postcard leads to this notice when none follows, or to one of the download notices
    // when the next one is not on the device yet.
    comingSoonMessage->SetActive(current == PostcardStatus::Passed && next == PostcardStatus::NoPostcardsAvailable);
    const bool locked = current == PostcardStatus::NeedExperience;
    if (locked) {
        const auto* preview = album.CurrentPostcardPreviewConfig();
        // fmt::runtime leaves the check of the format to run time, so a malformed
        // LockedMessageFormat throws here. Without a preview the level reads 0.
        lockedLabel->SetText(fmt::format(fmt::runtime(LockedMessageFormat), preview ? preview->UnlockLevel : 0));
    }
    lockedMessage->SetActive(locked);
    ShowDownloadNotices(s.connection.IsInternetReachable());
    albumButton->SetActive(s.player.IsGatedFeatureUnlocked(GatedFeature::AlbumButton));
    playButton->SetActive(true);

    const auto postcard = album.GetPostcardById(currentId);
    const auto orders = postcard ? postcard->GetCurrentStoryOrders() : std::vector<std::shared_ptr<Order>> {};
    const Order* firstShown = nullptr;
    for (auto* button : orderButtons_) {
        // Buttons are matched to the postcard's current orders by id. One that has no current
        // order is hidden if it ever held an order; the rest are still hidden from their creation.
        const auto found = std::find_if(
            orders.begin(), orders.end(), [button](const std::shared_ptr<Order>& o) { return o->Id() == button->Id; });
        if (found != orders.end()) {
            button->Show(*found);
            // The first match in the order of the buttons, not of the orders, becomes the view
            // target.
            if (!firstShown)
                firstShown = found->get();
        } else if (button->Order) {
            button->Hide();
        }
        // Undoes the switch-off in OnClickOrder after the popup has closed.
        button->SetButtonInteractionState(true);
    }
    auto* scene = Scene();
    if (scene && firstShown)
        scene->SetViewTarget(*firstShown);

    s.navigation.EnableInput(MetagameInputString);
    isLoaded_ = true;
    // From here on a cutscene request may start a pass by itself.
    idle_ = true;
    if (playButtonHintWatcher)
        playButtonHintWatcher->Resume();
    // Raised by each pass that ends idle, so a listener can hear it more than once.
    Loaded.Invoke();
    if (scene)
        scene->SetInteractable(!locked);
    // A start time of 0 marks a postcard not yet begun, and it is begun here once it is no longer
    // locked.
    if (!locked && postcard && postcard->Data().StartTime == 0)
        album.UnlockPostcard();
}

// Runs on each idle pass and on each change of the connection. At most one of the two notices is
// on: with the next postcard missing, no connection gives the first and a connection the second.
// It can set the refresh wait but does not lift it.
void MetagameScreen::ShowDownloadNotices(bool reachable)
{
    if (!services_)
        return;
    auto& album = services_->album;
    const bool passedAndMissing = album.GetPostcardStatus(album.CurrentPostcardId()) == PostcardStatus::Passed
        && album.GetPostcardStatus(album.GetNextPostcardId()) == PostcardStatus::NotDownloaded;
    noConnectionMessage->SetActive(passedAndMissing && !reachable);
    downloadingMessage->SetVisible(passedAndMissing && reachable);
    const auto nextId = album.GetNextPostcardId();
    // Held only while the download really runs; its end or a result screen lets refreshes go on.
    if (passedAndMissing && reachable && nextId && services_->downloader.IsPostcardAssetDownloading(*nextId))
        blockRefresh_ = true;
}

void MetagameScreen::OnClickOrder(const std::shared_ptr<Order>& order)
{
    if (completedOrder_ || !order || !services_)
        return;
    // All buttons go dead before the popup opens, so a second tap cannot push another one. The
    // next idle pass turns them on again.
    for (auto* button : orderButtons_)
        button->SetButtonInteractionState(false);
    if (auto* popup
        = services_->navigation.Push<OrderPopup>(OrderPopupIntent(order->Id(), nullptr, std::nullopt, true), true))
        SubscribePopup(*popup);
}

// Serves both the order popup and the reward screen. The handlers of the popup before are dropped,
// so only the latest one is listened to.
void MetagameScreen::SubscribePopup(OrderPopup& popup)
{
    popupSubscriptions_.clear();
    popupSubscriptions_.push_back(popup.ClickedComplete.Subscribe(
        [this](OrderPopup&, const std::string& orderId) { Tasks().Run(CompleteFromPopup(orderId)); }));
    popupSubscriptions_.push_back(popup.ClickedPlay.Subscribe([this](OrderPopup&) { Tasks().Run(PlayFromPopup()); }));
}

// The id is taken by value, so the coroutine has its own copy and does not depend on the event's
// string.
engine::Task<> MetagameScreen::CompleteFromPopup(std::string orderId)
{
    auto& s = *services_;
    // Dropped first, so a second press while the popup is closing does not complete another task.
    popupSubscriptions_.clear();
    s.navigation.DisableInput(MetagameInputString);
    for (const auto& order : s.album.GetCurrentOrders())
        if (order->Id() == orderId && !completedOrder_)
            completedOrder_ = order;
    if (completedOrder_ && !completedOrder_->AllTasksCompleted()) {
        // Done before the popup is popped: the resume that follows starts a pass, which must
        // already find completedOrder_ set and its reward queued.
        s.album.CompleteOrderTask(completedOrder_->CurrentTask(), true);
        if (completedOrder_->Data().Config->Position == 1 && !s.player.IsTutorialCompleted(TutorialType::Order))
            s.orderTutorial.CompleteOrderTutorial();
    } else {
        engine::Log::Error("The order popup completed an order the postcard does not hold: " + orderId);
        // With no order to present, the lock just taken is lifted again, so the lobby stays
        // usable. The popup is closed in either case.
        completedOrder_.reset();
        s.navigation.EnableInput(MetagameInputString);
    }
    co_await s.navigation.Pop(true);
}

engine::Task<> MetagameScreen::PlayFromPopup()
{
    popupSubscriptions_.clear();
    // The popup is gone before ClickedPlay is raised, so its listeners leave from the lobby
    // itself.
    co_await services_->navigation.Pop(true);
    OnClickPlayFromPopup();
}

// Also called by Refresh after a first-start cutscene, so that way into the game is reported as
// "home" too; a start from a popup is reported as "task".
void MetagameScreen::OnClickPlay()
{
    ClickedPlay.Invoke(*this, GameScreenTransitionArgs { "home" });
}

void MetagameScreen::OnClickPlayFromPopup()
{
    ClickedPlay.Invoke(*this, GameScreenTransitionArgs { "task" });
}

void MetagameScreen::OnClickAlbum()
{
    if (services_ && services_->album_opener)
        services_->album_opener->OpenAlbum();
}

void MetagameScreen::OnAndroidBackPressed()
{
    if (services_) {
        const auto next = services_->album.GetNextPostcardId();
        // While the next postcard is downloading, back opens a screen about leaving instead of
        // quitting at once.
        if (next && services_->downloader.IsPostcardAssetDownloading(*next)) {
            services_->navigation.Push<DownloadingPostcardLeaveGameScreen>(true);
            return;
        }
    }
    engine::QuitRequest::Current().Quit();
}

void MetagameScreen::OnScreenChanged(engine::Component* previous, engine::Component* current)
{
    if (current == this && previous) {
        // Screens are told apart by the names of their objects, so renaming one of these changes
        // what is logged. A return from any other screen logs nothing here.
        const auto& name = previous->GetGameObject().Name();
        if (name == "ShopScreen" || name == "ShopScreen2")
            LogHomeShown("shop");
        else if (name == "SettingsScreen")
            LogHomeShown("settings");
        else if (name == "LevelInfoPopup")
            LogHomeShown("level_info");
    }
    // The album button is hidden as a cutscene comes up; the next idle pass decides again whether
    // it shows.
    if (dynamic_cast<CutsceneScreen*>(current) && albumButton->ActiveSelf())
        albumButton->SetActive(false);
}

void MetagameScreen::LogHomeShown(const std::string& source)
{
    auto* analytics = orvani::Analytics::Instance();
    if (!analytics || !services_)
        return;
    analytics->LogScreenShown(
        lumvale::ScreenShownEvent(HomeScreenName, PostcardIdArgumentType, services_->album.CurrentPostcardId(), source)
            .ToEvent());
}

} // namespace lumvale
