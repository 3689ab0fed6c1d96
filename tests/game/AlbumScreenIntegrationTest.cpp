/*
 * Plays the sticker album in the running game through clicks: opening it, switching pages and side
 * tabs, and collecting stickers. Tests usually unlock the album and set discovery levels in the
 * item registry first, then open the screen and compare the built stickers with what the catalogue
 * and registry call for. Balances, analytics events and captured logs show what a click did. A
 * parameterised suite repeats one collection under different remote settings served by the
 * loopback server.
 */
#include "PlayedGameFixture.h"

#include "board/ItemCatalog.h"
#include "board/ItemConfig.h"
#include "board/ItemRegistry.h"
#include "board/PlayerModel.h"
#include "board/PlayerSave.h"
#include "hud/ScreenHUD.h"
#include "hud/UIBottomBar.h"
#include "hud/UIItemLinePresenters.h"
#include "hud/UIItemStickerPresenter.h"
#include "platform/anim/Animation.h"
#include "platform/render/SdlRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "postcards/AlbumScreen.h"
#include "postcards/MetagameScreen.h"
#include "screenkit/OrvaniButton.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/OrvaniAnalyticsTracker.h"
#include "shell/FunnelAttributesManager.h"
#include "support/LogCapture.h"
#include "support/golden/GoldenImage.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace gametest;

// Stickers() gathers what the screen built and ShownItems() works out from the catalogue what it
// should have built. Tests pair the two by index, so both must keep the page's order.
class AlbumScreenIntegrationTest : public PlayedGameFixture {
protected:
    using PlayedGameFixture::PlayedGameFixture;

    // From the lobby's album button, once the album has built its pages.
    AlbumScreen* OpenAlbumFromLobby()
    {
        // A fatal assertion cannot be used in a function that returns a value, so callers assert
        // on the returned pointer instead.
        EXPECT_NE(ReachLobby(), nullptr);
        Click("MetagameScreen/AlbumButton");
        return WaitForBuilt();
    }
    // Waits first for the album to be the top screen and then for its pages to finish building.
    // Null means that one of the two waits failed.
    AlbumScreen* WaitForBuilt()
    {
        auto* album = WaitForTop<AlbumScreen>();
        if (!album || !RunReal([album] { return !album->IsPopulating(); }))
            return nullptr;
        RunFrames(2);
        return album;
    }
    static GameInstaller& UnlockAlbum(GameInstaller& game)
    {
        game.Player().UnlockGatedFeature(std::string(GatedFeature::AlbumButton));
        return game;
    }
    // Flattens the page from groups to rows to stickers in child order, passing over children that
    // carry no line group.
    static std::vector<UIItemStickerPresenter*> Stickers(const AlbumScreen& album)
    {
        std::vector<UIItemStickerPresenter*> stickers;
        const auto& page = *album.stickerPageContents;
        for (std::size_t i = 0; i < page.ChildCount(); ++i)
            if (const auto* group = page.GetChild(i).GetGameObject().GetComponent<UIItemLineGroupPresenter>())
                for (const auto* row : group->rows)
                    stickers.insert(stickers.end(), row->stickers.begin(), row->stickers.end());
        return stickers;
    }
    // The items of the lines the sticker page shows, in its order.
    static std::vector<std::string> ShownItems(GameInstaller& game)
    {
        // The outer loop runs over categories, so the order is category first, then the
        // catalogue's line order, then the item's place in its line.
        std::vector<std::string> items;
        const std::set<ItemLineCategory> shown(
            AlbumScreen::StickerCategoryOrder().begin(), AlbumScreen::StickerCategoryOrder().end());
        for (const auto category : AlbumScreen::StickerCategoryOrder())
            for (const auto& line : game.Catalog().ItemLines())
                if (line.Category == category && shown.count(category))
                    for (const auto& id : game.GetItemRegistry().GetItemLine(line.ItemId).Items)
                        items.push_back(id);
        return items;
    }
    // Counts the events of this name that carry the value, either as their argument or as a string
    // in their payload. An event that carries it in several places still counts once.
    static int Logged(const std::string& name, const std::string& value)
    {
        // Relies on the first tracker being the game's own; the reference cast throws for a
        // different type.
        auto& tracker = dynamic_cast<orvani::OrvaniAnalyticsTracker&>(*orvani::Analytics::Instance()->Trackers().at(0));
        int count = 0;
        for (const auto& event : tracker.Events()) {
            if (event.Name != name)
                continue;
            bool found = event.ArgumentValue == value;
            if (event.Payload)
                for (const auto& [key, entry] : *event.Payload)
                    if (const auto* text = std::get_if<std::string>(&entry); text && *text == value)
                        found = true;
            count += found ? 1 : 0;
        }
        return count;
    }
    // Spells out the expected look for a discovery level separately from the presenter under test.
    // Unlocked means ready to collect and Full means already collected; a level outside the three
    // named ones counts as undiscovered.
    static UIItemState Expected(std::int32_t level)
    {
        switch (static_cast<ItemRegistry::DiscoveryLevel>(level)) {
        case ItemRegistry::DiscoveryLevel::Silhouette:
            return UIItemState::Discovered;
        case ItemRegistry::DiscoveryLevel::Unlocked:
            return UIItemState::ReadyForCollection;
        case ItemRegistry::DiscoveryLevel::Full:
            return UIItemState::Normal;
        default:
            return UIItemState::Undiscovered;
        }
    }
};

