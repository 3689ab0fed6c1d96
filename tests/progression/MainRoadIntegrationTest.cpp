// The main road headless, against the loopback game server: a merge on the board makes a story
// order ready, completing it takes the item off the board and queues the reward, and the saved
// keys reach the server.
#include "MatcherTestSupport.h"
#include "board/PlayerModelTestSupport.h"
#include "platform/net/CurlTransport.h"
#include "platform/scene/SceneManager.h"
#include "platform/vendors/AndroidDevice.h"
#include "services/cloudsave/CloudSave.h"
#include "services/core/IDFAHelper.h"
#include "services/server/GameServer.h"
#include "shell/CloudSaveUpload.h"
#include "shell/GameSave.h"
#include "support/DevelopmentServerConfig.h"
#include "support/LoopbackGameServer.h"
#include "support/ProcessFixture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace lumvale;

namespace {

// The path starts at the source directory, so the test does not depend on the working directory. A
// file that cannot be opened makes the parse throw.
nlohmann::json Content()
{
    std::ifstream in(std::filesystem::path(LUMVALE_SOURCE_DIR) / "tests" / "progression" / "data" / "main_road.json");
    return nlohmann::json::parse(in);
}

// Lets the player model request a save through its own interface and passes the request to the
// real GameSave, which it refers to but does not own.
class GameSaveUploads final : public PlayerModel::IGameSave {
public:
    explicit GameSaveUploads(GameSave& gameSave)
        : gameSave_(gameSave)
    { }
    void SaveToCloud() override { gameSave_.SaveToCloud(); }

private:
    GameSave& gameSave_;
};

class MainRoadIntegrationTest : public testsupport::ProcessFixture {
protected:
    MainRoadIntegrationTest()
    {
        // These objects are shared by the whole process, so state left by an earlier test is
        // cleared before anything is set up.
        engine::AndroidDevice::Instance().Reset();
        orvani::IDFAHelper::Reset();
        remote->Apply({ { "energy_capacity", 100 }, { "energy_tick_interval", 120 }, { "init_coins_balance", 50 } });
        orvani::SDK::SetRemoteConfig(remote);
        orvani::SDK::CloudSaveSlot().Set(progress);
        // The store is registered as a raw pointer to a member of this fixture, so the destructor
        // has to take it back.
        MergeSave::SetCloudKeyStore(&cloudSave);
        // Subscribed before Init sends the call, so the answer cannot be missed; its progress is
        // what cloudSave starts from.
        initHandler = server->InitCallCompleted.Subscribe(
            [this](const orvani::gameserver::InitCallResponse& response) { cloudSave.Init(response.progress); });
        server->Init(testsupport::DevelopmentServerConfig(loopback.BaseUrl(), loopback.SignatureKey()));
    }
    ~MainRoadIntegrationTest() override
    {
        // The destructor body runs before the members are destroyed, so the global pointer is
        // dropped while cloudSave still exists.
        MergeSave::SetCloudKeyStore(nullptr);
        orvani::SDK::Reset();
    }

    // True only when every listed key is clean. The test polls it, because an upload takes real
    // time.
    bool AllClean(std::initializer_list<const char*> keys)
    {
        for (const auto* key : keys)
            if (cloudSave.StateOf(key) != orvani::CloudSave::KeyState::Clean)
                return false;
        return true;
    }

    engine::SceneManager scenes { loop };
    std::shared_ptr<playertest::AppliedRemoteConfig> remote = std::make_shared<playertest::AppliedRemoteConfig>();
    std::shared_ptr<playertest::ProgressSummary> progress = std::make_shared<playertest::ProgressSummary>();

