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

namespace lumvale {

void InstallServiceModules(std::shared_ptr<engine::IWebTransport> transport)
{
    orvani::InstallAnalyticsModules();
    // The game's own server client stands in the game-server slot.
    orvani::SDK::GameServerSlot().Set(std::make_shared<LumvaleServer>(transport));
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
