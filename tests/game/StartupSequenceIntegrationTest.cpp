// The start-up sequence's waits and branches, the play-time store, cloud-save conflicts and the
// main screen's soft-update step, on the manual clock against the loopback game server.
#include "PlayedGameFixture.h"

#include "extras/AppUpdatePopup.h"
#include "extras/CloudSaveConfirmationPopup.h"
#include "extras/CloudSaveConflictScreen.h"
#include "extras/CloudSaveProgressPresenter.h"
#include "extras/ForceUpdatePopup.h"
#include "extras/NoInternetConnectionOnAppStartPopup.h"
#include "hud/AppUpdateRewardPopup.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/MainScreen.h"
#include "hud/SoftUpdateRewardScreen.h"
#include "hud/SplashScreen.h"
#include "platform/device/AppInfo.h"
#include "platform/ui/Label.h"
#include "postcards/DownloadFailedScreen.h"
#include "postcards/MetagameScreen.h"
#include "postcards/NextPostcardDownloadFinishedScreen.h"
#include "progression/Postcard.h"
#include "progression/PostcardAlbum.h"
#include "screenkit/SimplePopup.h"
#include "screenkit/SimplePopupIntent.h"
#include "services/analytics/AnalyticsSessionHelper.h"
#include "services/cloudsave/CloudSave.h"
#include "shell/MergeSave.h"

#include <string>

namespace {

using namespace gametest;

// The start as a new player meets it, the opening cutscene left on screen.
class StartupSequenceIntegrationTest : public PlayedGameFixture {
protected:
    StartupSequenceIntegrationTest() { skipCutscenes = false; }
    template <class TScreen> static int Count()
    {
        int count = 0;
        for (const auto& screen : App().Navigation().Stack())
            if (dynamic_cast<TScreen*>(screen.Get()))
                ++count;
        return count;
    }

    template <class TScreen> static TScreen* Find()
    {
        for (const auto& screen : App().Navigation().Stack())
            if (auto* found = dynamic_cast<TScreen*>(screen.Get()))
                return found;
        return nullptr;
    }

    void StartScene()
    {
        scenes.LoadScene(GameSceneName);
        // The load happens on the next frame, the application's start on the one after.
        RunFrames(2);
    }

