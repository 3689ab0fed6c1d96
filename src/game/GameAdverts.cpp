/*
 * Connects the ads manager to one scene through a hold callback and event subscriptions. The
 * constructor sets them up, Update keeps asking the manager to show what it has held, and
 * OnDestroy takes the callback back. If there is no ads manager, each of these steps does nothing.
 */
#include "game/GameAdverts.h"

#include "game/GameTutorials.h"
#include "game/LumvaleApplication.h"
#include "hud/ScreenHUD.h"
#include "platform/scene/GameObject.h"
#include "postcards/MetagameScreen.h"
#include "screenkit/INavigation.h"
#include "shop/LumvaleAdManager.h"
#include "shop/RewardedVideoFailedPopup.h"

namespace lumvale {

GameAdverts::GameAdverts(LumvaleApplication& application, INavigation& navigation)
    : navigation_(navigation)
{
    auto* ads = LumvaleAdManager::Instance();
    if (!ads)
        return;
    ads->SetSceneUnloadValue(false);
    // The callback captures this component, so OnDestroy has to clear it before the component is
    // gone.
    ads->holdInterstitials = [this] { return HoldsInterstitials(); };
    started_ = application.Started.Subscribe(
        [ads, &application](bool) { ads->RegisterCounters(application.Installer().StoragePrefs()); });
    // Subscribed as the lobby is pushed, ahead of the main screen's own handler that leaves it.
    screenPushed_ = navigation.ScreenPushed.Subscribe([this, ads](UIScreenWithoutIntent* screen) {
        auto* lobby = dynamic_cast<MetagameScreen*>(screen);
        if (!lobby)
            return;
        // One slot holds this subscription, so pushing another lobby replaces the previous lobby's
        // handler.
        lobbyPlay_ = lobby->ClickedPlay.Subscribe([ads](IMetagameLobby&, const auto& args) {
            // A play that came from "task" gets the button placement; any other source counts as a
            // manual return.
            ads->ShowInterstitial(args.screenSource == "task"
                    ? LumvaleAdManager::AdPlacements::ReturnToMainScreenPlayButton
                    : LumvaleAdManager::AdPlacements::ReturnToMainScreenManual,
                {}, std::nullopt);
        });
    });
    failedToDisplay_ = ads->RewardedVideoFailedToDisplay.Subscribe(
        [&navigation] { navigation.Push<RewardedVideoFailedPopup>(true); });
}

bool GameAdverts::HoldsInterstitials() const
{
    const auto& stack = navigation_.Stack();
    // An empty stack or a null last entry gives a null top. Both casts below then fail, so
    // interstitials are held.
    auto* top = stack.empty() || !stack.back() ? nullptr : &*stack.back();
    if (!dynamic_cast<ScreenHUD*>(top) && !dynamic_cast<MetagameScreen*>(top))
        return true;
    auto* tutorials = GetGameObject().GetComponent<GameTutorials>();
    if (tutorials && tutorials->Queue().IsAnyTutorialActive())
        return true;
    // A closing cutscene has left the stack but still covers the screen.
    return engine::GameObject::Find("CutsceneScreen") != nullptr;
}

void GameAdverts::Update()
{
    if (auto* ads = LumvaleAdManager::Instance())
        ads->ShowHeldInterstitials();
}

void GameAdverts::OnDestroy()
{
    // The manager is looked up again and not kept from the constructor, so its absence at teardown
    // is tolerated.
    if (auto* ads = LumvaleAdManager::Instance()) {
        ads->holdInterstitials = nullptr;
        ads->SetSceneUnloadValue(true);
    }
}

} // namespace lumvale
