// The composed scene's adverts, headless against the loopback game server: the game's ads manager
// stands in the facade, counts merges of the composed board once the main screen is up, and a
// playing advert shows above every screen until it ends or is closed.
#include "ComposedGameFixture.h"

#include "game/AdvertOverlay.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "platform/vendors/AdsMediationSdk.h"
#include "services/ads/AdsConfigManager.h"
#include "shop/LumvaleAdManager.h"

#include <optional>

namespace {

using namespace gametest;

class AdvertsIntegrationTest : public ComposedGameFixture {
protected:
    AdvertsIntegrationTest() { engine::AdsMediationSdk::Instance().Reset(); }
    ~AdvertsIntegrationTest() override { engine::AdsMediationSdk::Instance().Reset(); }

    static AdvertOverlay& Overlay()
    {
        return *engine::GameObject::Find("AdvertOverlay")->GetComponent<AdvertOverlay>();
    }

    static bool Started()
    {
        const auto* app = engine::GameObject::Find("LumvaleApplication")->GetComponent<LumvaleApplication>();
        return app->GetMainScreen() != nullptr;
    }

    static int StoredMerges()
    {
        LocalStoragePrefs fresh;
        return fresh.Data().AdData.InterstitialCounters.GetOrCreateCounterValue(
            LumvaleAdManager::AdCustomCounters::Merges);
    }
};

TEST_F(AdvertsIntegrationTest, TheGamesManagerCountsMergesAndItsAdvertShowsAboveEveryScreenUntilClosed)
{
    auto& game = LoadGame();
    auto* ads = LumvaleAdManager::Instance();
    ASSERT_NE(ads, nullptr) << "the facade holds the game's ads manager";
    ASSERT_TRUE(RunReal([&] { return Started() && ads->HasActualPrecachedRewardedVideo(); }));
    ASSERT_NE(ads->ConfigManager(), nullptr);
    EXPECT_TRUE(ads->ConfigManager()->HasCustomCounter(LumvaleAdManager::AdCustomCounters::Merges))
        << "registered once the main screen is up";

    // A merge on the composed board counts for the between-ads rules and is saved.
    const int mergesBefore = StoredMerges();
    auto& board = game.Board();
    std::optional<Cell> first;
    std::optional<Cell> second;
    for (std::int32_t y = 0; y < board.BoardSize().y && !second; ++y)
        for (std::int32_t x = 0; x < board.BoardSize().x && !second; ++x)
            if (!board.Item({ x, y }) && !board.IsLocked({ x, y }))
                (first ? second : first) = Cell { x, y };
    ASSERT_TRUE(second);
    const auto& item = game.Catalog().Items().front();
    ASSERT_TRUE(item.MergeInto);
    for (const auto cell : { *first, *second }) {
        auto created = game.ItemFactory().Create(ItemData(&game.Catalog().GetItemConfig(item.Id)));
        board.GetBoard().Item(cell, created);
        created->OnCreate();
    }
    ASSERT_TRUE(board.ResolveTwoPositions(*first, *second));
    EXPECT_EQ(StoredMerges(), mergesBefore + 1);

    // A rewarded video plays above every screen; closing it early earns nothing.
    EXPECT_FALSE(Overlay().panel->ActiveSelf());
    std::optional<bool> rewarded;
    ASSERT_TRUE(ads->ShowRewardedVideo("energy", [&](bool r) { rewarded = r; }).WasShown);
    RunFrames(2);
    ASSERT_TRUE(Overlay().panel->ActiveSelf());
    EXPECT_EQ(Overlay().title->Text(), "Rewarded video");
    EXPECT_EQ(Overlay().countdown->Text().rfind("Ends in ", 0), 0u);
    Overlay().closeButton->Press();
    EXPECT_TRUE(RunReal([&] { return rewarded.has_value(); }, 5));
    EXPECT_EQ(rewarded, false);
    RunFrames(2);
    EXPECT_FALSE(Overlay().panel->ActiveSelf());

    // A reload marks the scene; the new one registers the counters again.
    LoadGame();
    ASSERT_TRUE(RunReal([&] { return Started(); }));
    EXPECT_TRUE(ads->ConfigManager()->HasCustomCounter(LumvaleAdManager::AdCustomCounters::Merges));
}

} // namespace
