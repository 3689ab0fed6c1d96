// The reward tiles of the order, reward, level and update screens: what each entry shows, the
// order the screens list a reward in, and where each of the reward's bursts starts.
#include "BoardViewFixture.h"

#include "board/PlayerModelTestSupport.h"
#include "hud/ItemCollectionConfig.h"
#include "hud/OrderRewardItemPresenter.h"
#include "platform/ui/Label.h"
#include "services/core/SDK.h"

namespace {

using namespace hudtest;
using Entry = OrderRewardItemPresenter::Entry;
using Type = OrderRewardItemPresenter::Type;

class OrderRewardItemTest : public BoardViewFixture {
protected:
    // The SDK holds the remote config statically, so the destructor has to reset it or a later
    // test could read this one's switches.
    OrderRewardItemTest() { orvani::SDK::SetRemoteConfig(remote); }
    ~OrderRewardItemTest() override { orvani::SDK::Reset(); }

    // Makes a tile under the fixture's canvas. The type must be one the factory knows: Create
    // returns null for others, and the result is dereferenced here.
    OrderRewardItemPresenter& Tile(Type type, const std::string& rewardType, const std::string& itemId, int quantity)
    {
        auto* tile = tiles.Create(type, rewardType, itemId, quantity, canvas->GetTransform());
        EXPECT_NE(tile, nullptr);
        return *tile;
    }
    // Builds a reward from a JSON list of entries; malformed text makes parse throw, which fails
    // the test.
    std::shared_ptr<Reward> MakeReward(const char* json)
    {
        return rewards->Create(nlohmann::json::parse(json).get<std::vector<RewardConfig>>());
    }

