// The debug menu's list screens, opened from the menu in the composed game on the loopback
// server: the postcard jumps over downloaded postcards, the order and required-item listings and
// the debug shop.
#include "DebugMenuFixture.h"
#include "PostcardFileServer.h"

#include "board/ItemAbilityData.h"
#include "board/ItemData.h"
#include "extras/DebugOrderListPopup.h"
#include "extras/DebugPostcardListScreen.h"
#include "extras/DebugRequiredItemsPopup.h"
#include "extras/DebugShopScreen.h"
#include "platform/core/TaskScope.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"
#include "postcards/MetagameScreen.h"
#include "postcards/PostcardDownloader.h"
#include "progression/ExpertManager.h"
#include "progression/Postcard.h"
#include "progression/PostcardAlbum.h"
#include "progression/PostcardRecords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace gametest;
using namespace gametest::postcardfiles;

// Checked as a group: unlocked once a jump has passed the earlier postcards, locked again after
// jumping back to the first.
const std::vector<std::string> Features { "inventory_feature", "shop_feature", "album_button_feature" };

// Every postcard of the built-in list is on the stand-in: the files, the pictures and, once a
// test serves them, the bundles of the second and third.
class DebugListScreensIntegrationTest : protected FileServer, public DebugMenuFixture {
protected:
    // FileServer is the first base, so it is constructed before AllPostcards() runs to build the
    // argument of DebugMenuFixture; the base order in the class head decides this, not the
    // initialiser list.
    DebugListScreensIntegrationTest()
        : DebugMenuFixture(WithDebugBlock(true, AllPostcards()))
    { }

    testsupport::LoopbackGameServer::Options AllPostcards()
    {
        auto options = GameServerOptions();
        auto& world = options.content["settings"]["world"];
        for (const char* id : { "postcard_2", "postcard_3" }) {
            // The id is compared as a std::string because == on two const char* would compare
            // addresses.
            const std::string file = id == std::string("postcard_2") ? "Postcard_2" : "Postcard_3";
            Copy(SourceDir / ("content/resources/World/" + file + ".txt"), folder.Path() / ("world/" + file + ".json"));
            world["postcards_urls"][id] = Url("/world/" + file + ".json");
        }
        for (const char* image : { "polaroid.png", "logo.png" })
            Copy(PackedDir / "postcards/postcard_3" / image, folder.Path() / "postcards/postcard_3" / image);
        // The address is announced before the file exists, so a jump that reaches postcard_3 fails
        // until ServeThirdPostcardBundle() has run.
        options.content["asset_bundle_config"]["postcard_3"] = { { "url", Url("/bundles/postcard_3.bundle") } };
        return options;
    }

    void ServeThirdPostcardBundle() const
    {
        for (const char* file : { "postcard_3.bundle", "postcard_3.bundle.manifest" })
            Copy(PackedDir / "bundles" / file, folder.Path() / "bundles" / file);
    }

    DebugPostcardListScreen* OpenPostcardList()
    {
        auto* menu = OpenMenu();
        if (!menu)
            return nullptr;
        // An ASSERT inside Press() leaves only that helper, so after a missing entry this goes on
        // to WaitForTop, and the caller must check the result for null.
        Press(*menu, "Set current postcard");
        return WaitForTop<DebugPostcardListScreen>();
    }

    // The postcard list's button for the id.
    static engine::Button* PostcardButton(DebugPostcardListScreen& list, const std::string& id)
    {
        // The cast skips cells that are not buttons, such as the toggle in the first row. The
        // label has to match the id exactly.
        for (auto* cell : list.listView->Cells())
            if (auto* button = dynamic_cast<debug::Button*>(cell->Model()->get()); button && button->LabelText() == id)
                return cell->buttonView->button;
        return nullptr;
    }

    // Asks Installer() afresh on each call, so it can be polled across the scene reload of a
    // backward jump.
    static std::string Current() { return Installer().Album().GetCurrentPostcardId().value_or(""); }

    // True when the features agree with the argument, so FeaturesUnlocked(false) is not the
    // opposite of FeaturesUnlocked(true): with one of three unlocked both return false.
    static bool FeaturesUnlocked(bool unlocked)
    {
        return std::all_of(Features.begin(), Features.end(),
            [&](const std::string& f) { return Installer().Player().IsGatedFeatureUnlocked(f) == unlocked; });
    }

    // Points into the album's own records, so fetch it again after a jump instead of keeping it.
    // Null means that the album has no record for the id.
    static const PostcardData* Record(const std::string& id)
    {
        for (const auto& record : Installer().Album().Data().Postcards)
            if (record && record->Id == id)
                return record.get();
        return nullptr;
    }
};

