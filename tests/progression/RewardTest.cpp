#include "progression/Reward.h"
#include "progression/RewardConfig.h"
#include "services/core/RemoteConfig.h"
#include "services/core/SDK.h"
#include "services/server/RewardRecords.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace lumvale;

namespace {

class AppliedRemoteConfig final : public orvani::RemoteConfig {
public:
    // Hands the values straight to the base class's loader, so a test sets the config without a
    // download.
    void Apply(ValueMap values) { LoadRemoteConfig(values); }
};

class Energy final : public IPlayerResources {
public:
    std::int32_t energy = 100;
    std::int32_t GetResourceValue(ResourceType type) const override
    {
        // Other resources read as 0; the tests vary only the energy, which decides how much a
        // refresh has to make up.
        return type == ResourceType::Energy ? energy : 0;
    }
    std::int32_t AddResource(ResourceType, std::int32_t) override { return 0; }
    void SetResourceValue(ResourceType, std::int32_t) override { }
};

// Counters that may slide (shift) or go away (gone) while rewards fly to them.
class Targets final : public IItemCollectionConfig {
public:
    // The prefix tells a resource's visual from an item's, which is the plain item id.
    std::string GetResourceItemId(ResourceType type) const override { return "icon_" + std::string(ToString(type)); }
    std::optional<engine::Vector3> GetResourceItemTopBarPosition(ResourceType type) const override
    {
        if (gone)
            return std::nullopt;
        // Each resource gets its own x, 100 plus its enum value, so a burst's end point shows
        // which counter it was sent to. Coins end at 102.
        return engine::Vector3 { 100.0f + static_cast<float>(type) + shift, 0 };
    }
    std::optional<engine::Vector3> ItemRewardPosition() const override
    {
        if (gone)
            return std::nullopt;
        return engine::Vector3 { 7 + shift, 7 };
    }
    float shift = 0;
    bool gone = false;
};

// A burst that flies only when the test lands its copies.
class StandInBurst final : public IFlyingItemBurst {
public:
    StandInBurst(std::string visual, std::int32_t copies)
        : visual(std::move(visual))
        , copies(copies)
    { }
    engine::Event<std::int32_t>& SingleItemReachedDestination() override { return arrived; }
    engine::Event<>& AllItemsFlightComplete() override { return finished; }
    void Fly(engine::Vector3 f, engine::Vector3 t) override
    {
        from = f;
        to = t;
    }
    // Keeps the target so that a test can refresh it after take-off. It is moved into the member
    // first and refreshed there, since the parameter must not be read after the move.
    void FlyTo(engine::Vector3 f, FlightTarget t) override
    {
        target = std::move(t);
        Fly(f, target.Refresh());
    }
    // Three copies give arrivals 0, 1 and 2 and then one completion. The completion comes last, as
    // the reward counts a burst as done on it.
    void Land()
    {
        for (std::int32_t i = 0; i < copies; ++i)
            arrived.Invoke(i);
        finished.Invoke();
    }

    std::string visual;
    std::int32_t copies;
    engine::Vector3 from, to;
    FlightTarget target;
    engine::Event<std::int32_t> arrived;
    engine::Event<> finished;
};

class StandInBurstFactory final : public IFlyingItemBurstFactory {
public:
    std::shared_ptr<IFlyingItemBurst> Create(const std::string& visual, std::int32_t copies) override
    {
        // The pointer is both kept and returned, so a test lands the very burst the reward listens
        // to.
        made.push_back(std::make_shared<StandInBurst>(visual, copies));
        return made.back();
    }
    std::vector<std::shared_ptr<StandInBurst>> made;
};

RewardConfig Record(std::string type, std::int32_t quantity, std::string id = "")
{
    RewardConfig config;
    config.Type = std::move(type);
    config.Quantity = quantity;
    // Without an id the field stays unset instead of holding an empty string, like a record that
    // lacks it.
    if (!id.empty())
        config.InternalId = std::move(id);
    return config;
}

// The factory is built from targets, bursts and player, so it is declared after them; members are
// initialised in the order of their declaration.
class RewardTest : public ::testing::Test {
protected:
    RewardTest()
    {
        // The capacity equals the player's starting energy, so a refresh has nothing to make up
        // until a test lowers the energy.
        remote->Apply({ { "energy_capacity", 100 } });
        orvani::SDK::SetRemoteConfig(remote);
    }
    // The SDK keeps the config in static state; the reset stops this capacity from reaching the
    // next test.
    ~RewardTest() override { orvani::SDK::Reset(); }

