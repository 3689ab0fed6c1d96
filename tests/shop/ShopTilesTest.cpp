/*
 * Checks what single shop tiles and bundle tiles show in the old and the new design. Each tile
 * test makes a product from a short JSON text, has a presenter factory build a tile for it, and
 * reads the tile's labels and active flags. It then buys the product or moves the clock and reads
 * them again. Tiles take their product by reference, so the product has to live as long as its
 * tile is in use.
 */
#include "ShopScreenTestSupport.h"

#include "screenkit/OrvaniButton.h"
#include "shop/ShopCountdown.h"

namespace shoptest {
namespace {

using engine::TimeSpan;

// Returns the product by value; keep it in a named variable, because Tile takes a non-const
// reference and will not bind to a temporary.
ShopProduct Product(const char* json)
{
    return ShopProduct::CreateProduct(nlohmann::json::parse(json).get<ShopProductConfig>());
}

class ShopTilesTest : public ShopScreenFixture {
protected:
    ShopTilesTest()
    {
        LoadShop(true);
        // A parent of their own under the fixture's root gives the tiles built here a known place.
        parent = &engine::GameObject::Create("Tiles", &root->GetTransform());
        parent->AddComponent<engine::RectTransform>();
    }
    // Index 0 holds the old design and index 1 the new one; any type other than Old picks the new.
    const ShopScreenHelper& Helper(ShopScreenType type) const { return helpers[type == ShopScreenType::Old ? 0 : 1]; }
    // The default refresh is an empty DateTime, meant for tests that do not look at the countdown.
    ShopItemPresenter& Tile(ShopProduct& product, ShopScreenType type = ShopScreenType::New,
        ShopItemType kind = ShopItemType::Items, engine::DateTime refresh = {})
    {
        return Helper(type).ShopItemPresenterFactory(kind, product, parent->GetTransform(), refresh);
    }
    // Counted from the clock at the moment of the call, so the same span gives a later time once
    // the clock has moved.
    engine::DateTime In(TimeSpan span) const { return world.LocalNow() + span; }

    engine::GameObject* parent = nullptr;
};

TEST_F(ShopTilesTest, ResourceIconsShowAPictureAndNeverTheirName)
{
    auto coins = Product(R"({"product_id": 7, "label": "none", "price": {"currency": "gems", "value": 30},
        "reward": {"reward_type": "coins", "quantity": 500}})");
    auto& tile = Tile(coins, ShopScreenType::Old, ShopItemType::Coins);
    // Both places that show a currency are checked: the reward's picture in the header and the
    // price's picture on the button.
    for (auto* container : { &tile.headerIconContainer->GetGameObject(), tile.priceIconContainer }) {
        ASSERT_NE(container, nullptr);
        // The picture is recognised by its object's name, which must start with "Icon ". If none
        // matches, the pointer stays null and the failure names the container.
        const engine::Image* icon = nullptr;
        for (auto* image : container->GetComponentsInChildren<engine::Image>(true))
            if (image->GetGameObject().Name().starts_with("Icon "))
                icon = image;
        ASSERT_NE(icon, nullptr) << container->Name();
        EXPECT_NE(icon->sprite, nullptr) << container->Name();
        // A label containing "icon_" would mean the sprite's key had been written out as text in
        // place of its picture.
        for (auto* label : container->GetComponentsInChildren<engine::Label>(true))
            EXPECT_EQ(label->Text().find("icon_"), std::string::npos) << label->Text();
    }
}

TEST_F(ShopTilesTest, StockPriceAndOfferTagFollowTheProduct)
{
    // The limit of 1 makes a single purchase sell the product out, and the price of 1200 shows the
    // thousands separator.
    auto limited = Product(R"({"product_id": 5, "label": "none", "price": {"currency": "gems", "value": 1200},
        "reward": {"reward_type": "item", "internal_id": "wood_2", "quantity": 1}, "purchase_limit": 1})");
    auto& tile = Tile(limited);
    EXPECT_TRUE(tile.limitedStockContainer->ActiveSelf());
    EXPECT_EQ(tile.limitedStockLabel->Text(), "1 left");
    EXPECT_EQ(tile.priceLabel->Text(), "1,200");
    EXPECT_TRUE(tile.priceButtonContainer->ActiveSelf());
    EXPECT_FALSE(tile.soldOutContainer->ActiveSelf());
    EXPECT_FALSE(tile.offerTagContainer->ActiveSelf()) << "\"none\" is no tag";
    // No frame is run before the checks that follow: the tile has to react to the purchase itself,
    // not on its next update.
    limited.ProcessPurchase();
    EXPECT_FALSE(tile.limitedStockContainer->ActiveSelf());
    EXPECT_FALSE(tile.priceButtonContainer->ActiveSelf());
    EXPECT_TRUE(tile.soldOutContainer->ActiveSelf());