TEST_F(DebugListScreensIntegrationTest, AForwardJumpDownloadsAndCompletesEachPostcardAndABackJumpResetsThem)
{
    ServeSecondPostcardBundle();
    ServeThirdPostcardBundle();
    LoadGame();
    auto* list = OpenPostcardList();
    ASSERT_NE(list, nullptr);
    // The toggle, then every reachable postcard; the current one cannot be chosen.
    ASSERT_EQ(list->listView->Cells().size(), 4u);
    ASSERT_NE(PostcardButton(*list, "postcard_1"), nullptr);
    EXPECT_FALSE(PostcardButton(*list, "postcard_1")->Interactable());
    // The next postcard may come in the background; the one after it only with the jump.
    auto& art = App().GetPostcardDownloader();
    ASSERT_FALSE(art.IsPostcardAssetDownloaded("postcard_3"));

    PostcardButton(*list, "postcard_3")->Press();
    EXPECT_FALSE(App().Navigation().InputEnabled());
    // The id alone is not enough: input stays off for the length of the jump, so its return marks
    // the end.
    ASSERT_TRUE(RunReal([&] { return Current() == "postcard_3" && App().Navigation().InputEnabled(); }));
    // Back at the root, then the lobby over it.
    ASSERT_NE(WaitForTop<MetagameScreen>(), nullptr);
    EXPECT_TRUE(art.IsPostcardAssetDownloaded("postcard_2"));
    EXPECT_TRUE(art.IsPostcardAssetDownloaded("postcard_3"));
    // The jump passes postcard_1 and postcard_2, so both carry a completion time; postcard_3 is
    // just the current one.
    for (const char* id : { "postcard_1", "postcard_2" }) {
        ASSERT_NE(Record(id), nullptr) << id;
        EXPECT_NE(Record(id)->CompleteTime, 0) << id;
    }
    EXPECT_TRUE(FeaturesUnlocked(true));

    // Back to the first: every record on the way is reset, the scene reloads, the features lock.
    list = OpenPostcardList();
    ASSERT_NE(list, nullptr);
    PostcardButton(*list, "postcard_1")->Press();
    // This direction reloads the scene, so the wait also needs the lobby on top and the player
    // data loaded before the records are read.
    ASSERT_TRUE(RunReal([&] {
        return Top<MetagameScreen>() != nullptr && Installer().Player().IsLoaded() && Current() == "postcard_1"
            && App().Navigation().InputEnabled();
    }));
    // A postcard jumped back over may have no record at all or a cleared one; the first postcard,
    // current again, must have one.
    for (const char* id : { "postcard_2", "postcard_3" })
        if (const auto* record = Record(id)) {
            EXPECT_EQ(record->CompleteTime, 0) << id;
            EXPECT_TRUE(record->CompletedOrderIds.empty()) << id;
        }
    ASSERT_NE(Record("postcard_1"), nullptr);
    EXPECT_EQ(Record("postcard_1")->CompleteTime, 0);
    EXPECT_TRUE(Record("postcard_1")->CompletedOrderIds.empty());
    EXPECT_TRUE(FeaturesUnlocked(false));
}

// Without the third bundle the jump from postcard_1 gets through postcard_2 and fails at
// postcard_3. Progress made so far stays, so postcard_2 is current at the end and the list is
// still on top.
TEST_F(DebugListScreensIntegrationTest, AFailingDownloadEndsTheJumpAndGivesInputBack)
{
    ServeSecondPostcardBundle();
    LoadGame();
    auto* list = OpenPostcardList();
    ASSERT_NE(list, nullptr);
    PostcardButton(*list, "postcard_3")->Press();
    ASSERT_TRUE(RunReal([&] { return log.Contains("Cannot download postcard postcard_3"); }));
    // Gives the jump a few frames to end after its log line.
    RunFrames(2);
    EXPECT_TRUE(App().Navigation().InputEnabled());
    EXPECT_EQ(Current(), "postcard_2");
    EXPECT_EQ(Top<DebugPostcardListScreen>(), list);
    EXPECT_FALSE(list->IsJumping());
}