    std::shared_ptr<AppliedRemoteConfig> remote = std::make_shared<AppliedRemoteConfig>();
    Energy player;
    Targets targets;
    StandInBurstFactory bursts;
    Reward::Factory factory { targets, bursts, player };
};

TEST_F(RewardTest, RecordsAreSortedByKindAndFlyOneBurstEach)
{
    auto reward = factory.Create(std::vector {
        Record("coins", 100), Record("item", 3, "A"), Record("item", 1, "B"), Record("energy_refresh", 1) });

    EXPECT_EQ(reward->Collectables, (std::vector<Collectable> { { ResourceType::Coins, 100 } }));
    // An item record is unrolled into one id per copy, so a quantity of 3 gives three entries, and
    // GetItemsRewardWithCount gathers them again.
    EXPECT_EQ(reward->ItemIds, (std::vector<std::string> { "A", "A", "A", "B" }));
    EXPECT_EQ(reward->GetItemsRewardWithCount(),
        (std::vector<std::pair<std::string, std::int32_t>> { { "A", 3 }, { "B", 1 } }));
    EXPECT_TRUE(reward->EnergyRefresh);
    EXPECT_EQ(reward->GetRewardItemsCount(), 4);
    EXPECT_TRUE(reward->HasFlyingItems());

    std::vector<std::string> arrivals;
    // The arrival event is static and shared by all rewards, so the handler has to check that the
    // sender is this one.
    auto arrivalSubscription = Reward::SingleItemReachedDestination().Subscribe(
        [&](const Reward& sender, const Reward::FlyingItemData& data) {
            EXPECT_EQ(&sender, reward.get());
            std::string what;
            // The data's dynamic type tells a resource from a board item. A resource is written as
            // type and amount, an item as its id, followed by index and count: the single copy of
            // B reads "B 0/1".
            if (auto* resource = dynamic_cast<const Reward::FlyingCollectableItemData*>(&data))
                what = std::string(ToString(resource->Collectable.Type)) + ":"
                    + std::to_string(resource->Collectable.Amount);
            else if (auto* item = dynamic_cast<const Reward::FlyingBoardItemData*>(&data))
                what = item->ItemId;
            arrivals.push_back(
                what + " " + std::to_string(data.FlyingItemIndex) + "/" + std::to_string(data.FlyingItemCount));
        });
    int complete = 0;
    auto completeSubscription = reward->ItemsFlightComplete.Subscribe([&](const Reward&) { ++complete; });

    // One start position per burst, in the order the bursts are made, so the third one belongs to
    // item A.
    reward->SpawnFlyingItems({ { 1, 0 }, { 2, 0 }, { 3, 0 }, { 4, 0 } });

    ASSERT_EQ(bursts.made.size(), 4u);
    // Coins, then the energy of the refresh (nothing missing still flies one copy), then the items.
    EXPECT_EQ(bursts.made[0]->visual, "icon_Coins");
    // Half of 100 would be 50 copies; the cap makes it 10.
    EXPECT_EQ(bursts.made[0]->copies, 10);
    EXPECT_EQ(bursts.made[0]->to, (engine::Vector3 { 102, 0 }));
    EXPECT_EQ(bursts.made[1]->visual, "icon_Energy");
    EXPECT_EQ(bursts.made[1]->copies, 1);
    EXPECT_EQ(bursts.made[2]->visual, "A");
    EXPECT_EQ(bursts.made[2]->copies, 3);
    EXPECT_EQ(bursts.made[2]->from, (engine::Vector3 { 3, 0 }));
    EXPECT_EQ(bursts.made[2]->to, (engine::Vector3 { 7, 7 }));
    EXPECT_EQ(bursts.made[3]->copies, 1);

    // Completion comes once, after the last burst, whatever the order.
    bursts.made[3]->Land();
    bursts.made[0]->Land();
    bursts.made[2]->Land();
    EXPECT_EQ(complete, 0);
    bursts.made[1]->Land();
    EXPECT_EQ(complete, 1);
    EXPECT_EQ(arrivals.front(), "B 0/1");
    EXPECT_EQ(arrivals.back(), "Energy:0 0/1");
    // 10 coins, 1 energy, 3 of A and 1 of B.
    EXPECT_EQ(arrivals.size(), 15u);

    // The counter starts again for a second flight, here from one position for every burst.
    bursts.made.clear();
    reward->SpawnFlyingItems(engine::Vector3 { 9, 9 });
    ASSERT_EQ(bursts.made.size(), 4u);
    for (const auto& burst : bursts.made) {
        EXPECT_EQ(burst->from, (engine::Vector3 { 9, 9 }));
        burst->Land();
    }
    EXPECT_EQ(complete, 2);
}

TEST_F(RewardTest, BurstsFollowTheirCountersAndKeepTheLastPointOnceACounterGoes)
{
    auto reward = factory.Create(std::vector { Record("gems", 4), Record("item", 1, "A") });
    reward->SpawnFlyingItems(engine::Vector3 {});
    ASSERT_EQ(bursts.made.size(), 2u);
    auto& gems = bursts.made[0]->target;
    auto& item = bursts.made[1]->target;
    // FlyTo has already refreshed the target once, so the point holds the place of the unshifted
    // counter.
    EXPECT_EQ(gems.point.x, 100.0f + static_cast<float>(ResourceType::Gems));

    targets.shift = 20;
    // The counter moved by 20 after take-off. Refresh asks for the position again and gets 100 +
    // 20 plus the enum value.
    EXPECT_EQ(gems.Refresh().x, 120.0f + static_cast<float>(ResourceType::Gems));
    EXPECT_EQ(item.Refresh(), (engine::Vector3 { 27, 7 }));
    targets.gone = true;
    // No position is offered any more, so Refresh returns the last one it got, 27, and not the 7
    // of the start. IsLive then tells that the point is no longer followed.
    EXPECT_EQ(item.Refresh(), (engine::Vector3 { 27, 7 }));
    EXPECT_FALSE(item.IsLive());
}

TEST_F(RewardTest, EnergyRefreshFliesWhatIsMissing)
{
    // 100 of capacity less 60 held leaves 40 to fly; half of that is 20, and the cap brings it to
    // 10 copies.
    player.energy = 60;
    auto reward = factory.Create(std::vector { Record("energy_refresh", 1) });
    reward->SpawnFlyingItems(engine::Vector3 {});
    ASSERT_EQ(bursts.made.size(), 1u);
    EXPECT_EQ(bursts.made[0]->copies, 10);
}

TEST_F(RewardTest, GiftBagsExpertsFlagsAndIgnoredKinds)
{
    // The quantity of a gift bag record is not a number of bags: 5 here still gives one bag and
    // one gift_bag_1 item.
    RewardConfig bag = Record("gift_bag", 5);
    RewardConfig content = Record("item", 2, "C");
    // This attribute becomes the locked flag of both entries that the content's quantity of 2
    // unrolls into.
    content.Attributes = std::map<std::string, nlohmann::json> { { "locked", true } };
    bag.Content = std::vector { content };
    RewardConfig untyped;
    untyped.Quantity = 3;
    // The bundle, the postcard, the unknown type and the untyped record must add nothing to the
    // item ids or resources checked below. The second bag has no content and still counts as a
    // bag, with an empty list.
    auto reward = factory.Create(std::vector { bag, Record("gift_bag", 1), Record("expert", 1, "baker"),
        Record("refresh_all_producers", 1), Record("bundle", 1, "pack"), Record("postcard", 1, "p2"),
        Record("inventory_slot", 2), Record("mystery", 4, "x"), untyped, Record("xp", 15) });

    ASSERT_TRUE(reward->GiftBags);
    EXPECT_EQ(
        *reward->GiftBags, (std::vector<std::vector<GiftBagItemConfig>> { { { "C", true }, { "C", true } }, {} }));
    EXPECT_EQ(reward->ItemIds, (std::vector<std::string> { "gift_bag_1", "gift_bag_1" }));
    EXPECT_TRUE(reward->GiftBag());
    EXPECT_EQ(reward->ExpertIds, (std::vector<std::string> { "baker" }));
    EXPECT_TRUE(reward->RefreshAllProducers);
    EXPECT_EQ(reward->InventorySlots, 2);
    EXPECT_FALSE(reward->EnergyRefresh);
    // The xp record is paid as Reputation.
    EXPECT_EQ(reward->Collectables, (std::vector<Collectable> { { ResourceType::Reputation, 15 } }));

    // An absent list gives an empty reward and not a null one. GiftBags stays unset here, unlike
    // the empty inner list of a bag without content.
    auto empty = factory.Create(std::optional<std::vector<RewardConfig>> {});
    EXPECT_FALSE(empty->HasFlyingItems());
    EXPECT_FALSE(empty->GiftBags);
    EXPECT_EQ(empty->GetRewardItemsCount(), 0);
}

TEST(RewardFlightTest, ResourceCopiesAreHalfTheAmountFromOneToTen)
{
    // Halves round down and are then held between 1 and 10: 5 gives 2, 7 gives 3, 0 is raised to
    // 1, and 40 would give 20 but stops at 10.
    const std::pair<std::int32_t, std::int32_t> cases[]
        = { { 0, 1 }, { 1, 1 }, { 5, 2 }, { 7, 3 }, { 20, 10 }, { 40, 10 } };
    for (const auto& [amount, copies] : cases)
        EXPECT_EQ(Reward::FlyingCopies(amount), copies) << amount;
}

TEST(RewardConfigTest, ReadsAttributesAndResourcesSafely)
{
    const auto config = nlohmann::json::parse(
        R"({"reward_type":"gems","quantity":4,"attributes":{"locked":true,"label":"x","count":"three"}})")
                            .get<RewardConfig>();
    EXPECT_TRUE(config.IsLocked());
    EXPECT_EQ(config.GetAttribute<std::string>("label"), "x");
    // A value of another type, or a key that is absent, gives the default of the requested type,
    // so reading "three" as an int yields 0 and does not throw.
    EXPECT_EQ(config.GetAttribute<int>("count"), 0);
    EXPECT_EQ(config.GetAttribute<bool>("missing"), false);
    // A record with no attributes at all counts as unlocked.
    EXPECT_FALSE(Record("item", 1, "A").IsLocked());
    EXPECT_TRUE(config.IsResource());
    EXPECT_EQ(config.ToResource(), (Collectable { ResourceType::Gems, 4 }));

    try {
        // The call has to throw; the FAIL below is reached only when it returns.
        Record("item", 1, "A").ToResource();
        FAIL() << "an item is not a resource";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Not a resource type 'item'");
    }
    // These types are board items too, although they have names of their own. The comparison is
    // case-sensitive, as the check on "Item" shows.
    for (const char* type : { "item", "energy_chest", "piggy_bank" })
        EXPECT_TRUE(Record(type, 1).IsItem()) << type;
    EXPECT_FALSE(Record("Item", 1).IsItem());

    RewardConfig bag = Record("gift_bag", 1);
    bag.Content = std::vector { Record("item", 2, "C") };
    const auto written = nlohmann::json(bag);
    // An unset map is left out of the JSON, while ToString writes it as null.
    EXPECT_FALSE(written.contains("attributes"));
    EXPECT_EQ(written["content"][0]["internal_id"], "C");
    const auto back = written.get<RewardConfig>();
    ASSERT_TRUE(back.Content);
    EXPECT_EQ(back.Content->at(0).Quantity, 2);
    // The content is printed as JSON, whose object keys nlohmann::json keeps sorted, so
    // internal_id comes before quantity and reward_type whatever order they were set in.
    EXPECT_EQ(bag.ToString(),
        "reward_type: gift_bag\ninternal_id: \ncontent: "
        "[{\"internal_id\":\"C\",\"quantity\":2,\"reward_type\":\"item\"}]\nquantity: 1\n"
        "attributes: null\n");
}

TEST(RewardConfigTest, ServerRewardConvertsWithItsContent)
{
    orvani::rewards::Reward server;
    server.RewardType = "gift_bag";
    server.Quantity = 1;
    server.Attributes = { { "locked", false } };
    orvani::rewards::Reward part;
    part.RewardType = "item";
    part.InternalId = "C";
    // Placed in a nested part to show that the conversion clamps the content as well as the outer
    // reward.
    part.Quantity = 5'000'000'000;
    server.Rewards = { part };

    const auto config = RewardConfig::FromIAPReward(server);
    EXPECT_EQ(config.Type, "gift_bag");
    EXPECT_TRUE(config.Attributes && config.Attributes->count("locked"));
    ASSERT_TRUE(config.Content);
    EXPECT_EQ(config.Content->at(0).InternalId, "C");
    EXPECT_EQ(config.Content->at(0).Quantity, INT32_MAX);
    // A part without rewards of its own gets no content, as opposed to an empty list.
    EXPECT_FALSE(config.Content->at(0).Content);
}

} // namespace
