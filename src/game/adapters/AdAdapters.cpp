#include "game/adapters/AdAdapters.h"

#include "shop/LumvaleAdManager.h"

namespace lumvale {

bool GameInterstitials::ShowInterstitial(const std::string& placement)
{
    auto* ads = LumvaleAdManager::Instance();
    return ads && static_cast<IInterstitialAds*>(ads)->ShowInterstitial(placement);
}

} // namespace lumvale