TEST_F(DebugListScreensIntegrationTest, TheOrderListingMarksDoneOrdersInItalicsAndMissedOnesStruckThrough)
{
    ServeSecondPostcardBundle();
    LoadGame();
    auto* list = OpenPostcardList();
    ASSERT_NE(list, nullptr);
    PostcardButton(*list, "postcard_2")->Press();
    ASSERT_TRUE(RunReal([&] { return Current() == "postcard_2" && App().Navigation().InputEnabled(); }));
    // Hilda did two of her three orders on the first postcard and is at her fourth now.
    for (const auto& expert : Installer().Experts().Experts())
        if (expert->Id() == "hilda") {
            // Traced through the listing: with three orders on postcard_1 and two done, [1] and
            // [2] are italic and [3] is struck through; index 4 makes [4] done and [5] the open
            // order.
            expert->Data().PostcardOrderStatistics = { { "postcard_1", 2 } };
            expert->Data().OrderIndex = 4;
        }
    auto* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Press(*menu, "Show Order List");
    auto* orders = WaitForTop<DebugOrderListPopup>();
    ASSERT_NE(orders, nullptr);
    const auto text = orders->label->Text();
    const auto line = [&](const std::string& order, const std::string& colour) {
        return "<color=" + colour + ">" + order + ":</color>";
    };
    const std::string first = DebugOrderListPopup::colors[0];
    EXPECT_NE(text.find("=== postcard_1 ==="), std::string::npos) << text;
    EXPECT_NE(text.find("<i>" + line("hilda[1]", first)), std::string::npos) << text;
    EXPECT_NE(text.find("<i>" + line("hilda[2]", first)), std::string::npos) << text;
    EXPECT_NE(text.find("--" + line("hilda[3]", first)), std::string::npos) << text;
    EXPECT_NE(text.find("<i>" + line("hilda[4]", first)), std::string::npos) << text;
    // The open order of the current postcard stays plain.
    EXPECT_NE(text.find("</i>" + line("hilda[5]", first)), std::string::npos) << text;
    EXPECT_EQ(text.find("postcard_3"), std::string::npos) << text;
    PressBack();

    menu = WaitForTop<DebugMenuScreen>();
    ASSERT_NE(menu, nullptr);
    Press(*menu, "Show Required Items");
    auto* items = WaitForTop<DebugRequiredItemsPopup>();
    ASSERT_NE(items, nullptr);
    const auto needs = items->label->Text();
    for (const char* heading : { "=== Need Now ===\n", "=== Need Now Purchases ===\n", "=== Need Later ===\n",
             "=== Need Later Purchases ===\n" })
        EXPECT_NE(needs.find(heading), std::string::npos) << heading;
    // find() returns npos, the largest value, for a missing heading, which would let this
    // comparison pass for the second one; the loop above rules that out.
    EXPECT_LT(needs.find("=== Need Now ==="), needs.find("=== Need Later ==="));
}

TEST_F(DebugListScreensIntegrationTest, TheLastPostcardPassedTellsThatMoreAreComingSoon)
{
    ServeSecondPostcardBundle();
    ServeThirdPostcardBundle();
    LoadGame();
    auto* list = OpenPostcardList();
    ASSERT_NE(list, nullptr);
    PostcardButton(*list, "postcard_3")->Press();
    ASSERT_TRUE(RunReal([&] { return Current() == "postcard_3" && App().Navigation().InputEnabled(); }));
    ASSERT_NE(WaitForTop<MetagameScreen>(), nullptr);
    EXPECT_FALSE(Shown("ComingSoonMessage"));

    // The last postcard passed: after its party the lobby has nothing to download and says so.
    ASSERT_NO_FATAL_FAILURE(PassCurrentPostcardOnTheBoard());
    auto& album = Installer().Album();
    EXPECT_EQ(album.GetPostcardStatus(album.GetNextPostcardId()), PostcardStatus::NoPostcardsAvailable);
    // The three messages stand for different outcomes of the search for a next postcard, so just
    // this one is expected.
    EXPECT_TRUE(Shown("ComingSoonMessage"));
    EXPECT_FALSE(Shown("PostcardDownloadMessage"));
    EXPECT_FALSE(Shown("NoConnectionMessage"));
}