TEST_F(AlbumScreenIntegrationTest, ALockedAlbumClosesAtOnceFromTheBottomBar)
{
    // The album is left locked here, unlike in the other tests, which go through UnlockAlbum.
    auto& game = OpenGameScreen();
    ASSERT_FALSE(game.Player().IsGatedFeatureUnlocked(std::string(GatedFeature::AlbumButton)));
    auto* board = Top<ScreenHUD>();
    ASSERT_NE(board, nullptr);
    Click(board->bottomBar->albumButton->GetGameObject());
    RunFrames(5);
    // Comparing pointers shows that the same board screen is on top, not a newly made one.
    EXPECT_EQ(Top<ScreenHUD>(), board) << "the album popped itself";
    EXPECT_EQ(engine::GameObject::Find("AlbumScreen"), nullptr);
    EXPECT_EQ(Logged("Screen_Shown", "stickers"), 0) << "it built no page";
    // The board still takes presses.
    Click(board->bottomBar->metagameButton->GetGameObject());
    EXPECT_NE(WaitForTop<MetagameScreen>(), nullptr);
}

TEST_F(AlbumScreenIntegrationTest, StickersFollowTheDiscoveryLevelsAndTheSideTabsListEveryCategory)
{
    auto& game = UnlockAlbum(LoadGame());
    // One item at each level the player may not have reached yet.
    auto& registry = game.GetItemRegistry();
    // Only items still at None are candidates, since a new player may already have met some and
    // their levels would upset the mix.
    std::vector<std::string> fresh;
    for (const auto& id : ShownItems(game))
        if (registry.GetDiscoveryLevel(id) == static_cast<std::int32_t>(ItemRegistry::DiscoveryLevel::None))
            fresh.push_back(id);
    // Four are needed because fresh[0] stays undiscovered while the next three each take one of
    // the other levels.
    ASSERT_GE(fresh.size(), 4u);
    registry.DiscoverItems(ItemRegistry::DiscoveryLevel::Silhouette, { fresh[1] });
    registry.DiscoverItems(ItemRegistry::DiscoveryLevel::Unlocked, { fresh[2] });
    registry.DiscoverItems(ItemRegistry::DiscoveryLevel::Full, { fresh[3] });

    // Capture starts before the album opens so that errors logged while its pages build are
    // counted.
    const testsupport::LogCapture log;
    auto* album = OpenAlbumFromLobby();
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "category"), 0) << "the world has every category the album lists";
    EXPECT_EQ(album->CurrentPage(), AlbumScreenState::Stickers);
    const auto stickers = Stickers(*album);
    // Sizes are compared first because the loop below checks only stickers that exist and would
    // not notice a missing one.
    ASSERT_EQ(stickers.size(), ShownItems(game).size()) << "every item of every shown line";
    std::map<UIItemState, int> seen;
    for (const auto* sticker : stickers) {
        SCOPED_TRACE(sticker->ItemId());
        EXPECT_EQ(sticker->State(), Expected(registry.GetDiscoveryLevel(sticker->ItemId())));
        ++seen[sticker->State()];
    }
    EXPECT_EQ(seen.size(), 4u) << "undiscovered, discovered, ready and collected all shown";

    // Opened while the pages were still building, the side tabs were rebuilt once they were done.
    std::vector<int> categories;
    for (const auto* tab : album->SideTabs())
        categories.push_back(tab->CategoryIndex());
    // Lists a category once if the catalogue has at least one line in it; the break stops at the
    // first such line, so a category with three lines still gives one tab.
    std::vector<int> expected;
    for (const auto category : AlbumScreen::StickerCategoryOrder())
        for (const auto& line : game.Catalog().ItemLines())
            if (line.Category == category) {
                expected.push_back(static_cast<int>(category));
                break;
            }
    EXPECT_EQ(categories, expected);
    // Equal sizes mean that no category was left out for want of a line, which the tab comparison
    // alone would not show.
    EXPECT_EQ(expected.size(), AlbumScreen::StickerCategoryOrder().size());
    EXPECT_EQ(album->CurrentCategory(), expected.front());
    EXPECT_FALSE(album->GetSideTab(expected.front())->button->Interactable()) << "the shown category's tab is lit";

    // A side tab scrolls its category's header to the top; scrolling back selects the first again.
    const auto last = expected.back();
    Click(album->GetSideTab(last)->GetGameObject());
    // The scroll takes time, so position and selected category are read only after it has had 1.5
    // seconds to finish.
    RunSeconds(1.5);
    EXPECT_GT(album->scrollRect->content->AnchoredPosition().y, 0);
    EXPECT_EQ(album->CurrentCategory(), last) << "the view at the bottom selects the last category";
    Click(album->GetSideTab(expected.front())->GetGameObject());
    RunSeconds(1.5);
    EXPECT_EQ(album->CurrentCategory(), expected.front());
    EXPECT_TRUE(album->GetSideTab(last)->button->Interactable()) << "the category left is pressable again";
}

