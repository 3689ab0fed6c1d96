#include "game/ServiceModules.h"

#include "services/analytics/AnalyticsModules.h"
#include "services/bundles/AssetBundleManager.h"
#include "services/cloudsave/CloudSave.h"
#include "services/core/SDK.h"
#include "services/liveops/LiveOps.h"
#include "services/server/RewardsManager.h"
#include "services/social/AppleSignIn.h"
#include "services/social/DataRegulationsManager.h"
#include "services/social/Facebook.h"
#include "shell/LumvaleServer.h"
#include "shell/MergeSave.h"
#include "shop/LumvaleAdManager.h"

namespace lumvale {

void InstallServiceModules(std::shared_ptr<engine::IWebTransport> transport)
{
    orvani::InstallAnalyticsModules();
    // The game's own server client stands in the game-server slot.
    orvani::SDK::GameServerSlot().Set(std::make_shared<LumvaleServer>(transport));
    // Every advert of the platform and the game passes through the game's ads manager.
    orvani::SDK::AdsSlot().Set(std::make_shared<LumvaleAdManager>());
    orvani::CloudSave::InstallModule();
    orvani::RewardsManager::InstallModule();
    orvani::Facebook::InstallModule();
    orvani::AppleSignIn::InstallModule();
    orvani::DataRegulationsManager::InstallModule();
    orvani::AssetBundleManager::InstallModule(transport);
    orvani::liveops::LiveOpsSDK::SetWebTransport(transport);
    MergeSave::SetCloudKeyStore(orvani::CloudSave::Current());
}

} // namespace lumvale
