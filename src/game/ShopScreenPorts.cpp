#include "game/ShopScreenPorts.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "screenkit/ControlTemplates.h"
#include "screenkit/INavigation.h"
#include "shop/ScreenPopupBuyEnergy.h"
#include "shop/ShopRewardScreen.h"

namespace lumvale {

ShopScreenPorts::ShopScreenPorts(IItemScreens& others, INavigation* navigation)
    : others_(others)
    , navigation_(navigation)
{
    if (navigation_)
        opener_.emplace(*navigation_);
}

void ShopScreenPorts::OpenShopScreen(const ShopIntent& intent)
{
    if (opener_)
        opener_->OpenShopScreen(
            ShopScreen::Intent(intent.Resource, intent.ArgumentValue, intent.SourceScreen, intent.Button));
}

void ShopScreenPorts::ShowBuyEnergyPopup()
{
    if (navigation_)
        navigation_->Push<ScreenPopupBuyEnergy>(true);
}

void ShopScreenPorts::PushShopRewardScreen(const RewardConfig& reward)
{
    if (navigation_)
        navigation_->Push<ShopRewardScreen>(ShopRewardScreen::Intent { reward }, true);
}

void ShopScreenPorts::AttachShopButton(engine::GameObject& gameScreen)
{
    auto& button = ControlTemplates::Button(gameScreen.GetTransform(), "ShopButton", "Shop", { 240, 110 });
    auto& rect = static_cast<engine::RectTransform&>(button.GetTransform());
    rect.SetAnchors({ 0.5f, 0 }, { 0.5f, 0 });
    rect.SetPivot({ 0.5f, 0 });
    rect.SetAnchoredPosition({ 0, 30 });
    button.onClick.AddListener([this] {
        if (opener_)
            opener_->OpenShopScreen(ShopScreen::Intent(std::nullopt, "Game_Screen", "bottom_game_Screen", ""));
    });
}

} // namespace lumvale