TEST_F(AlbumScreenIntegrationTest, TheAlbumsPageScrollsToTheCurrentPostcardsCard)
{
    UnlockAlbum(LoadGame());
    auto* album = OpenAlbumFromLobby();
    ASSERT_NE(album, nullptr);
    Click("AlbumScreen/AlbumsTab");
    EXPECT_EQ(album->CurrentPage(), AlbumScreenState::Albums);
    // Side tabs belong to the sticker categories, so the albums page shows none.
    EXPECT_TRUE(album->SideTabs().empty());
    ASSERT_EQ(album->PostcardsPreviews().size(), 3u) << "the built-in postcard and the two in bundles";
    const auto& current = *album->PostcardsPreviews().front();
    EXPECT_EQ(current.PostcardId, Installer().Album().CurrentPostcardId());
    EXPECT_TRUE(current.inProgressContainer->ActiveSelf());
    // Below its unlock level a card shows the level and no name.
    const auto& locked = *album->PostcardsPreviews()[1];
    EXPECT_FALSE(locked.nameLabel->GetGameObject().ActiveSelf());
    EXPECT_EQ(locked.unlockLevelLabel->Text(), "Unlock at\nLevel 4");

    // From the bottom of the page, the tab goes back to the current card one frame after it opens.
    Click("AlbumScreen/StickersTab");
    auto& content = *album->scrollRect->content;
    // Moves the content far from the card, so the position checked at the end must come from the
    // tab's own scrolling.
    content.SetAnchoredPosition({ 0, 1000 });
    RunFrames(2);
    Click("AlbumScreen/AlbumsTab");
    RunSeconds(1.5);
    // The target is asked from the album's layout instead of being written as a number, so the
    // check follows the card if sizes change.
    const auto cardTop = album->RowScrollOffset(static_cast<const engine::RectTransform&>(current.GetTransform()));
    EXPECT_NEAR(content.AnchoredPosition().y, cardTop, 1) << "the card's top at the top of the view";
}