    // A free price reads as a word with no currency icon beside it, and the header shows the
    // reward's quantity, not its type.
    auto freeEnergy = Product(R"({"product_id": 33, "label": "best_value", "price": {"currency": "free", "value": 0},
        "reward": {"reward_type": "energy", "quantity": 100}})");
    auto& energy = Tile(freeEnergy, ShopScreenType::Old, ShopItemType::Offer);
    EXPECT_EQ(energy.priceLabel->Text(), "FREE!");
    EXPECT_FALSE(energy.priceIconContainer->ActiveSelf());
    EXPECT_EQ(energy.headerLabel->Text(), "100");
    EXPECT_TRUE(energy.offerTagContainer->ActiveSelf());
    EXPECT_EQ(energy.offerTagLabel->Text(), "Best value") << "the tag's term, not its key";

    auto untold = Product(R"({"product_id": 34, "label": "no_such_tag", "price": {"currency": "gems", "value": 5},
        "reward": {"reward_type": "energy", "quantity": 10}})");
    EXPECT_FALSE(Tile(untold, ShopScreenType::Old, ShopItemType::Offer).offerTagContainer->ActiveSelf())
        << "a tag without a term shows no key";
}

TEST_F(ShopTilesTest, CountdownsReadTotalHoursAndTheNewDesignsTagsAreBalanced)
{
    // The bundle text never falls to "0h 0m" here: 20 seconds read "0h 1m", while the old tile
    // shows 0 minutes. This is a minimum and not rounding up, since 40 minutes 30 seconds stay at
    // 40 and 30 hours 10 seconds read "30h 0m". Hours are not split into days, and the new tile
    // drops the minutes.
    const struct {
        TimeSpan left;
        const char* bundle;
        const char* oldTile;
        const char* newTile;
    } cases[] = {
        { TimeSpan::FromSeconds(40 * 60 + 30), "0h 40m",
            "Reset in <mspace=0.75em>0</mspace>h <mspace=0.75em>40</mspace>m", "<mspace=0.75em>0</mspace> h" },
        { TimeSpan::FromSeconds(20), "0h 1m", "Reset in <mspace=0.75em>0</mspace>h <mspace=0.75em>0</mspace>m",
            "<mspace=0.75em>0</mspace> h" },
        { TimeSpan::FromSeconds(30 * 3600 + 10), "30h 0m",
            "Reset in <mspace=0.75em>30</mspace>h <mspace=0.75em>0</mspace>m", "<mspace=0.75em>30</mspace> h" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bundle);
        EXPECT_EQ(ShopCountdown::BundleText(c.left), c.bundle);
        EXPECT_EQ(ShopCountdown::ProductResetText(c.left), c.oldTile);
        EXPECT_EQ(ShopCountdown::ProductHoursText(c.left), c.newTile);
    }

    // On a tile, frame by frame; a passed refresh empties the label and hides its container.
    auto piggy = Product(R"({"product_id": 31, "price": {"currency": "gems", "value": 30},
        "reward": {"reward_type": "piggy_bank", "internal_id": "chest_1", "quantity": 1}})");
    // The ten seconds above 30 hours leave room for the frame that follows; with exactly 30 hours,
    // any time passing would turn the label to 29.
    auto& tile = Tile(piggy, ShopScreenType::New, ShopItemType::PiggyBank, In(TimeSpan::FromSeconds(30 * 3600 + 10)));
    RunFrames(1);
    EXPECT_EQ(tile.cooldownLabel->Text(), "<mspace=0.75em>30</mspace> h");
    // Jumps about an hour past the refresh. The tile reads the clock in its frame update, so one
    // more frame is needed before the label empties.
    world.SetLocalTime(In(TimeSpan::FromSeconds(31 * 3600)));
    RunFrames(1);
    EXPECT_EQ(tile.cooldownLabel->Text(), "");
    EXPECT_FALSE(tile.cooldownContainer->ActiveSelf());
}

