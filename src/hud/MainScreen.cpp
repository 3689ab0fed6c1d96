/*
 * Runs the root screen that chooses between the lobby and the game screen. A resume starts
 * ResumeSequence unless one is running; it waits for the splash, the soft-update check and the
 * start-up popups in turn, then calls Open. Open pushes the game screen when goingToGameScreen_ is
 * set and otherwise the lobby. The lobby's play click sets that flag and pops to the root, so the
 * next resume takes the other branch. A story order completed on the game screen is kept in
 * completedOrder_ for the next lobby.
 */
#include "hud/MainScreen.h"

#include "board/PlayerModel.h"
#include "hud/AppUpdateRewardPopup.h"
#include "hud/GiftBagScreen.h"
#include "hud/IMainScreenServices.h"
#include "hud/IMetagameLobby.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/ScreenHUD.h"
#include "hud/VersionNumber.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "progression/Order.h"
#include "progression/OrderRecords.h"
#include "progression/Postcard.h"
#include "progression/PostcardAlbum.h"
#include "screenkit/INavigation.h"
#include "screenkit/ScreenObject.h"
#include "screenkit/Theme.h"

namespace lumvale {

namespace {

engine::GameObject& BuildMainScreen(engine::Transform& parent)
{
    auto& root = CreateScreenObject("MainScreen", parent);
    auto& screen = root.AddComponent<MainScreen>();
    // The lobby and the game screen are pushed over this one and return to it, so the back key
    // must not close it.
    screen.AndroidBackClosesScreen = false;
    auto& backdrop = engine::GameObject::Create("Backdrop", &root.GetTransform());
    backdrop.AddComponent<engine::RectTransform>().Stretch();
    backdrop.AddComponent<engine::Image>().color = Theme::Palette::Ground();
    return root;
}

} // namespace

std::shared_ptr<const ScreenTemplate> MainScreen::Template()
{
    return ScreenTemplate::Of<MainScreen>("MainScreen", BuildMainScreen);
}

void MainScreen::Initialize(
    INavigation& navigation, PostcardAlbum& album, PlayerModel& player, IMainScreenServices& services)
{
    navigation_ = &navigation;
    album_ = &album;
    player_ = &player;
    services_ = &services;
    downloadFinished_ = album.PendingPostcardDownloadingFinished.Subscribe(
        [this](bool success) { OnPendingPostcardDownloadingFinished(success); });
}

void MainScreen::OnScreenLoading()
{
    UIScreen<MainScreenIntent>::OnScreenLoading();
    if (Intent && Intent->OnCloseSplashTask)
        splashScreenCloseTask_ = Intent->OnCloseSplashTask;
    if (services_)
        initCallFailed_ = services_->InitCallFailed().Subscribe([this](std::int64_t code) {
            // Other failure codes are ignored here.
            if (code == UpdateRequiredCode)
                services_->ShowForceUpdatePopup();
        });
}

void MainScreen::OnScreenLoaded()
{
    UIScreen<MainScreenIntent>::OnScreenLoaded();
    // Pushed onto the stack, it is the top screen for the first time.
    OnResume();
}

void MainScreen::OnSessionStarted(bool)
{
    // Only noted: the soft-update check runs in the next resume sequence.
    isNewSessionTriggered_ = true;
}

void MainScreen::OnBeforeSceneReloaded()
{
    // Keeps a sequence already under way from opening a screen while the scene reloads. The
    // cancelled source is then replaced, so that a later check gets a fresh token.
    isQuitingOrReloadingApplication_ = true;
    appUpdateCts_.Cancel();
    appUpdateCts_ = engine::CancellationTokenSource();
}

void MainScreen::OnResume()
{
    UIScreen<MainScreenIntent>::OnResume();
    // Popups shown by the sequence can resume this screen when they close; without this check each
    // would start a second sequence.
    if (resumeInFlight_)
        return;
    Tasks().Run(ResumeSequence());
}

engine::Task<> MainScreen::ResumeSequence()
{
    resumeInFlight_ = true;
    // The splash goes first, so that no popup or screen is opened behind it.
    if (splashScreenCloseTask_) {
        const auto splash = std::move(splashScreenCloseTask_);
        co_await *splash;
    }
    if (isNewSessionTriggered_)
        co_await WaitSoftUpdateClose();
    if (!popupsTriggered_ && services_) {
        auto popups = services_->ShowStartupPopups();
        co_await popups;
        // Set only after the popups finish. A resume in the meantime cannot show them twice,
        // because resumeInFlight_ is still set.
        popupsTriggered_ = true;
    }
    // Cleared before Open, so a resume that follows from the screens it pushes is not dropped.
    resumeInFlight_ = false;
    if (!isQuitingOrReloadingApplication_)
        Open();
}

engine::Task<> MainScreen::WaitSoftUpdateClose()
{
    const auto token = appUpdateCts_.Token();
    std::vector<engine::Task<>> check;
    check.push_back(CheckForSoftUpdate(token));
    // Unlike a plain await, this also ends for a cancelled check, so the sequence goes on.
    co_await engine::WhenAny(std::move(check));
    // Returning here leaves isNewSessionTriggered_ set, so a cancelled check is repeated on the
    // next resume.
    if (token.IsCancellationRequested()) {
        engine::Log::Info("Soft update canceled" + std::string(engine::TaskCanceledException().what()));
        co_return;
    }
    isNewSessionTriggered_ = false;
}

engine::Task<> MainScreen::CheckForSoftUpdate(engine::CancellationToken token)
{
    if (!services_ || !services_->HasOwnServer())
        co_return;
    if (!co_await services_->WaitForInitCall(SoftUpdateTimeoutSecs))
        co_return;
    auto* host = dynamic_cast<LumvaleNavigationScreen*>(navigation_);
    // Polls until this is the only tracked screen, so the update popup does not land on top of
    // another one. With another kind of navigation host is null and there is no wait.
    while (host && !host->IsOnlyMainScreenExists())
        co_await engine::Delay(0.02, token);
    // A current offer takes precedence; the reward stored for an earlier one is looked at only
    // without it.
    if (auto offer = services_->SoftUpdateOffer()) {
        co_await services_->ShowSoftUpdatePopup(std::move(*offer));
        co_return;
    }
    const auto stored = services_->StoredSoftUpdate();
    // Only a negative comparison goes on to the reward. Equal versions give 0 and leave the record
    // stored for a later check.
    if (!stored || stored->Version.empty() || CompareVersions(stored->Version, services_->AppVersion()) >= 0)
        co_return;
    // Paid before a restart cut off the clearing: only the clearing is left to do.
    if (player_ && player_->HasPaidSoftUpdateReward(stored->Version)) {
        services_->ClearStoredSoftUpdate();
        co_return;
    }
    auto* popup = navigation_->Push<AppUpdateRewardPopup>(
        AppUpdateRewardPopupIntent { stored->Rewards, stored->Version }, true);
    if (popup)
        co_await popup->Execute();
    // Cleared after the popup has run: a restart before this line finds the record again, and the
    // paid check above prevents a second payment.
    services_->ClearStoredSoftUpdate();
}

void MainScreen::Open()
{
    if (!navigation_ || !album_)
        return;
    // A required update blocks both the lobby and the game screen.
    if (services_ && services_->ForceUpdateRequired()) {
        services_->ShowForceUpdatePopup();
        return;
    }
    // Orders are followed only during a visit to the game screen, so each opening drops the last
    // subscription first.
    orderCompleted_ = {};
    if (goingToGameScreen_) {
        orderCompleted_ = album_->OrderCompleted.Subscribe([this](Order& order) { OnOrderCompleted(order); });
        // Used up before the push, so the resume after the game screen closes leads to the lobby.
        goingToGameScreen_ = false;
        navigation_->Push<ScreenHUD>(ScreenHUDIntent { gameScreenTransitionSource_ }, true);
        firstScreenLoaded_ = true;
        return;
    }
    // Undoes the lock that LeaveForGameScreen put on the scene.
    if (services_)
        services_->SetPostcardSceneInteractable(true);
    ExitGameScreen();
}

void MainScreen::ExitGameScreen()
{
    if (!services_)
        return;
    // Also the way to the first lobby after start-up, when completedOrder_ is empty. The order is
    // handed over once and then reset, so a later lobby does not receive it again.
    auto* lobby = services_->PushLobby(std::move(completedOrder_));
    completedOrder_.reset();
    if (!lobby)
        return;
    // An instant load has already happened inside the push.
    firstScreenLoaded_ = firstScreenLoaded_ || lobby->IsLoaded();
    const bool hasGift = player_ && player_->HasGift();
    // A lobby that loaded inside the push may have raised Loaded before the subscription below, so
    // the gift is shown here; a slower one shows it from the handler.
    if (hasGift && lobby->IsLoaded())
        ShowGiftBagPopup();
    lobbyLoaded_ = lobby->Loaded.Subscribe([this, hasGift] {
        firstScreenLoaded_ = true;
        if (hasGift)
            ShowGiftBagPopup();
    });
    clickedPlay_
        = lobby->ClickedPlay.Subscribe([this](IMetagameLobby&, const IMetagameLobby::GameScreenTransitionArgs& args) {
              // Further clicks are ignored while the scene is still settling.
              if (!leavingForGameScreen_)
                  Tasks().Run(LeaveForGameScreen(args.screenSource));
          });
}

// Takes the source by value, because the coroutine can outlive the event arguments it came from.
engine::Task<> MainScreen::LeaveForGameScreen(std::string source)
{
    leavingForGameScreen_ = true;
    const auto token = Tasks().Token();
    const auto settle = services_->ResetPostcardScenePosition();
    // A result of zero or less means there is no movement to wait for.
    if (settle > 0)
        co_await engine::Delay(settle, token);
    services_->SetPostcardSceneInteractable(false);
    leavingForGameScreen_ = false;
    // The flag and the source must be in place before the pop, since the resume it causes leads to
    // Open, which reads both.
    goingToGameScreen_ = true;
    gameScreenTransitionSource_ = std::move(source);
    navigation_->PopToRoot(true);
}

bool MainScreen::ThereIsAnActiveTutorial() const
{
    return services_ && services_->IsAnyTutorialActive();
}

void MainScreen::ShowGiftBagPopup()
{
    // Checked again because the lobby's handler acts on a value captured when the lobby was
    // pushed.
    if (!player_ || !player_->HasGift())
        return;
    if (auto bag = player_->ClaimGift())
        navigation_->Push<GiftBagScreen>(GiftBagScreenIntent { std::move(*bag) }, true);
}

void MainScreen::OnPendingPostcardDownloadingFinished(bool success)
{
    if (ShowDownloadMessage(success))
        return;
    // Shown over the lobby or the game screen once one of them is on top again.
    downloadMessageOnResume_ = navigation_->ScreenResumed.Subscribe([this, success](UIScreenWithoutIntent*) {
        if (ShowDownloadMessage(success))
            downloadMessageOnResume_ = {};
    });
}

bool MainScreen::ShowDownloadMessage(bool success)
{
    if (!navigation_ || !services_ || navigation_->Stack().empty())
        return false;
    auto* top = navigation_->Stack().back().Get();
    // A null top fails both casts and counts as not ready.
    if (!dynamic_cast<IMetagameLobby*>(top) && !dynamic_cast<ScreenHUD*>(top))
        return false;
    services_->ShowPostcardDownloadMessage(success, *top);
    return true;
}

void MainScreen::OnOrderCompleted(Order& order)
{
    if (order.Data().Type != OrderType::Story)
        return;
    // The event gives a plain reference, while the lobby needs the shared handle, so the handle is
    // found by comparing addresses.
    for (const auto& candidate : album_->GetCurrentOrders())
        if (candidate.get() == &order)
            completedOrder_ = candidate;
    // With nothing held yet, the order may have left the current list, so the story orders of all
    // postcards are searched.
    if (!completedOrder_)
        for (const auto& postcard : album_->Postcards())
            for (const auto& candidate : postcard->StoryOrders())
                if (candidate.get() == &order)
                    completedOrder_ = candidate;
}

} // namespace lumvale