TEST_F(AlbumScreenIntegrationTest, CollectingAStickerPaysOnceAndLogsTheFunnelStepOnce)
{
    auto& game = UnlockAlbum(LoadGame());
    auto& registry = game.GetItemRegistry();
    // The first two stickers of the page, where it opens, ready to collect.
    const auto shown = ShownItems(game);
    ASSERT_GE(shown.size(), 2u);
    // An item already at Full is not lowered to Unlocked by the loop below; its sticker would then
    // fail the ready-to-collect assertions.
    const std::vector<std::string> first(shown.begin(), shown.begin() + 2);
    for (const auto& id : first)
        if (registry.GetDiscoveryLevel(id) != static_cast<std::int32_t>(ItemRegistry::DiscoveryLevel::Full))
            registry.DiscoverItems(ItemRegistry::DiscoveryLevel::Unlocked, { id });
    auto* album = OpenAlbumFromLobby();
    ASSERT_NE(album, nullptr);
    const auto stickers = Stickers(*album);
    ASSERT_EQ(stickers[0]->State(), UIItemState::ReadyForCollection);
    ASSERT_EQ(stickers[1]->State(), UIItemState::ReadyForCollection);

    const auto coins = game.Player().Coins.Value();
    // The pay depends on the item's level: at 5 coins per level, a level 1 item pays 5 and a level
    // 3 item pays 15.
    const auto level = game.Catalog().FindItemConfig(first[0])->Level;
    Click(stickers[0]->Icon()->itemImage->GetGameObject());
    EXPECT_EQ(game.Player().Coins.Value(), coins + 5 * level) << "stickers_variable coins per item level";
    EXPECT_EQ(registry.GetDiscoveryLevel(first[0]), static_cast<std::int32_t>(ItemRegistry::DiscoveryLevel::Full));
    EXPECT_EQ(stickers[0]->State(), UIItemState::Normal);
    EXPECT_EQ(Logged("New_Sticker", first[0]), 1);
    EXPECT_EQ(Logged("User_Funnel", "collection_1"), 1);
    // Lets the first claim settle, so that the next click meets a sticker already at rest in its
    // collected state.
    RunSeconds(2);
    Click(stickers[0]->Icon()->itemImage->GetGameObject());
    EXPECT_EQ(game.Player().Coins.Value(), coins + 5 * level) << "a collected sticker pays no more";

    // A second, different sticker logs its own event but must not repeat the funnel step.
    Click(stickers[1]->Icon()->itemImage->GetGameObject());
    EXPECT_EQ(Logged("New_Sticker", first[1]), 1);
    EXPECT_EQ(Logged("User_Funnel", "collection_1"), 1) << "the funnel step only for the first sticker";
    // Two stickers are collected by now, yet the attribute still reads 1, in line with the single
    // funnel event.
    EXPECT_EQ(game.Funnel().GetAttribute(AlbumScreen::CollectionFunnelAttribute), 1);
}

TEST_F(AlbumScreenIntegrationTest, TheStickersPageMatchesTheGoldenImage)
{
    auto& game = UnlockAlbum(LoadGame());
    auto& registry = game.GetItemRegistry();
    // Levels are dealt by position as 1 + i % 3, so items 0, 1, 2 and 3 get the values 1, 2, 3 and
    // 1. The picture therefore also depends on the order of ShownItems().
    const auto items = ShownItems(game);
    // A fixed mix of looks, whatever the new player has met.
    for (std::size_t i = 0; i < items.size(); ++i)
        registry.DiscoverItems(static_cast<ItemRegistry::DiscoveryLevel>(1 + i % 3), { items[i] });
    auto* album = OpenAlbumFromLobby();
    ASSERT_NE(album, nullptr);
    // Gives the opening animations time to end before the picture is taken.
    RunSeconds(1.5);
    // The ready stickers' pulse stopped at its start, so the picture does not depend on the frame.
    for (auto* sticker : Stickers(*album))
        if (sticker->stickerAnimationPlayer->IsPlaying()) {
            sticker->stickerAnimationPlayer->Stop();
            // The scale is set by hand so that a pulse stopped midway cannot leave the sticker
            // drawn at an in-between size.
            sticker->GetTransform().SetLocalScale({ 1, 1, 1 });
        }
    engine::DrawList list;
    ui.BuildDrawList(list);
    engine::OffscreenRenderer renderer { Width, Height, fonts };
    renderer.Render(list);
    testsupport::ExpectMatchesGolden(
        renderer, std::filesystem::path(LUMVALE_SOURCE_DIR) / "tests/game/golden/album_stickers.png");
}

// The sticker's pay by the remote keys: the configured resource and amount per item level, and
// the safe forms of keys that name no resource or an amount beyond what a reward holds.
struct StickerPayCase {
    // Becomes part of the test's name, so it must be unique among the cases and hold only
    // characters that GoogleTest accepts there.
    const char* name;
    // Sent as stickers_currency. In the cases 2 pays coins, 3 pays gems, and 9 names no resource
    // and falls back to coins.
    int currency;
    // Sent as stickers_variable, the amount per item level. It is 64 bits wide so that multiplying
    // the largest 32-bit amount by a level does not overflow in the test.
    std::int64_t variable;
    // Chooses the balance in which the payment is measured: coins when true, gems when false.
    bool paysCoins;
    // How many error entries mentioning stickers_currency the claim should log.
    int errors;
};

