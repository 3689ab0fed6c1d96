// The shop's item tiles on the composed game, played by pointer events: from the game screen's
// Shop to the Objects tab, where each item product shows the item's picture, and its info button
// opens the item's information with the item counted as seen.
#include "PlayedGameFixture.h"

#include "board/ItemConfig.h"
#include "board/ItemRegistry.h"
#include "hud/ItemInfoPopup.h"
#include "hud/UIItemPresenter.h"
#include "platform/ui/Label.h"
#include "shop/Shop.h"
#include "shop/ShopItemPresenter.h"
#include "shop/ShopScreen.h"

namespace {

using namespace gametest;

using ShopTileInfoIntegrationTest = PlayedGameFixture;

TEST_F(ShopTileInfoIntegrationTest, AnItemTileShowsTheItemAndItsInfoButtonOpensTheItemsInformation)
{
    auto& game = OpenGameScreen();
    ASSERT_TRUE(RunReal([&] { return game.GetShop().IsLoaded(); }));
    game.Player().UnlockGatedFeature(std::string(GatedFeature::Shop));
    game.GetShop().RefreshItemProducts();
    ASSERT_TRUE(game.GetShop().ItemProducts() && !game.GetShop().ItemProducts()->empty());
    RunFrames(5);

    Click("ShopButton");
    ASSERT_NE(WaitForTop<ShopScreen>(), nullptr);
    Click("Tab Objects");
    RunFrames(5);
    ASSERT_EQ(Top<ShopScreen>()->Category(), ShopTab::Objects);

    ShopItemPresenter* tile = nullptr;
    for (auto* shown : Top<ShopScreen>()->GetGameObject().GetComponentsInChildren<ShopItemPresenter>())
        if (shown->Product() && shown->Product()->IsItem() && shown->GetGameObject().ActiveInHierarchy()) {
            tile = shown;
            break;
        }
    ASSERT_NE(tile, nullptr);
    const auto itemId = tile->Product()->Config.Reward.InternalId.value_or("");
    auto* icon = tile->ItemIcon();
    ASSERT_NE(icon, nullptr) << "the item's own picture, not a placeholder square";
    EXPECT_EQ(icon->ItemId(), itemId);
    EXPECT_EQ(icon->State(), UIItemState::Normal) << "shown whatever the player has seen";
    ASSERT_NE(icon->infoButton, nullptr);
    ASSERT_TRUE(icon->infoButton->ActiveInHierarchy());

    const auto& registry = game.GetItemRegistry();
    Click(*icon->infoButton);
    auto* popup = WaitForTop<ItemInfoPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->itemHeader->Text(), game.Catalog().GetItemConfig(itemId).Name());
    EXPECT_GE(registry.GetDiscoveryLevel(itemId), static_cast<std::int32_t>(ItemRegistry::DiscoveryLevel::Silhouette));

    // Back from the information to the shop it was opened from.
    PressBack();
    EXPECT_NE(WaitForTop<ShopScreen>(), nullptr);
}

} // namespace
