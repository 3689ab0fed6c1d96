/*
 * Looks the ads manager up afresh on every call, so neither adapter keeps a pointer to it.
 */
#include "game/adapters/AdAdapters.h"

#include "shop/LumvaleAdManager.h"

namespace lumvale {

bool GameInterstitials::ShowInterstitial(const std::string& placement)
{
    auto* ads = LumvaleAdManager::Instance();
    return ads && static_cast<IInterstitialAds*>(ads)->ShowInterstitial(placement);
}

engine::Task<> GameInterstitialWait::AwaitInterstitial(std::function<void()> onAwaitedCorrectly)
{
    // Without a manager the callback runs with no wait, and an empty one is skipped.
    if (auto* ads = LumvaleAdManager::Instance())
        co_await ads->AwaitInterstitial(std::move(onAwaitedCorrectly));
    else if (onAwaitedCorrectly)
        onAwaitedCorrectly();
}

} // namespace lumvale