class AlbumStickerPayTest : public AlbumScreenIntegrationTest, public ::testing::WithParamInterface<StickerPayCase> {
protected:
    // The settings must be on the server before the game loads, so they go in through the base
    // constructor. GoogleTest sets the parameter before it constructs the fixture, which makes
    // GetParam() usable here.
    AlbumStickerPayTest()
        : AlbumScreenIntegrationTest(Options(GetParam()))
    { }
    // Static because it runs while the base class is still to be constructed.
    static testsupport::LoopbackGameServer::Options Options(const StickerPayCase& pay)
    {
        testsupport::LoopbackGameServer::Options options;
        options.content["settings"] = { { "stickers_currency", pay.currency }, { "stickers_variable", pay.variable } };
        return options;
    }
};

TEST_P(AlbumStickerPayTest, PaysTheConfiguredAmountAndCollectsOnce)
{
    const auto& pay = GetParam();
    auto& game = UnlockAlbum(LoadGame());
    auto& registry = game.GetItemRegistry();
    const auto id = ShownItems(game).front();
    if (registry.GetDiscoveryLevel(id) != static_cast<std::int32_t>(ItemRegistry::DiscoveryLevel::Full))
        registry.DiscoverItems(ItemRegistry::DiscoveryLevel::Unlocked, { id });
    auto* album = OpenAlbumFromLobby();
    ASSERT_NE(album, nullptr);
    auto* sticker = Stickers(*album).front();
    ASSERT_EQ(sticker->State(), UIItemState::ReadyForCollection);

    const auto coins = game.Player().Coins.Value();
    const auto gems = game.Player().Gems.Value();
    const std::int64_t level = game.Catalog().FindItemConfig(id)->Level;
    // Capture begins after the album is open, so only errors logged from the click onwards are
    // counted.
    const testsupport::LogCapture log;
    Click(sticker->Icon()->itemImage->GetGameObject());
    // The product is limited to what a 32-bit reward can hold: 2147483647 at level 2 would be
    // 4294967294 and is cut back to 2147483647, while 4 at level 2 stays 8.
    const std::int64_t expected
        = std::clamp<std::int64_t>(pay.variable * level, 0, std::numeric_limits<std::int32_t>::max());
    const std::int64_t paid = pay.paysCoins ? std::int64_t(game.Player().Coins.Value()) - coins
                                            : std::int64_t(game.Player().Gems.Value()) - gems;
    // The balance has the same upper limit as the reward, so a large payment is also cut to the
    // room left. Starting from 100 coins, the huge case can add only 2147483547.
    EXPECT_EQ(paid,
        std::min<std::int64_t>(expected, std::numeric_limits<std::int32_t>::max() - (pay.paysCoins ? coins : gems)));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "stickers_currency"), pay.errors);
    EXPECT_EQ(registry.GetDiscoveryLevel(id), static_cast<std::int32_t>(ItemRegistry::DiscoveryLevel::Full))
        << "collected even when nothing flies";
    EXPECT_EQ(sticker->State(), UIItemState::Normal);
    RunSeconds(2);
    // Read again after the wait, so that a late part of the first payment is not mistaken for a
    // second claim.
    const auto coinsAfter = game.Player().Coins.Value();
    const auto gemsAfter = game.Player().Gems.Value();
    Click(sticker->Icon()->itemImage->GetGameObject());
    EXPECT_EQ(game.Player().Coins.Value(), coinsAfter) << "no second claim";
    EXPECT_EQ(game.Player().Gems.Value(), gemsAfter);
}

// The zero amount checks that a sticker is collected even when it pays nothing, and the unknown
// currency is the only case that expects an error. The lambda names the tests after the cases
// instead of by index.
INSTANTIATE_TEST_SUITE_P(Keys, AlbumStickerPayTest,
    ::testing::Values(StickerPayCase { "Gems", 3, 4, false, 0 }, StickerPayCase { "NothingToFly", 2, 0, true, 0 },
        StickerPayCase { "UnknownCurrencyPaysCoins", 9, 5, true, 1 },
        StickerPayCase { "HugeAmountClamped", 2, std::numeric_limits<std::int32_t>::max(), true, 0 }),
    [](const ::testing::TestParamInfo<StickerPayCase>& info) { return std::string(info.param.name); });

} // namespace