    testsupport::LoopbackGameServer loopback;
    std::shared_ptr<engine::CurlTransport> transport = std::make_shared<engine::CurlTransport>(loop);
    std::shared_ptr<orvani::GameServer> server = std::make_shared<orvani::GameServer>(transport);
    // Takes a raw pointer, so server must be declared earlier. The members below form a chain in
    // which each refers to the one before: cloud save, upload, game save, and the interface handed
    // to the player.
    orvani::CloudSave cloudSave { server.get() };
    CloudSaveUpload upload { cloudSave };
    GameSave gameSave { upload };
    GameSaveUploads uploads { gameSave };
    // Declared last and so destroyed first, ahead of the cloudSave that its handler writes to.
    engine::Subscription initHandler;
};

TEST_F(MainRoadIntegrationTest, AMergeMakesAnOrderReadyItsCompletionIsSavedAndUploaded)
{
    // The answer to the init call fills the cloud save, so it has to arrive before the registry,
    // the player and the album load.
    ASSERT_TRUE(RunReal([&] { return server->IsInitCallTaskCompleted(); }));
    const auto content = Content();

    // The scene, composed as the game composes it.
    ItemCatalog catalog = *ItemCatalog::Load(content["items"]);
    ItemRegistry registry { catalog, {} };
    registry.Load();
    playertest::Recorder recorder;
    playertest::StandInLevels levels;
    levels.xp = { { 1, 100 }, { 2, 150 } };
    PlayerModel player;
    ResourceController resources { player };
    PlayerModel::Services playerServices;
    playerServices.itemCatalog = &catalog;
    playerServices.itemRegistry = &registry;
    playerServices.resourceController = &resources;
    playerServices.levelTable = &levels;
    playerServices.expertManager = &recorder;
    playerServices.gameSave = &uploads;
    playerServices.funnelManager = &recorder;
    playerServices.storagePrefs = &recorder;
    playerServices.sessionSummary = &recorder;
    playerServices.boardLogic = &recorder;
    playerServices.inventorySettings = &recorder;
    playerServices.analytics = &recorder;
    playerServices.liveOps = &recorder;
    playerServices.energyReminders = &recorder;
    // The services go in first, because Load already works with them.
    player.Initialize(playerServices);
    player.Load();

    ordertest::NoTargets targets;
    ordertest::NoBursts bursts;
    ordertest::QuestRecorder quests;
    Reward::Factory rewardFactory { targets, bursts, player };
    Order::Factory orderFactory { rewardFactory, quests };
    ordertest::StandInConfigs configs;
    configs.previews = content["postcards"].get<std::vector<PostcardPreviewConfig>>();
    configs.Add(content["postcard"].dump());
    ordertest::StandInDownloader downloader;
    downloader.builtIn = { "garden" };
    ordertest::StandInExperts experts;
    ordertest::LiveOpsRecorder liveOps;
    ordertest::BundleRecorder bundles;
    Postcard::Factory postcardFactory { { &orderFactory, &player, &experts, &downloader, &configs } };

    BoardLogic boardLogic { 7, 9 };
    // The null takes the place of the inventory, which needs this factory and can only be built
    // after it.
    Item::Factory factory { ItemServices { &catalog, &registry, &boardLogic, nullptr, &loop } };
    Inventory inventory { player, factory };
    BoardStateRecords records { boardLogic, inventory };
    GameState gameState;
    gameState.Initialize(records);
    // The board is driven from outside: this registration is what makes the RunFrames calls below
    // reach its late tick.
    auto boardLateTick = loop.AddLateTick([&] { boardLogic.LateTick(); });

    PostcardAlbum album;
    // The album is wired in two steps. The controller needs the album and the board needs the
    // controller, so the album gets its basic services here and its completion services once the
    // board is wired.
    album.Initialize({ &postcardFactory, &orderFactory, &player, &registry, &configs, &downloader, &bundles, &liveOps,
        &quests, &uploads });
    matchertest::StandInBoardView view { boardLogic };
    OrderController controller { boardLogic, &view, album, recorder, recorder };
    BoardServices boardServices;
    boardServices.itemFactory = &factory;
    boardServices.itemRegistry = &registry;
    boardServices.catalog = &catalog;
    boardServices.playerModel = &player;
    boardServices.inventory = &inventory;
    // A constant in place of random numbers makes each run take the same course.
    boardServices.nextRandom = [] { return 0.99; };
    boardLogic.InjectConstructor(&gameState, &controller, std::move(boardServices), &resources);

    matchertest::CompletionStandIns standIns;
    album.InitializeCompletion(standIns.CompletionServices(boardLogic, recorder, rewardFactory, levels));
    // Loaded last, when both sets of services are in place.
    album.Load();

    for (const auto& placed : content["board"]) {
        auto item = factory.Create(ItemData(&catalog.GetItemConfig(placed["id"].get<std::string>())));
        // The item is put on its cell before OnCreate, so the item already has its place on the
        // board when the call runs.
        boardLogic.GetBoard().Item(Cell { placed["x"], placed["y"] }, item);
        item->OnCreate();
    }
    // The first match runs on the board as placed and must leave the order unready, so that the
    // readiness seen later is due to the merge.
    controller.Validate();
    loop.RunFrames(1, 0.016);
    auto bouquet = album.GetCurrentOrders().at(0);
    ASSERT_EQ(bouquet->Id(), "bouquet");
    EXPECT_FALSE(bouquet->CurrentTask().IsReady());

    // Merge the two flowers: the matcher marks the task ready on the late tick.
    ASSERT_TRUE(boardLogic.ResolveTwoPositions({ 2, 4 }, { 3, 4 }));
    ASSERT_EQ(boardLogic.Item({ 3, 4 })->Id(), "flower_2");
    loop.RunFrames(1, 0.016);
    ASSERT_TRUE(bouquet->CurrentTask().IsReady());
    EXPECT_EQ(view.Mode({ 3, 4 }), SlotHighlightMode::InReadyOrder);

    // Pull the ribbon and complete the task.
    controller.CompleteOrderRibbonPulled(*bouquet);
    // Read just before the completion, so the later comparison covers the whole payout path.
    const auto coins = player.Coins.Value();
    album.CompleteOrderTask(bouquet->CurrentTask(), false);
    // Completing the task creates one scripted sequence and then waits on it. The test plays the
    // screen's part: it shows the task, finishes the sequence and only then tells the controller
    // that the animation is over.
    ASSERT_EQ(standIns.sequences.made.size(), 1u);
    standIns.sequences.made[0]->ShowTask();
    standIns.sequences.made[0]->Finish();
    controller.CompleteOrderAnimationFinished();
    // One more frame lets the late tick work through the completed order before the results are
    // read.
    loop.RunFrames(1, 0.016);

    EXPECT_EQ(boardLogic.Item({ 3, 4 }), nullptr);
    EXPECT_EQ(player.Coins.Value(), coins) << "a story reward is queued, not paid";
    EXPECT_TRUE(player.HasUnclaimedRewardData());
    EXPECT_EQ(album.CurrentPostcard()->Data().CompletedOrderIds, (std::vector<std::string> { "bouquet" }));
    // With bouquet completed, the next order moves up to the first place.
    EXPECT_EQ(album.GetCurrentOrders().at(0)->Id(), "vase");
    for (const char* key : { "board", "postcard_album", "player_data" })
        EXPECT_TRUE(cloudSave.HasKey(key)) << key;

    // Whatever is still dirty goes up with the next upload.
    gameSave.SaveToCloud();
    // The upload crosses a real connection, so the server's copy is read only after the three keys
    // have turned clean.
    ASSERT_TRUE(RunReal([&] { return AllClean({ "board", "postcard_album", "player_data" }); }));
    // The loopback server files saves by the public id it gave out in the init answer.
    const auto publicId = server->InitCallTask().Result().account->public_id;
    const auto stored = loopback.Save(publicId);
    ASSERT_TRUE(stored);
    const auto& data = stored->data;
    // Asserted first, so that the lookups below only touch keys that exist.
    ASSERT_TRUE(data.contains("board") && data.contains("postcard_album") && data.contains("player_data"));
    const auto board = nlohmann::json(data["board"]);
    // Searching the text for the common part of the names covers flower_1 and flower_2 on any
    // cell: the merged pair and the delivered item must both be gone.
    EXPECT_EQ(board.dump().find("flower"), std::string::npos) << board.dump();
    const auto albumRecord = nlohmann::json(data["postcard_album"]);
    EXPECT_EQ(albumRecord["postcards"][0]["completed_orders"], nlohmann::json::array({ "bouquet" }));
    const auto playerRecord = nlohmann::json(data["player_data"]);
    // The reward seen as unclaimed in the model must also be in the saved record, since it has not
    // been paid yet.
    ASSERT_EQ(playerRecord["UnclaimedOrders"].size(), 1u);
    EXPECT_EQ(playerRecord["UnclaimedOrders"][0]["id"], "bouquet");
}

} // namespace