TEST_F(DebugListScreensIntegrationTest, CompletePostcardWaitsForTheNextPostcardsArtAndRunsOnceForADoubleTap)
{
    auto& game = LoadGame();
    // The background attempt at the start finds no bundle.
    ASSERT_TRUE(RunReal([] { return !App().GetPostcardDownloader().IsPostcardAssetDownloading("postcard_2"); }));
    auto* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    // Missing art keeps the button disabled. The test then leaves the menu, opens it again after
    // the download and checks the button on that newly opened menu.
    EXPECT_FALSE(menu->completePostcardButton->Interactable());
    PressBack();
    ASSERT_NE(WaitForTop<SettingsScreen>(), nullptr);

    // The next postcard's file and art on the device.
    ServeSecondPostcardBundle();
    engine::TaskScope download;
    // The game and the downloader come in as parameters, not captures: a coroutine frame keeps its
    // parameters, while captures live in the lambda object, which is destroyed at the end of this
    // statement while the task may still be suspended.
    download.Run([](GameInstaller& installer, PostcardDownloader& art) -> engine::Task<> {
        // The steps are awaited in turn, first the loaders, then the postcard file, then its art,
        // so once the art is there the wait below knows that the file step is over too.
        co_await installer.ConfigLoads().InitCurrentAndNextPostcardsLoaders();
        co_await installer.ConfigLoads().TryDownloadNextPostcard();
        co_await art.DownloadPostcardAsset("postcard_2");
    }(game, App().GetPostcardDownloader()));
    ASSERT_TRUE(RunReal([&] { return App().GetPostcardDownloader().IsPostcardAssetDownloaded("postcard_2"); }));
    Click("SettingsScreen/DebugButton");
    menu = WaitForTop<DebugMenuScreen>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->completePostcardButton->Interactable());

    auto* cell = CellOf(*menu, "CompletePostcard");
    ASSERT_NE(cell, nullptr);
    const auto coins = game.Player().GetResourceValue(ResourceType::Coins);
    cell->buttonView->button->Press();
    // No frame runs between the two presses, so the second arrives while the first completion is
    // in progress and must be ignored; a second run would leave two postcards completed and not
    // one.
    cell->buttonView->button->Press();
    EXPECT_FALSE(menu->completePostcardButton->Interactable());
    ASSERT_TRUE(RunReal([&] { return !menu->IsCompletingPostcard(); }));
    const auto completed = std::count_if(game.Album().Postcards().begin(), game.Album().Postcards().end(),
        [](const auto& postcard) { return postcard && postcard->IsCompleted(); });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Current(), "postcard_2");
    // The amount of the reward is left open, so the check is just that no coins are lost.
    EXPECT_GE(game.Player().GetResourceValue(ResourceType::Coins), coins);
}

TEST_F(DebugListScreensIntegrationTest, TheDebugShopPutsTheItemOnTopOfTheStockWhenTheBoardIsFull)
{
    auto& game = LoadGame();
    auto* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Press(*menu, "Debug Shop");
    auto* shop = WaitForTop<DebugShopScreen>();
    ASSERT_NE(shop, nullptr);
    ASSERT_GT(shop->gridContainer->ChildCount(), 1u);
    auto& first = shop->gridContainer->GetChild(0).GetGameObject();
    auto& second = shop->gridContainer->GetChild(1).GetGameObject();
    const auto before = game.Board().GetAllItems().size();
    Click(first);
    RunFrames(1);
    EXPECT_EQ(game.Board().GetAllItems().size(), before + 1);

    // The board is asked again before each press, and the guard of 100 ends the loop if it does
    // not fill up; the assertion below then reports it.
    for (int guard = 0; guard < 100 && game.Board().TryGetFirstEmptySlot(); ++guard)
        first.GetComponent<engine::Button>()->Press();
    ASSERT_FALSE(game.Board().TryGetFirstEmptySlot());
    const auto stocked = game.Player().ItemStockItemsCount();
    // Two different items are pressed, second before first, so the item at the top tells a stack
    // from a queue: with first on top, the latest purchase is the next one out.
    second.GetComponent<engine::Button>()->Press();
    first.GetComponent<engine::Button>()->Press();
    EXPECT_EQ(game.Player().ItemStockItemsCount(), stocked + 2);
    const auto top = game.Player().PeekStockedItem();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->Id, first.Name());
    EXPECT_NE(Top<DebugShopScreen>(), nullptr);
}

TEST_F(DebugListScreensIntegrationTest, ADebugGiftBagHoldsOneOtherCatalogueItem)
{
    auto& game = LoadGame();
    auto* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Press(*menu, "Debug Shop");
    auto* shop = WaitForTop<DebugShopScreen>();
    ASSERT_NE(shop, nullptr);
    // PrepareGiftBag() works on this local ItemData, and the ability it adds is expected at the
    // back of the list.
    ItemData bag(game.Catalog().FindItemConfig(MergeRemoteConfig::GiftBagId));
    shop->PrepareGiftBag(bag);
    ASSERT_TRUE(bag.Abilities);
    auto* added = dynamic_cast<ItemGiftBagAbilityData*>(bag.Abilities->back().get());
    ASSERT_NE(added, nullptr);
    // One item, found in the catalogue and not itself a gift bag, so a debug bag does not hold
    // another bag.
    ASSERT_EQ(added->Items.size(), 1u);
    EXPECT_NE(added->Items[0].Id, MergeRemoteConfig::GiftBagId);
    EXPECT_NE(game.Catalog().FindItemConfig(added->Items[0].Id), nullptr);
    EXPECT_FALSE(added->Items[0].IsLocked);
}

} // namespace
