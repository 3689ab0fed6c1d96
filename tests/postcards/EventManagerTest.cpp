#include "postcards/EventManager.h"
#include "CutsceneTestSupport.h"
#include "PostcardTestSupport.h"
#include "board/BoardLogic.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "postcards/CutsceneCatalog.h"
#include "postcards/MetagameScreen.h"
#include "progression/StoryFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace lumvale;
using Strings = std::vector<std::string>;

// Only the push event is used by the story; nothing is ever shown.
class NoScreens final : public INavigation {
public:
    UIScreenWithoutIntent* PushScreen(ScreenRequest, bool) override { return nullptr; }
    UIScreenWithoutIntent* ReplaceScreen(ScreenRequest) override { return nullptr; }
    // A coroutine with nothing to await: its body goes straight to the null result.
    engine::Task<UIScreenWithoutIntent*> NavigateToScreen(ScreenRequest, bool, bool) override { co_return nullptr; }
    void PopToScreen(std::function<bool(UIScreenWithoutIntent&)>, bool) override { }
    engine::Task<> Pop(bool) override { co_return; }
    void PopToRoot(bool) override { }
    void PopEverything(bool) override { }
    engine::Task<bool> ShowPopupScreen(ScreenRequest, SimplePopupIntent, bool) override { co_return false; }
    const std::vector<ScreenHandle>& Stack() const override { return stack; }
    void DisableInput(const std::string&) override { }
    void EnableInput(const std::string&) override { }
    // Stays empty because the push overrides ignore their requests; it is a member since Stack
    // returns a reference that has to outlive the call.
    std::vector<ScreenHandle> stack;
};

class Features final : public IGatedFeatureServices {
public:
    // Must name an order that TwoPostcards creates; s3 sits on the first postcard, apart from s8,
    // so each unlock can be checked by itself.
    std::string InventoryUnlockingStoryOrderId() const override { return "s3"; }
    void RefreshShopItemProducts() override { ++shopRefreshes; }
    int shopRefreshes = 0;
};

// Two postcards over the album fixture, the real queue and the story events over both.
class EventManagerTest : public storytest::AlbumFixture {
protected:
    EventManagerTest()
    {
        subscriptions.push_back(queue.CutsceneRequested.Subscribe([this](auto config) {
            if (config)
                requested.push_back(config->Id);
        }));
        // Done in the constructor body because started is declared after events and does not exist
        // yet when events is initialised.
        events.Load(started);
    }
    // A destructor body runs before the members are destroyed, so the SDK is reset while the
    // fixture's objects still exist.
    ~EventManagerTest() override { orvani::SDK::Reset(); }

    // Runs from the initialiser of album, so it may use what the base fixture holds but none of
    // the members declared below album. The previews and configs have to be in place before
    // LoadAlbum reads them.
    std::unique_ptr<PostcardAlbum> TwoPostcards()
    {
        AddPreview("p1", 1);
        AddPreview("p2", 2);
        configs.Add(R"({"id": "p1", "position": 1, "story_orders": [
            {"id": "s1", "position": 1}, {"id": "s3", "position": 3}, {"id": "s8", "position": 8}]})");
        // s8b shares position 8 with s8, which lets a test complete an eighth order on either
        // postcard.
        configs.Add(
            R"({"id": "p2", "position": 2, "unlock_level": 1, "story_orders": [{"id": "s8b", "position": 8}]})");
        return LoadAlbum();
    }
    // Wraps the records as the "values" member of one file. Their order matters: cutscenes that
    // match the same event are expected to queue in that order.
    void AddCutscenes(std::vector<nlohmann::json> records) { cutscenes.AddFile({ { "values", records } }); }
    static nlohmann::json Record(const std::string& id, const std::string& type, const std::string& value = {})
    {
        return postcardtest::Cutscene(id, type, value, {});
    }
    Strings QueuedIds() const
    {
        Strings ids;
        for (const auto& config : queue.Queued())
            ids.push_back(config->Id);
        return ids;
    }
    // Values of the recorded events with this name, oldest first. An event without a value still
    // adds an empty string, so the length of the result is the number of events logged.
    Strings Events(const std::string& name) const
    {
        Strings values;
        for (const auto& e : analytics.events)
            if (e.Name == name)
                values.push_back(e.ArgumentValue.value_or(""));
        return values;
    }

    // Declaration order carries the setup: the folder exists before the data path points to it,
    // and both precede prefs and the managers. Destruction runs in reverse, so the path override
    // ends before the folder goes.
    testsupport::TempDir dataDir;
    engine::Paths::ScopedDataDir scopedDataDir { dataDir.Path() };
    eventstest::RecordingTracker& analytics = eventstest::InstallRecordingAnalytics();
    engine::SceneManager scenes { clockAndLoop.loop };
    NoScreens navigation;
    postcardtest::StandInCharacterConfigs characterConfigs;
    cutscenetest::NoBundles characterBundles;
    cutscenetest::NoLiveOps expertLiveOps;
    // Has to be built before expertManager and events, whose initialisers dereference it.
    std::unique_ptr<PostcardAlbum> album = TwoPostcards();
    ExpertManager expertManager { characterConfigs, characterBundles, expertLiveOps, *album };
    CharacterRegistry characterRegistry { expertManager.ExpertUnlocked };
    LocalStoragePrefs prefs;
    FunnelAttributesManager funnelAttributes;
    cutscenetest::RecordingForeground foreground;
    cutscenetest::FixedFunnel funnel;
    BoardLogic board { 2, 1 };
    postcardtest::StandInCutscenes cutscenes;
    // Tests add their records after this is constructed, so the catalog has to find records that
    // arrive later.
    CutsceneCatalog catalog { cutscenes };
    Features features;
    CutsceneManager queue { navigation, expertManager, characterRegistry, prefs, funnel };
    // Takes the members above it, so it must stay below them; it is then also destroyed before
    // them.
    EventManager events { { expertManager, *album, navigation, *player, board, queue, catalog, funnelAttributes, prefs,
        foreground, funnel, features } };
    engine::Event<bool> started;
    std::vector<engine::Subscription> subscriptions;
    Strings requested;
};