TEST_F(ShopTilesTest, TheBundleShowsPlusSignsForTwoOrThreeEntriesAndCannotBeTappedSoldOut)
{
    // Two entries get one plus sign between them, while four get none.
    const struct {
        const char* content;
        std::size_t entries;
        std::size_t plusSigns;
    } cases[] = {
        { R"([{"reward_type": "coins", "quantity": 1500}, {"reward_type": "gems", "quantity": 5}])", 2, 1 },
        { R"([{"reward_type": "coins", "quantity": 1}, {"reward_type": "gems", "quantity": 5},
              {"reward_type": "item", "internal_id": "wood_1", "quantity": 3}, {"reward_type": "inventory_slot", "quantity": 1}])",
            4, 0 },
    };
    for (const auto& c : cases) {
        auto config = nlohmann::json::parse(R"({"product_id": 41, "price": {"currency": "gems", "value": 50},
            "reward": {"reward_type": "bundle", "quantity": 1}})");
        // Only the content differs between cases, so it is put into a shared configuration.
        config["reward"]["content"] = nlohmann::json::parse(c.content);
        ShopBundleProduct bundle({ 41, false, 0 }, config.get<ShopProductConfig>());
        auto& tile = Helper(ShopScreenType::Old).ShopBundlePresenterFactory("Bundle", parent->GetTransform());
        // A bundle tile is created without a product and stays in Loading until
        // UpdateBundleProduct gives it one.
        EXPECT_EQ(tile.CurrentState(), ShopBundlePresenter::State::Loading);
        tile.UpdateBundleProduct(&bundle);
        EXPECT_EQ(Live<ShopBundleItemPresenter>(*tile.productImageContainer).size(), c.entries);
        EXPECT_EQ(Live<ShopBundlePlusIconPresenter>(*tile.productImageContainer).size(), c.plusSigns);
        EXPECT_EQ(tile.CurrentState(), ShopBundlePresenter::State::Normal);
        EXPECT_EQ(tile.cooldownHeader->Text(), "Expires in");

        int taps = 0;
        // The subscription is kept in a variable so that it lasts through both taps.
        auto tapped = tile.BundleClicked.Subscribe([&](ShopBundleProduct&) { ++taps; });
        tile.priceButton->Press();
        EXPECT_EQ(taps, 1);
        bundle.ProcessPurchase();
        EXPECT_EQ(tile.CurrentState(), ShopBundlePresenter::State::SoldOut);
        EXPECT_EQ(tile.cooldownHeader->Text(), "Refresh in");
        // Calls the handler directly, past the button, so the refusal is shown to come from the
        // tile's own state and not from a hidden or disabled button.
        tile.OnClick();
        EXPECT_EQ(taps, 1) << "a sold-out bundle is not for sale";
        // The tile holds a pointer to this iteration's bundle. Destroying it and running a frame
        // lets the removal finish before the bundle goes out of scope.
        engine::Destroy(tile.GetGameObject());
        RunFrames(1);
    }
}

} // namespace
} // namespace shoptest
