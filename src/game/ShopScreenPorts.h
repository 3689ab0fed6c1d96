#pragma once

#include "board/ItemAbilityServices.h"
#include "shop/IShopRewardScreens.h"
#include "shop/ShopScreenOpener.h"

#include <optional>

namespace lumvale {

class INavigation;

// The shop's side of the screens the models open: the shop from an item action, the out-of-energy
// popup and the reward sequence of a purchase. Without a navigation (headless scenes) they open
// nothing; tutorials go on to the screens given before.
class ShopScreenPorts final : public IItemScreens, public IShopRewardScreens {
public:
    ShopScreenPorts(IItemScreens& others, INavigation* navigation);

    void OpenShopScreen(const ShopIntent& intent) override;
    void ShowBuyEnergyPopup() override;
    void ShowTutorial(TutorialType kind) override { others_.ShowTutorial(kind); }
    void PushShopRewardScreen(const RewardConfig& reward) override;

    ShopScreenOpener* Opener() { return opener_ ? &*opener_ : nullptr; }

private:
    IItemScreens& others_;
    INavigation* navigation_;
    std::optional<ShopScreenOpener> opener_;
};

} // namespace lumvale
