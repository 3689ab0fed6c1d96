#include "ShopScreenTestSupport.h"

#include "screenkit/OrvaniButton.h"

namespace shoptest {
namespace {

class ShopRewardFlowTest : public ShopScreenFixture {
protected:
    std::vector<std::vector<std::string>> Sequences() const
    {
        std::vector<std::vector<std::string>> shown;
        for (auto* sequence : Live<ShopRewardSequence>(*host->Content)) {
            std::vector<std::string> entries;
            for (auto* entry : sequence->Entries())
                entries.push_back(entry->rewardType + " " + entry->itemId + " " + std::to_string(entry->amount));
            shown.push_back(entries);
        }
        return shown;
    }
};

TEST_F(ShopRewardFlowTest, ABundlePurchaseRevealsOneSequencePerEntryWithSomethingToFlyThenFliesIt)
{
    LoadShop(true);
    opener->OpenShopScreen(ShopScreen::Intent(ResourceType::Energy, "Game_Screen", "game_screen", "energy"));
    RunFrames(40);
    auto* screen = Top();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->BundleTile(), nullptr);
    ASSERT_EQ(shop->BundleProduct()->ProductId(), 41);
    std::vector<std::string> landed;
    auto arrivals
        = Reward::SingleItemReachedDestination().Subscribe([&](const Reward&, const Reward::FlyingItemData& data) {
              if (auto* collectable = dynamic_cast<const Reward::FlyingCollectableItemData*>(&data))
                  landed.push_back(std::string(ToString(collectable->Collectable.Type)));
              else if (auto* item = dynamic_cast<const Reward::FlyingBoardItemData*>(&data))
                  landed.push_back(item->ItemId);
          });
    const auto coins = world.player.Coins.Value();
    screen->BundleTile()->priceButton->Press();
    RunFrames(2);
    EXPECT_EQ(Sequences(), (std::vector<std::vector<std::string>> { { "coins  1500" }, { "item chest_1 1" } }));
    EXPECT_EQ(screen->BundleTile()->CurrentState(), ShopBundlePresenter::State::SoldOut);
    auto first = Live<ShopRewardSequence>(*host->Content);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_TRUE(first[0]->Entries()[0]->GetGameObject().ActiveSelf()) << "revealed at once";

    RunFrames(90);
    EXPECT_TRUE(Sequences().empty()) << "gone once their rewards flew";
    EXPECT_EQ(bursts.flown.size(), 2u) << "one burst for the coins, one for the item";
    EXPECT_FALSE(landed.empty());
    EXPECT_NE(std::find(landed.begin(), landed.end(), "chest_1"), landed.end());
    EXPECT_EQ(world.player.Coins.Value(), coins + 1500);
    EXPECT_EQ(Top(), screen) << "the shop stays open under the rewards";
}

TEST_F(ShopRewardFlowTest, ThreeOfOneItemShowOneEntryWithTheirCount)
{
    LoadShop(true);
    RewardConfig reward;
    reward.Type = std::string(RewardConfig::TypeItem);
    reward.InternalId = "wood_1";
    reward.Quantity = 3;
    rewardScreens.PushShopRewardScreen(reward);
    RunFrames(2);
    ASSERT_EQ(Sequences(), (std::vector<std::vector<std::string>> { { "item wood_1 3" } }));
    RunFrames(90);
    EXPECT_EQ(bursts.flown.size(), 1u);
    EXPECT_TRUE(host->Stack().empty()) << "the reward screen hands over and closes";
}

} // namespace
} // namespace shoptest