    std::shared_ptr<playertest::AppliedRemoteConfig> remote = std::make_shared<playertest::AppliedRemoteConfig>();
    // The factory takes its pictures from the board view's collection, the same one the tests look
    // sprites up in.
    OrderRewardItemPresenter::Factory tiles { OrderRewardItemPresenter::Factory::Settings::BuiltIn(),
        view->Collection() };
};

TEST_F(OrderRewardItemTest, ATileShowsItsEntrysIconAndItsQuantityByTheShopDesignSwitch)
{
    struct Case {
        const char* name;
        bool revamp;
        Type type;
        const char* rewardType;
        const char* itemId;
        int quantity;
        bool labelShown;
        const char* label;
        const char* iconId; // empty: no icon, the template's art stands
    };
    // The first two rows differ only in the switch: the new design hides the label of a single
    // unit, the old one shows it. The label's text is set even when hidden. The icon follows the
    // quantity, so 1 coin shows flower_1 and 75 coins show flower_2. The postcard keeps its label
    // at quantity 1 in the new design, as its text is not a count.
    const Case cases[] = {
        { "one coin, new design", true, Type::Small, "coins", "", 1, false, "1", "flower_1" },
        { "one coin, old design", false, Type::Small, "coins", "", 1, true, "1", "flower_1" },
        { "coins 75 take the second band", true, Type::Large, "coins", "", 75, true, "75", "flower_2" },
        { "gems 500 take the last band", false, Type::SmallWhiteColor, "gems", "", 500, true, "500", "stone_2" },
        { "an item shows its own picture", true, Type::LargeWhiteColor, "item", "berry_2", 1, false, "1", "berry_2" },
        { "a new postcard keeps its template", true, Type::NewPostcardSmall, "postcard", "", 1, true, "New postcard",
            "" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The switch is applied before the tile is made, so the tile is built under this row's
        // design.
        remote->Apply({ { "shop_view_revamp", test.revamp } });
        auto& tile = Tile(test.type, test.rewardType, test.itemId, test.quantity);
        EXPECT_EQ(tile.quantityLabel->GetGameObject().ActiveSelf(), test.labelShown);
        EXPECT_EQ(tile.quantityLabel->Text(), test.label);
        EXPECT_EQ(tile.IconId(), test.iconId);
        if (*test.iconId) {
            ASSERT_NE(tile.Icon(), nullptr);
            EXPECT_EQ(tile.Icon()->sprite, view->Collection().GetItemVisual(test.iconId)->Sprite);
        } else {
            EXPECT_EQ(tile.Icon(), nullptr);
        }
        EXPECT_EQ(tile.GetTransform().Parent(), &canvas->GetTransform());
    }
}

TEST_F(OrderRewardItemTest, HideThenRevealPlaysTheRevealFromItsStart)
{
    auto& tile = Tile(Type::Small, "coins", "", 10);
    tile.Hide();
    Frames(10);
    EXPECT_FALSE(tile.IsAnimating());
    EXPECT_FLOAT_EQ(tile.GetTransform().LocalScale().x, 0);
    // Hide on an already hidden tile, with Reveal right after it: the reveal has to win and start
    // from scale 0, hence a scale still below 0.5 one frame later.
    tile.Hide();
    tile.Reveal();
    EXPECT_TRUE(tile.IsAnimating());
    Frames(1);
    EXPECT_LT(tile.GetTransform().LocalScale().x, 0.5f);
    Frames(30);
    EXPECT_FALSE(tile.IsAnimating());
    EXPECT_FLOAT_EQ(tile.GetTransform().LocalScale().x, 1);
    tile.Claim();
    Frames(30);
    EXPECT_FLOAT_EQ(tile.GetTransform().LocalScale().x, 0);
}

TEST_F(OrderRewardItemTest, EntriesListItemsOrResourcesFirstWithTheRefillLast)
{
    const auto reward = MakeReward(R"([{"reward_type":"coins","quantity":50},
        {"reward_type":"item","internal_id":"berry_2","quantity":2},{"reward_type":"energy_refresh","quantity":1},
        {"reward_type":"gems","quantity":5},{"reward_type":"item","internal_id":"flower_3","quantity":1}])");
    // Each group keeps the reward's own order: berry_2 before flower_3, coins before gems. The
    // refill stands third in the JSON but ends both lists.
    EXPECT_EQ(OrderRewardItemPresenter::EntriesOf(*reward, OrderRewardItemPresenter::EntryOrder::ItemsFirst),
        (std::vector<Entry> { { "item", "berry_2", 2 }, { "item", "flower_3", 1 }, { "coins", "", 50 },
            { "gems", "", 5 }, { "energy_refresh", "", 1 } }));
    EXPECT_EQ(OrderRewardItemPresenter::EntriesOf(*reward, OrderRewardItemPresenter::EntryOrder::ResourcesFirst),
        (std::vector<Entry> { { "coins", "", 50 }, { "gems", "", 5 }, { "item", "berry_2", 2 },
            { "item", "flower_3", 1 }, { "energy_refresh", "", 1 } }));
}

TEST_F(OrderRewardItemTest, EveryBurstStartsAtTheTileThatShowsItNotAtTheTileInTheSamePlace)
{
    const auto reward = MakeReward(R"([{"reward_type":"item","internal_id":"berry_2","quantity":2},
        {"reward_type":"coins","quantity":20},{"reward_type":"energy_refresh","quantity":1}])");
    // Laid out as the order popup lists them: the item, the coins, the refill.
    std::vector<OrderRewardItemPresenter*> shown;
    float x = 0;
    for (const auto& entry :
        OrderRewardItemPresenter::EntriesOf(*reward, OrderRewardItemPresenter::EntryOrder::ItemsFirst)) {
        auto& tile = Tile(Type::Small, entry.rewardType, entry.itemId, entry.quantity);
        // x grows before it is used, so the item is at 100, the coins at 200 and the refill at
        // 300.
        tile.GetTransform().SetPosition({ x += 100, 0, 0 });
        shown.push_back(&tile);
    }
    // The reward launches the coins, then the refill, then the item.
    const engine::Vector3 fallback { -1, -1, 0 };
    // Results come in launch order, not tile order; pairing by index would give 100, 200, 300
    // instead of 200, 300, 100.
    EXPECT_EQ(OrderRewardItemPresenter::BurstStarts(*reward, shown, fallback),
        (std::vector<engine::Vector3> { { 200, 0, 0 }, { 300, 0, 0 }, { 100, 0, 0 } }));
    // A burst whose tile is missing starts at the fallback.
    shown.pop_back();
    // Only the refill's tile was removed, so only the middle start changes; the item still finds
    // its own tile at 100.
    EXPECT_EQ(OrderRewardItemPresenter::BurstStarts(*reward, shown, fallback),
        (std::vector<engine::Vector3> { { 200, 0, 0 }, fallback, { 100, 0, 0 } }));
}

TEST_F(OrderRewardItemTest, ATypeOutsideTheListMakesNoTile)
{
    // The factory answers an unknown type with null instead of falling back to another tile, so a
    // caller has to check.
    EXPECT_EQ(tiles.Create(static_cast<Type>(6), "coins", "", 1, canvas->GetTransform()), nullptr);
}

} // namespace
