#include "game/GameAdverts.h"

#include "game/LumvaleApplication.h"
#include "postcards/MetagameScreen.h"
#include "screenkit/INavigation.h"
#include "shop/LumvaleAdManager.h"
#include "shop/RewardedVideoFailedPopup.h"

namespace lumvale {

GameAdverts::GameAdverts(LumvaleApplication& application, INavigation& navigation)
{
    auto* ads = LumvaleAdManager::Instance();
    if (!ads)
        return;
    ads->SetSceneUnloadValue(false);
    started_ = application.Started.Subscribe(
        [ads, &application](bool) { ads->RegisterCounters(application.Installer().StoragePrefs()); });
    // Subscribed as the lobby is pushed, ahead of the main screen's own handler that leaves it.
    screenPushed_ = navigation.ScreenPushed.Subscribe([this, ads](UIScreenWithoutIntent* screen) {
        auto* lobby = dynamic_cast<MetagameScreen*>(screen);
        if (!lobby)
            return;
        lobbyPlay_ = lobby->ClickedPlay.Subscribe([ads](IMetagameLobby&, const auto& args) {
            ads->ShowInterstitial(args.screenSource == "task"
                    ? LumvaleAdManager::AdPlacements::ReturnToMainScreenPlayButton
                    : LumvaleAdManager::AdPlacements::ReturnToMainScreenManual,
                {}, std::nullopt);
        });
    });
    failedToDisplay_ = ads->RewardedVideoFailedToDisplay.Subscribe(
        [&navigation] { navigation.Push<RewardedVideoFailedPopup>(true); });
}

void GameAdverts::OnDestroy()
{
    if (auto* ads = LumvaleAdManager::Instance())
        ads->SetSceneUnloadValue(true);
}

} // namespace lumvale