TEST_F(EventManagerTest, TheStartQueuesTheOpeningOrReplaysWhatAnEarlierRunLeftPending)
{
    // o1 and gone_soon are not openings; a new player's start must pass over them and queue just
    // the two first_start records.
    AddCutscenes({ Record("intro", "first_start"), Record("intro2", "first_start"),
        Record("o1", "order_completed", "s1"), Record("gone_soon", "expert_unlocked", "x") });

    struct Case {
        const char* name;
        bool firstShown;
        // In these cases -1 stands for a tutorial not yet begun, and 0 or more for one under way.
        std::int32_t orderTutorialStep;
        Strings pending;
        Strings queued;
        Strings pendingAfter;
        // True when the last call the foreground recorded was a false.
        bool foregroundCleared;
    };
    const Case cases[] = {
        { "new player", false, -1, {}, { "intro", "intro2" }, { "intro", "intro2" }, false },
        // Past the opening without having seen it: the flag is set, nothing plays or replays.
        { "tutorial begun", false, 0, { "o1" }, {}, { "o1" }, true },
        // Ids no record holds any more are dropped; the rest come back in stored order.
        { "replay", true, 2, { "missing", "o1" }, { "o1" }, { "o1" }, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture serves all three cases, so each sets its whole state again. Clearing comes
        // before the prefs are written, so the case's own pending list is what the start sees.
        queue.ClearCutsceneQueue();
        // Without this, the false recorded by "tutorial begun" would still be last in "replay",
        // which expects no clearing.
        foreground.shown.clear();
        prefs.Data().FirstCutsceneShown = c.firstShown;
        prefs.Data().PendingCutscenes = c.pending;
        player->SetTutorialStep(TutorialType::Order, c.orderTutorialStep);
        started.Invoke(true);
        EXPECT_EQ(QueuedIds(), c.queued);
        EXPECT_EQ(prefs.Data().PendingCutscenes, c.pendingAfter);
        // The emptiness check goes first because back() on an empty vector is undefined.
        EXPECT_EQ(!foreground.shown.empty() && !foreground.shown.back(), c.foregroundCleared);
        if (c.orderTutorialStep >= 0) {
            EXPECT_TRUE(prefs.Data().FirstCutsceneShown);
        }
    }
}

TEST_F(EventManagerTest, StoryEventsQueueTheirMatchingCutscenesAndUnlockTheGatedFeatures)
{
    // o8a and o8b are split by a record for s9, so the match has to go by order id and not stop at
    // the first hit.
    AddCutscenes({ Record("o8a", "order_completed", "s8"), Record("other", "order_completed", "s9"),
        Record("o8b", "order_completed", "s8"), Record("p2", "postcard_unlocked", "p2"),
        Record("expert", "expert_unlocked", "x") });
    prefs.Data().FirstCutsceneShown = true;

    // Two cutscenes for one order both queue, in file order, and the start funnel counts each.
    album->OrderCompletedInModel.Invoke(*StoryOrder(*album, "s8"));
    EXPECT_EQ(QueuedIds(), (Strings { "o8a", "o8b" }));
    // The logged value is the cutscene id plus "_start", so o8a gives o8a_start.
    EXPECT_EQ(Events("User_Funnel"), (Strings { "o8a_start", "o8b_start" }));

    // Order 8 of the first postcard opens the shop and refreshes its items; s3 opens the inventory.
    album->OrderCompleted.Invoke(*StoryOrder(*album, "s8"));
    EXPECT_TRUE(player->IsGatedFeatureUnlocked(EventManager::ShopFeature));
    EXPECT_EQ(features.shopRefreshes, 1);
    // Completing s8 must leave the inventory shut, since the feature services name s3 for it.
    EXPECT_FALSE(player->IsGatedFeatureUnlocked(EventManager::InventoryFeature));
    album->OrderCompleted.Invoke(*StoryOrder(*album, "s3"));
    EXPECT_TRUE(player->IsGatedFeatureUnlocked(EventManager::InventoryFeature));

    // The second postcard becoming current unlocks the album and queues its unlock cutscene.
    EXPECT_FALSE(player->IsGatedFeatureUnlocked(EventManager::AlbumButtonFeature));
    album->AssignNextPostcard();
    // An assertion that ends the test, as the steps below mean nothing unless p2 is current.
    ASSERT_EQ(album->CurrentPostcard()->Id(), "p2");
    album->PostcardCompleted().Invoke("p2");
    EXPECT_TRUE(player->IsGatedFeatureUnlocked(EventManager::AlbumButtonFeature));
    // The queue was not cleared since the order cutscenes went in, so just its newest entry is
    // compared.
    EXPECT_EQ(QueuedIds().back(), "p2");

    // Order 8 of a later postcard opens nothing more.
    album->OrderCompleted.Invoke(*StoryOrder(*album, "s8b"));
    EXPECT_EQ(features.shopRefreshes, 1);
}

TEST_F(EventManagerTest, TheStartFunnelLogsTheFirstTwoOrderCutscenesAndStopsCountingAtThree)
{
    std::vector<nlohmann::json> list;
    for (const char* id : { "s1", "s3", "s8" })
        list.push_back(Record(std::string("c_") + id, "order_completed", id));
    AddCutscenes(list);
    prefs.Data().FirstCutsceneShown = true;
    for (const char* id : { "s1", "s3", "s8" })
        album->OrderCompletedInModel.Invoke(*StoryOrder(*album, id));
    // Counts run 1, 2, 3 for s1, s3 and s8: the first two are logged, the third raises the count
    // without a log entry, and a fourth completion leaves it at 3.
    EXPECT_EQ(Events("User_Funnel"), (Strings { "c_s1_start", "c_s3_start" }));
    EXPECT_EQ(funnelAttributes.GetAttribute("cutscene_start_count"), 3);
    album->OrderCompletedInModel.Invoke(*StoryOrder(*album, "s1"));
    EXPECT_EQ(funnelAttributes.GetAttribute("cutscene_start_count"), 3);
}

TEST_F(EventManagerTest, AFullStuckBoardLogsEachTimeAndUnlocksTheInventoryOnce)
{
    ASSERT_FALSE(player->IsGatedFeatureUnlocked(EventManager::InventoryFeature));
    // Nothing was placed on the fixture's board, so it still has room and the event logs nothing.
    board.Invalidate.Invoke();
    EXPECT_TRUE(Events("Game_Event").empty());

    // A board without a free cell and nothing to merge: the smallest is one with no cells.
    BoardLogic stuck { 0, 0 };
    ASSERT_TRUE(stuck.IsFullAndNothingToMerge());
    // A second manager that shares everything with the fixture's one except the board. The first
    // listens to another board, so each Invalidate below is logged once.
    EventManager stuckEvents { { expertManager, *album, navigation, *player, stuck, queue, catalog, funnelAttributes,
        prefs, foreground, funnel, features } };
    stuckEvents.Load(started);
    std::vector<std::string> unlocked;
    // Declared after the vector it fills, so the subscription ends before the vector is destroyed.
    auto subscription = player->GatedFeatureUnlocked.Subscribe([&](std::string f) { unlocked.push_back(f); });
    stuck.Invalidate.Invoke();
    stuck.Invalidate.Invoke();
    EXPECT_EQ(Events("Game_Event"), (Strings { "grid_blocked", "grid_blocked" }));
    // The second report finds the feature already unlocked and raises no new event. The inventory
    // opens here without s3 being completed.
    EXPECT_EQ(unlocked, (Strings { EventManager::InventoryFeature }));
}

TEST_F(EventManagerTest, ALobbysRevealedItemsQueueTheirCutscenesUntilItCloses)
{
    AddCutscenes({ Record("fountain_scene", "asset_displayed", "fountain") });
    prefs.Data().FirstCutsceneShown = true;
    auto& lobbyObject = engine::GameObject::Create("Lobby");
    auto& lobby = lobbyObject.AddComponent<MetagameScreen>();
    // The push event is how the manager learns of a lobby and starts to follow its items. No
    // record names "bench", so only "fountain" queues something.
    navigation.ScreenPushed.Invoke(&lobby);
    lobby.MetagameItemAnimated.Invoke("bench");
    lobby.MetagameItemAnimated.Invoke("fountain");
    EXPECT_EQ(QueuedIds(), (Strings { "fountain_scene" }));

    // Emptied so that the last check sees only what is queued after the lobby closed.
    queue.ClearCutsceneQueue();
    lobby.Closed.Invoke();
    lobby.MetagameItemAnimated.Invoke("fountain");
    EXPECT_TRUE(QueuedIds().empty());
}

} // namespace