    static std::int64_t StoredPlayTime()
    {
        return MergeSave::LocalLoad<std::int64_t>(LumvaleApplication::FunnelLengthTimeKey, -1);
    }
};

TEST_F(StartupSequenceIntegrationTest, FirstStartWithoutServerShowsTheOfflinePopupEveryFiveSecondsUntilItAnswers)
{
    // Every init attempt fails until cleared; the retry waits run on the manual clock.
    loopback.Force("/install_init", gameserver::ForcedAnswer::Error(500, 0, "down", 0));
    StartScene();
    ASSERT_TRUE(App().IsFirstStart());

    RunSeconds(4.9);
    EXPECT_EQ(Count<NoInternetConnectionOnAppStartPopup>(), 0);
    RunSeconds(0.2);
    ASSERT_EQ(Count<NoInternetConnectionOnAppStartPopup>(), 1);
    // Without player action it stays, and no second one joins it.
    RunSeconds(2);
    ASSERT_EQ(Count<NoInternetConnectionOnAppStartPopup>(), 1);

    // Retry at 7 s closes it and re-arms the timer: shown again at 12 s.
    Find<NoInternetConnectionOnAppStartPopup>()->OnRetryClick();
    RunFrames(30);
    EXPECT_EQ(Count<NoInternetConnectionOnAppStartPopup>(), 0);
    RunSeconds(4.2);
    EXPECT_EQ(Count<NoInternetConnectionOnAppStartPopup>(), 0);
    RunSeconds(0.6);
    ASSERT_EQ(Count<NoInternetConnectionOnAppStartPopup>(), 1);
    EXPECT_EQ(App().GetMainScreen(), nullptr);

    // The server answers: the popup closes by itself and the start goes on to the lobby.
    loopback.ClearForced();
    Server().ForceRetryInit();
    ASSERT_TRUE(RunReal([&] { return Count<MetagameScreen>() == 1; }, 30));
    EXPECT_EQ(Count<NoInternetConnectionOnAppStartPopup>(), 0);
    EXPECT_TRUE(App().LoadingFinished());
}

TEST_F(StartupSequenceIntegrationTest, AFirstStartTheServerAnswersInTimeShowsNoOfflinePopupLater)
{
    StartScene();
    ASSERT_TRUE(App().IsFirstStart());
    ASSERT_TRUE(RunReal([&] { return Count<MetagameScreen>() == 1; }));
    // The server timer still runs out after the answer and finds the wait complete.
    RunSeconds(6);
    EXPECT_EQ(Count<NoInternetConnectionOnAppStartPopup>(), 0);
    EXPECT_EQ(Count<MetagameScreen>(), 1);
}

struct Refusal {
    std::int64_t code;
    int refusals;
    bool forceUpdate;
};

class RefusedFirstStartIntegrationTest : public StartupSequenceIntegrationTest,
                                         public ::testing::WithParamInterface<Refusal> { };

TEST_P(RefusedFirstStartIntegrationTest, StopsWithoutEndlessRetry)
{
    const auto c = GetParam();
    loopback.Force("/install_init", gameserver::ForcedAnswer::Error(422, c.code, "refused", c.refusals));
    StartScene();
    ASSERT_TRUE(RunReal([&] { return Count<ForceUpdatePopup>() + Count<SimplePopup>() > 0; }, 60, 0.1));
    EXPECT_EQ(Count<ForceUpdatePopup>(), c.forceUpdate ? 1 : 0);
    EXPECT_EQ(Count<SimplePopup>(), c.forceUpdate ? 0 : 1);
    EXPECT_EQ(Count<NoInternetConnectionOnAppStartPopup>(), 0);
    // The start stays stopped: no offline popup comes back and no main screen is pushed.
    RunSeconds(12);
    EXPECT_EQ(Count<NoInternetConnectionOnAppStartPopup>(), 0);
    EXPECT_EQ(App().GetMainScreen(), nullptr);
    EXPECT_FALSE(App().LoadingFinished());
    if (c.forceUpdate) {
        // The forced update cannot be closed.
        Find<ForceUpdatePopup>()->Close();
        App().Navigation().OnAndroidBackPressed();
        RunFrames(30);
        EXPECT_EQ(Count<ForceUpdatePopup>(), 1);
    }
}

// The update demand and the ban give up at once; any other refusal after the third.
INSTANTIATE_TEST_SUITE_P(Codes, RefusedFirstStartIntegrationTest,
    ::testing::Values(Refusal { orvani::ErrorCodes::UpdateRequired, 1, true },
        Refusal { orvani::ErrorCodes::UserBanned, 1, false }, Refusal { 4242, 3, false }));

TEST_F(StartupSequenceIntegrationTest, PlayTimeIsStoredAtMostEveryFiveSeconds)
{
    LoadGame();
    auto& app = App();
    // A first call always writes; the next writes once more than five seconds have passed.
    app.SaveSessionLength();
    const auto first = StoredPlayTime();
    ASSERT_GE(first, 0);
    RunSeconds(5);
    app.SaveSessionLength();
    EXPECT_EQ(StoredPlayTime(), first);
    RunSeconds(1);
    app.SaveSessionLength();
    EXPECT_EQ(StoredPlayTime(), first + 6);
}

TEST_F(StartupSequenceIntegrationTest, AResumeIntoANewSessionCountsTheDaysAndReopensTheConfigurationWindow)
{
    auto& game = LoadGame();
    auto& app = App();
    std::vector<bool> started;
    auto subscription = app.SessionStarted.Subscribe([&](bool newDay) { started.push_back(newDay); });
    // The start's own window has closed.
    RunSeconds(6);
    ASSERT_FALSE(game.FetchWindow().IsOpen());
    const auto cohort = game.Player().CohortDay();

    struct Case {
        const char* name;
        bool newSession;
        // Time in the background before the resume; over five minutes begins a new session.
        double secondsLater;
        std::vector<bool> started;
        int cohortGrowth;
    };
    const Case cases[] {
        { "same session", false, 60, {}, 0 },
        { "new session two calendar days on", true, 2 * 86'400, { true }, 2 },
        { "new session the same day", true, 600, { false }, 0 },
    };
    int grown = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        started.clear();
        app.OnApplicationPause(true);
        clock.SetUtcNow(clock.UtcNow().AddSeconds(c.secondsLater));
        // The analytics sessions count the break first, as their own resume handler does.
        orvani::AnalyticsSessionHelper::Instance()->CheckForSessionRestart(false);
        app.OnApplicationPause(false);
        EXPECT_EQ(started, c.started);
        grown += c.cohortGrowth;
        EXPECT_EQ(game.Player().CohortDay(), cohort + grown);
        EXPECT_EQ(game.FetchWindow().IsOpen(), c.newSession);
        if (c.newSession) {
            EXPECT_EQ(game.Player().LastSessionStartTime().Date(), clock.LocalNow().Date());
        }
        RunSeconds(6);
    }
}

TEST_F(StartupSequenceIntegrationTest, ASaveLoadedFromTheServerAfterLoadingReloadsTheScene)
{
    LoadGame();
    ASSERT_TRUE(RunReal([&] { return Count<MetagameScreen>() == 1; }));
    auto* before = &App();
    int announced = 0;
    auto subscription = before->BeforeSceneReloaded.Subscribe([&] { ++announced; });
    orvani::CloudSave::Current()->CloudSaveLoadedFromServer.Invoke();
    EXPECT_EQ(announced, 1);
    ASSERT_TRUE(RunUntil([&] { return engine::GameObject::Find("LumvaleApplication") && &App() != before; }, 2));
    ASSERT_TRUE(RunReal([&] { return Count<MetagameScreen>() == 1; }));
    EXPECT_TRUE(App().LoadingFinished());
}

TEST_F(StartupSequenceIntegrationTest, APostcardUpdateAfterLoadingStoresItsGiftsAtOnce)
{
    auto& game = LoadGame();
    auto& album = game.Album();
    const auto postcard = album.GetPostcardById(album.CurrentPostcardId());
    ASSERT_TRUE(postcard);
    std::shared_ptr<OrderData> started;
    for (const auto& order : postcard->Data().StoryOrders)
        if (order && order->StartedAt > 0 && !started)
            started = order;
    ASSERT_TRUE(started) << "no story order of the current postcard has started";
    const auto* config = game.ConfigLoads().GetPostcardConfig(album.CurrentPostcardId());
    ASSERT_NE(config, nullptr);
    PostcardResponse local { *config };
    PostcardResponse remote { *config };
    for (auto& order : remote.Postcard.StoryOrders)
        if (order.Id == started->Id && order.Tasks && !order.Tasks->empty()) {
            RewardConfig extra;
            extra.Type = "item";
            extra.InternalId = "gift_item";
            extra.Quantity = 2;
            auto& first = order.Tasks->front();
            first.Rewards = first.Rewards.value_or(std::vector<RewardConfig> {});
            first.Rewards->push_back(extra);
            first.Position = 0;
        }
    ASSERT_FALSE(game.Player().HasGift());
    // Without an old file there is nothing to compare.
    game.ConfigLoads().CurrentPostcardUpdated.Invoke(std::nullopt, remote);
    EXPECT_FALSE(game.Player().HasGift());
    game.ConfigLoads().CurrentPostcardUpdated.Invoke(local, remote);
    EXPECT_TRUE(game.Player().HasGift());
}

TEST_F(StartupSequenceIntegrationTest, TheMainScreenShowsTheUpdateDemandAndTheDownloadMessagesOverTheLobby)
{
    auto& game = LoadGame();
    ASSERT_TRUE(ReachLobby());

    // A finished download is told over the lobby at once; a failed one waits while a popup covers it.
    game.Album().PendingPostcardDownloadingFinished.Invoke(true);
    RunFrames(30);
    auto* finished = Find<NextPostcardDownloadFinishedScreen>();
    ASSERT_NE(finished, nullptr);
    finished->Close();
    RunSeconds(1);
    SimplePopupIntent cover;
    cover.Title = "Covering";
    auto* popup = App().Navigation().Push<SimplePopup>(cover, false);
    game.Album().PendingPostcardDownloadingFinished.Invoke(false);
    RunFrames(30);
    EXPECT_EQ(Count<DownloadFailedScreen>(), 0);
    popup->Close();
    ASSERT_TRUE(RunUntil([&] { return Count<DownloadFailedScreen>() == 1; }, 2));
    Find<DownloadFailedScreen>()->Close();
    RunSeconds(1);

    // Only the update demand among the refusals brings the forced-update popup, over any screen.
    Server().InitCallFailed.Invoke(orvani::ErrorCodes::UserBanned);
    RunFrames(5);
    EXPECT_EQ(Count<ForceUpdatePopup>(), 0);
    Server().InitCallFailed.Invoke(orvani::ErrorCodes::UpdateRequired);
    RunFrames(5);
    EXPECT_EQ(Count<ForceUpdatePopup>(), 1);
}

TEST_F(StartupSequenceIntegrationTest, AFetchAfterLoadingIsCoveredInsideTheWindowAndReloadsOnlyOnSuccess)
{
    auto& game = LoadGame();
    ASSERT_TRUE(RunReal([&] { return Count<MetagameScreen>() == 1; }));
    RunSeconds(6);
    auto& configs = game.ConfigLoads();
    auto* app = &App();

    // Outside the window a fetch shows no cover.
    configs.FetchingStarted.Invoke();
    RunFrames(5);
    EXPECT_EQ(Count<SplashScreen>(), 0);

    // Inside it the cover stays at least a second, also when the fetch is over at once.
    game.FetchWindow().Open();
    configs.FetchingStarted.Invoke();
    RunFrames(5);
    EXPECT_EQ(Count<SplashScreen>(), 1);
    RunSeconds(0.8);
    EXPECT_EQ(Count<SplashScreen>(), 1);
    ASSERT_TRUE(RunUntil([&] { return Count<SplashScreen>() == 0; }, 2));

    configs.Fetched.Invoke(false);
    RunFrames(5);
    EXPECT_EQ(&App(), app);
    configs.Fetched.Invoke(true);
    ASSERT_TRUE(RunUntil([&] { return engine::GameObject::Find("LumvaleApplication") && &App() != app; }, 2));
}

TEST_F(StartupSequenceIntegrationTest, ConflictReportsGiveOneScreenAndWaitForTheSoftUpdatePopup)
{
    LoadGame();
    ASSERT_TRUE(RunReal([&] { return Count<MetagameScreen>() == 1; }));
    auto& cloud = *orvani::CloudSave::Current();
    orvani::CloudSaveProgress local, server;
    local.level = 3;
    server.level = 7;

    // The soft-update popup holds both reports; the slot is taken before the wait.
    auto* update = App().Navigation().Push<AppUpdatePopup>(AppUpdatePopup::SoftUpdateIntent {}, false);
    ASSERT_NE(update, nullptr);
    cloud.CloudSaveConflict.Invoke(local, server);
    cloud.CloudSaveConflict.Invoke(local, server);
    RunSeconds(0.5);
    EXPECT_EQ(Count<CloudSaveConflictScreen>(), 0);
    update->Close();
    ASSERT_TRUE(RunUntil([&] { return Count<AppUpdatePopup>() == 0; }, 2));
    RunSeconds(0.1);
    EXPECT_EQ(Count<CloudSaveConflictScreen>(), 1);

    // While it is open, further reports are dropped; after the choice a new one is shown again.
    cloud.FacebookCloudSaveConflict.Invoke(local, server);
    RunSeconds(0.2);
    EXPECT_EQ(Count<CloudSaveConflictScreen>(), 1);
    auto* screen = Find<CloudSaveConflictScreen>();
    EXPECT_EQ(screen->serverProgressPresenter->levelLabel->Text(), "7");
    screen->OnKeepLocalProgressClick();
    ASSERT_TRUE(RunUntil([&] { return Count<CloudSaveConfirmationPopup>() == 1; }, 2));
    Find<CloudSaveConfirmationPopup>()->YesButtonClicked();
    ASSERT_TRUE(RunUntil([&] { return Count<CloudSaveConflictScreen>() == 0; }, 2));
    // Its close animation ends the choice.
    RunSeconds(1);
    cloud.CloudSaveConflict.Invoke(local, server);
    RunSeconds(0.2);
    EXPECT_EQ(Count<CloudSaveConflictScreen>(), 1);
}

TEST_F(StartupSequenceIntegrationTest, TheSoftUpdateRewardIsPaidOnceOnlyByANewerVersion)
{
    const auto version = engine::AppInfo::Current().Version();
    struct Case {
        std::string stored;
        bool shown;
        bool collect; // else the back key closes the popup
    };
    for (const auto& c :
        { Case { "0.0.1", true, true }, Case { "0.0.2", true, false }, Case { version, false, false } }) {
        SCOPED_TRACE(c.stored);
        auto& game = LoadGame();
        ASSERT_TRUE(RunReal([&] { return Count<MetagameScreen>() == 1; }));
        RewardConfig coins;
        coins.Type = "coins";
        coins.Quantity = 25;
        game.StoragePrefs().Data().SoftUpdateVersion = c.stored;
        game.StoragePrefs().Data().RewardsForSoftUpdate = std::vector<nlohmann::json> { coins };
        game.StoragePrefs().Save();

        // The reloaded scene begins a session of its own, so its main screen checks once.
        auto& reloaded = LoadGame();
        ASSERT_TRUE(RunReal([&] { return Count<MetagameScreen>() + Count<AppUpdateRewardPopup>() > 0; }));
        RunSeconds(1);
        ASSERT_EQ(Count<AppUpdateRewardPopup>(), c.shown ? 1 : 0);
        if (!c.shown) {
            EXPECT_EQ(reloaded.StoragePrefs().Data().SoftUpdateVersion, c.stored);
            continue;
        }
        EXPECT_EQ(Count<MetagameScreen>(), 0);
        const auto before = reloaded.Player().Coins.Value();
        auto* popup = Find<AppUpdateRewardPopup>();
        ASSERT_EQ(popup->RewardItems().size(), 1u);
        EXPECT_EQ(popup->RewardItems().front()->RewardType(), "coins");
        if (c.collect) {
            popup->OnCollectClick();
            popup->OnCollectClick();
            ASSERT_TRUE(RunUntil([&] { return Count<SoftUpdateRewardScreen>() == 1; }, 2));
            EXPECT_EQ(Count<AppUpdateRewardPopup>(), 0);
            // Paid as the screen opens; the lobby waits until it has flown and closed.
            EXPECT_EQ(reloaded.Player().Coins.Value(), before + 25);
            EXPECT_EQ(Count<MetagameScreen>(), 0);
        } else {
            App().Navigation().OnAndroidBackPressed();
        }
        ASSERT_TRUE(RunUntil([&] { return Count<MetagameScreen>() > 0; }, 10));
        EXPECT_EQ(Count<SoftUpdateRewardScreen>(), 0);
        RunSeconds(1);
        EXPECT_EQ(reloaded.Player().Coins.Value(), before + (c.collect ? 25 : 0));
        EXPECT_FALSE(reloaded.StoragePrefs().Data().SoftUpdateVersion);
        EXPECT_FALSE(reloaded.StoragePrefs().Data().RewardsForSoftUpdate);
        // The popup's close resumed the main screen while its sequence ran: still one lobby.
        EXPECT_EQ(Count<MetagameScreen>(), 1);
        EXPECT_FALSE(App().GetMainScreen()->IsNewSessionTriggered());
    }
}

} // namespace
