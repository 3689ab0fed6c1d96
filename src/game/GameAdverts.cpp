#include "game/GameAdverts.h"

#include "game/LumvaleApplication.h"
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
    failedToDisplay_ = ads->RewardedVideoFailedToDisplay.Subscribe(
        [&navigation] { navigation.Push<RewardedVideoFailedPopup>(true); });
}

void GameAdverts::OnDestroy()
{
    if (auto* ads = LumvaleAdManager::Instance())
        ads->SetSceneUnloadValue(true);
}

} // namespace lumvale
