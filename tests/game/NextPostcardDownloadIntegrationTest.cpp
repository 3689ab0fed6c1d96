// The next postcard's art downloaded in the background from the stand-in's static folder, and the
// screens that report a finished download.
#include "PlayedGameFixture.h"
#include "PostcardFileServer.h"

#include "hud/DownloadMessagePresenter.h"
#include "hud/LevelInfoPopup.h"
#include "hud/LumvaleNavigationScreen.h"
#include "hud/ScreenHUD.h"
#include "platform/core/Format.h"
#include "platform/device/QuitRequest.h"
#include "platform/device/Reachability.h"
#include "platform/ui/Label.h"
#include "postcards/DownloadingPostcardLeaveGameScreen.h"
#include "postcards/MetagameScreen.h"
#include "postcards/NextPostcardDownloadFinishedScreen.h"
#include "postcards/PostcardDownloader.h"
#include "progression/Postcard.h"
#include "progression/PostcardAlbum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace gametest;

// Every query and id comparison below uses this one id, so it must agree with the bundle path that
// the board test delays, /bundles/postcard_2.bundle.
constexpr const char* NextPostcard = "postcard_2";

// Bases are built in the order written and destroyed in reverse, so the file server is there
// before the game fixture's constructor runs and outlasts the game.
class NextPostcardDownloadIntegrationTest : protected FileServer, public PlayedGameFixture {
protected:
    NextPostcardDownloadIntegrationTest()
        : PlayedGameFixture(GameServerOptions())
    { }
    ~NextPostcardDownloadIntegrationTest() override
    {
        // Reachability is reached through a static accessor and outlives the fixture. Resetting it
        // here also covers a test that a failed assertion ended while offline; otherwise the next
        // test would start without a connection.
        engine::Reachability::Current().Set(engine::NetworkReachability::ViaLocalArea);
    }

    // As LoadGame, noting every download attempt's end with the manual time it came at.
    void StartGame()
    {
        NoteOpeningSeen();
        scenes.LoadScene(GameSceneName);
        RunFrames(1);
        // Subscribed before the long wait below, so that an attempt ending while the player is
        // still loading is recorded too. Subscribed later, the first entry could be a retry
        // instead of the start's attempt.
        attempts = Downloader().PostcardDownloadCompleted().Subscribe([this](const std::string& id, bool success) {
            ended.push_back({ id, success, clock.Time() });
        });
        ASSERT_TRUE(RunReal([&] { return Installer().Player().IsLoaded() && Server().IsInitCallTaskCompleted(); }));
        CompleteTutorials();
    }

    static PostcardDownloader& Downloader() { return App().GetPostcardDownloader(); }
    // False both before an attempt and after a failed one, so a wait for the download to stop does
    // not prove that the art arrived. Tests that need that ask Downloaded() or look at the
    // recorded success.
    static bool Downloading() { return Downloader().IsPostcardAssetDownloading(NextPostcard); }
    static bool Downloaded() { return Downloader().IsPostcardAssetDownloaded(NextPostcard); }

    // One finished attempt, failed ones included. The id is kept because the event is not limited
    // to the next postcard, and the time is read inside the callback, so frames run afterwards do
    // not shift it.
    struct Ended {
        std::string id;
        bool success;
        double at;
    };
    // The first postcard's orders done while its background attempt finds no bundle: its party
    // plays and the lobby comes back with the next postcard not on the device and its download
    // button; then the bundle is served.
    void PassFirstPostcardWithoutTheNext()
    {
        StartGame();
        ASSERT_NE(WaitForTop<MetagameScreen>(), nullptr);
        // A fatal assertion inside a helper returns from that helper only; the wrapper makes its
        // failure end this one as well.
        ASSERT_NO_FATAL_FAILURE(PassCurrentPostcardOnTheBoard());
        auto& album = Installer().Album();
        // The background attempt has to be over before the status is read, and before the bundle
        // is served further down, or that attempt could still succeed and leave nothing for the
        // button to do.
        ASSERT_TRUE(RunReal([] { return !Downloading(); }));
        ASSERT_EQ(album.GetPostcardStatus(album.GetCurrentPostcardId()), PostcardStatus::Passed);
        ASSERT_EQ(album.GetPostcardStatus(album.GetNextPostcardId()), PostcardStatus::NotDownloaded);
        ASSERT_TRUE(RunUntil([] { return Shown("PostcardDownloadMessage/DownloadButton"); }, 2));
        // Drops the failed background attempt, so that a later count of one means the button's
        // download alone.
        ended.clear();
        ServeSecondPostcardBundle();
    }

    // Declared before the subscription. Members are destroyed in reverse order, so the
    // subscription goes first and its callback never outlives the vector it fills.
    std::vector<Ended> ended;
    engine::Subscription attempts;
};

TEST_F(NextPostcardDownloadIntegrationTest, OfflineNothingStartsAndTheReturningConnectionStartsAtOnce)
{
    ServeSecondPostcardBundle();
    // Set before the game starts, so the start's own attempt is held back too. With the bundle
    // already served, the missing connection is the only thing in the way.
    engine::Reachability::Current().Set(engine::NetworkReachability::NotReachable);
    StartGame();
    ASSERT_EQ(Installer().Album().GetPostcardStatus(std::string("postcard_1")), PostcardStatus::Active);

    // Three background periods go by without an attempt.
    for (int frame = 0; frame < 650; ++frame) {
        // 650 steps of 0.1 s make 65 s, just over three periods of 20 s. The check runs after
        // every step, not only at the end, so a download running at any step is noticed.
        RunFrames(1, 0.1);
        ASSERT_FALSE(Downloading());
    }
    EXPECT_TRUE(ended.empty());
    EXPECT_FALSE(Downloaded());

    // The connection's return is noticed at the next poll, and the download starts there.
    engine::Reachability::Current().Set(engine::NetworkReachability::ViaLocalArea);
    // The limit of 1.2 s covers one poll a second and a few steps of 0.05 s. A start that waited
    // for the next 20 s period would miss it.
    EXPECT_TRUE(RunUntil([] { return Downloading(); }, 1.2, 0.05));
    ASSERT_TRUE(RunReal([&] { return !ended.empty(); }));
    EXPECT_TRUE(ended.front().success);
    EXPECT_TRUE(Downloaded());

    // A downloaded next postcard is never fetched again.
    for (int frame = 0; frame < 650; ++frame) {
        RunFrames(1, 0.1);
        ASSERT_FALSE(Downloading());
    }
    // Downloading() is only sampled between frames; the count also catches an attempt that began
    // and ended inside one.
    EXPECT_EQ(ended.size(), 1u);
}

TEST_F(NextPostcardDownloadIntegrationTest, AFailedAttemptIsTriedAgainTwentySecondsAfterItsFailure)
{
    // The stand-in lacks the bundle: the start's attempt fails.
    StartGame();
    ASSERT_TRUE(RunReal([&] { return !ended.empty(); }));
    ASSERT_FALSE(ended.front().success);
    // The wait is measured from the moment the callback noted, not from when RunReal returned.
    const double failedAt = ended.front().at;
    ServeSecondPostcardBundle();

    // Steps of 0.05 s keep the start's measured time fine enough for the bounds below; 25 s leaves
    // 5 s beyond the expected wait.
    ASSERT_TRUE(RunUntil([] { return Downloading(); }, 25, 0.05));
    // The slack is one step below and two above, each with 0.01 s to spare. A failure at 3.00 s
    // must be followed by a start seen between 22.94 s and 23.11 s.
    EXPECT_GE(clock.Time() - failedAt, 20.0 - 0.06);
    EXPECT_LE(clock.Time() - failedAt, 20.0 + 0.11);
    ASSERT_TRUE(RunReal([&] { return ended.size() == 2; }));
    EXPECT_TRUE(ended.back().success);
}

TEST_F(NextPostcardDownloadIntegrationTest, APassedPostcardLeavesTheNextOneToThePlayer)
{
    ServeSecondPostcardBundle();
    // Offline until the orders are done, so no background download of the next postcard can begin
    // while the first one is still active.
    engine::Reachability::Current().Set(engine::NetworkReachability::NotReachable);
    StartGame();
    auto& album = Installer().Album();
    album.CompleteOrdersImmediately(false, album.CurrentPostcard()->StoryOrders());
    ASSERT_EQ(album.GetPostcardStatus(album.GetCurrentPostcardId()), PostcardStatus::Passed);

    engine::Reachability::Current().Set(engine::NetworkReachability::ViaLocalArea);
    // 25 s of game time passes both the one-second connection poll and the 20 s retry wait, the
    // two occasions on which a background download starts in the tests above.
    for (int frame = 0; frame < 250; ++frame) {
        RunFrames(1, 0.1);
        ASSERT_FALSE(Downloading());
    }
    // Only attempts for the next postcard are ruled out; an entry with another id would not fail
    // the test.
    EXPECT_TRUE(
        std::none_of(ended.begin(), ended.end(), [](const Ended& attempt) { return attempt.id == NextPostcard; }));
}

TEST_F(NextPostcardDownloadIntegrationTest, APassedPostcardsButtonDownloadsTheNextOneAndTheAlbumMovesOn)
{
    PassFirstPostcardWithoutTheNext();
    Click("PostcardDownloadMessage/DownloadButton");
    ASSERT_TRUE(Downloading());
    // Each frame that ends with the download running shows its progress in place of the button.
    int framesRunning = 0;
    ASSERT_TRUE(RunReal([&] {
        if (Downloading()) {
            ++framesRunning;
            EXPECT_TRUE(Shown("PostcardDownloadMessage/DownloadingContent"));
            EXPECT_FALSE(Shown("PostcardDownloadMessage/ClickToDownloadContent"));
        }
        return Top<NextPostcardDownloadFinishedScreen>() != nullptr;
    }));
    // The expectations inside the wait run only in frames that see the download. Without this
    // count they would pass unnoticed if no such frame came.
    EXPECT_GT(framesRunning, 0);
    EXPECT_EQ(Top<NextPostcardDownloadFinishedScreen>()->label->Text(),
        NextPostcardDownloadFinishedScreen::MetagameScreenFinishedDownloadLabelText);
    // The album has moved on by the time the finished screen is up; no button on that screen has
    // been pressed yet.
    EXPECT_EQ(Installer().Album().Data().CurrentPostcardId, NextPostcard);
    EXPECT_FALSE(Shown("PostcardDownloadMessage"));
    EXPECT_EQ(ended.size(), 1u);
    // The new current postcard plays its own orders, and its scene comes from its bundle.
    EXPECT_FALSE(Installer().Album().CurrentPostcard()->GetUncompletedStoryOrders().empty());
    EXPECT_NE(Downloader().GetPostcardAsset(NextPostcard), nullptr);
}

TEST_F(NextPostcardDownloadIntegrationTest, APassedPostcardsLobbySaysWhenTheConnectionIsLostInPlaceOfTheButton)
{
    PassFirstPostcardWithoutTheNext();
    ASSERT_FALSE(Shown("NoConnectionMessage"));

    // The connection is polled once a second; the lobby follows each change.
    engine::Reachability::Current().Set(engine::NetworkReachability::NotReachable);
    // Two seconds leave room for a full poll interval and the lobby's reaction to it.
    ASSERT_TRUE(RunUntil([] { return Shown("NoConnectionMessage"); }, 2));
    EXPECT_FALSE(Shown("PostcardDownloadMessage"));

    engine::Reachability::Current().Set(engine::NetworkReachability::ViaLocalArea);
    ASSERT_TRUE(RunUntil([] { return !Shown("NoConnectionMessage"); }, 2));
    EXPECT_TRUE(Shown("PostcardDownloadMessage/DownloadButton"));
    EXPECT_FALSE(Shown("ComingSoonMessage"));
}

TEST_F(NextPostcardDownloadIntegrationTest, TheBoardShowsTheDownloadStartedInTheLobbyUntilItEnds)
{
    PassFirstPostcardWithoutTheNext();
    // The bundle's answer is held until the forced answers are cleared.
    files.Force("/bundles/postcard_2.bundle", gameserver::ForcedAnswer::Delay(120000));
    Click("PostcardDownloadMessage/DownloadButton");
    ASSERT_TRUE(Downloading());
    Click("MetagameScreen/PlayButton");
    auto* board = WaitForTop<ScreenHUD>();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(RunUntil([&] { return board->downloadMessage->IsActive(); }, 2));
    // Further frames show that the message stays up while the answer is held, and does not just
    // appear once.
    RunFrames(5);
    EXPECT_TRUE(Downloading());
    EXPECT_TRUE(board->downloadMessage->IsActive());
    // The expected text is built from the progress at this very moment. The fraction is rounded,
    // not cut: 0.426 would read as 43.
    EXPECT_EQ(board->downloadMessage->downloadLabel->Text(),
        engine::Format(DownloadMessagePresenter::ProgressFormat,
            static_cast<int>(std::lround(Downloader().GetPostcardAssetDownloadingProgress(NextPostcard) * 100))));

    files.ClearForced();
    ASSERT_TRUE(RunReal([] { return Top<NextPostcardDownloadFinishedScreen>() != nullptr; }));
    EXPECT_EQ(Top<NextPostcardDownloadFinishedScreen>()->label->Text(),
        NextPostcardDownloadFinishedScreen::GameScreenFinishedDownloadLabelText);
    EXPECT_FALSE(board->downloadMessage->IsActive());
}

struct FinishedCase {
    const char* name;
    bool fromLobby;
    const char* text;
};

TEST_F(NextPostcardDownloadIntegrationTest, TheFinishedScreenTellsTheBoardToHeadHome)
{
    const std::vector<FinishedCase> cases = {
        { "over the lobby", true, NextPostcardDownloadFinishedScreen::MetagameScreenFinishedDownloadLabelText },
        { "over the board", false, NextPostcardDownloadFinishedScreen::GameScreenFinishedDownloadLabelText },
    };
    StartGame();
    ASSERT_NE(WaitForTop<MetagameScreen>(), nullptr);
    auto& navigation = App().Navigation();
    // The order of the cases matters: the first needs the lobby on top, and each pass ends there,
    // which is where the second finds its play button.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        UIScreenWithoutIntent* source = Top<MetagameScreen>();
        if (!test.fromLobby) {
            Click("MetagameScreen/PlayButton");
            source = WaitForTop<ScreenHUD>();
            ASSERT_NE(source, nullptr);
        }
        // The source in the intent is what differs between the cases, and the label's text follows
        // it. The screen is pushed directly, so no download is needed.
        navigation.Push<NextPostcardDownloadFinishedScreen>(NextPostcardDownloadFinishedScreenIntent { source }, true);
        auto* finished = WaitForTop<NextPostcardDownloadFinishedScreen>();
        ASSERT_NE(finished, nullptr);
        EXPECT_EQ(finished->label->Text(), test.text);
        // Both cases end in the lobby: over the lobby only the finished screen leaves, over the
        // board the board has to leave as well.
        Click("NextPostcardDownloadFinishedScreen/GoToPostcardButton");
        ASSERT_NE(WaitForTop<MetagameScreen>(), nullptr);
    }
}

TEST_F(NextPostcardDownloadIntegrationTest, GoingToThePostcardPopsOnlyOnceTheBoardIsOnTop)
{
    OpenGameScreen();
    auto& navigation = App().Navigation();
    auto* board = Top<ScreenHUD>();
    ASSERT_NE(board, nullptr);
    // A popup covers the board when the button is pressed.
    navigation.Push<LevelInfoPopup>(true);
    auto* popup = WaitForTop<LevelInfoPopup>();
    ASSERT_NE(popup, nullptr);
    navigation.Push<NextPostcardDownloadFinishedScreen>(NextPostcardDownloadFinishedScreenIntent { popup }, true);
    ASSERT_NE(WaitForTop<NextPostcardDownloadFinishedScreen>(), nullptr);
    Click("NextPostcardDownloadFinishedScreen/GoToPostcardButton");
    // Enough frames for a pop that came too early to show. The popup must still be on top and only
    // the finished screen gone.
    RunFrames(120);
    EXPECT_EQ(Top<LevelInfoPopup>(), popup);
    EXPECT_EQ(Top<NextPostcardDownloadFinishedScreen>(), nullptr);

    // Closing the popup uncovers the board, and only then does the postponed pop take the player
    // to the lobby.
    popup->Close();
    ASSERT_NE(WaitForTop<MetagameScreen>(), nullptr);
    EXPECT_EQ(Top<ScreenHUD>(), nullptr);
}

TEST_F(NextPostcardDownloadIntegrationTest, TheBackKeyAsksWhileTheNextPostcardDownloadsAndElseQuits)
{
    // The start's attempt fails for want of the bundle; the next one, 20 s on, runs.
    StartGame();
    ASSERT_NE(WaitForTop<MetagameScreen>(), nullptr);
    ServeSecondPostcardBundle();
    ASSERT_TRUE(RunUntil([] { return Downloading(); }, 25, 0.05));
    auto& navigation = App().Navigation();
    // Pressed in the frame the download is seen running, before it can end.
    navigation.OnAndroidBackPressed();
    ASSERT_NE(WaitForTop<DownloadingPostcardLeaveGameScreen>(), nullptr);
    EXPECT_FALSE(engine::QuitRequest::Current().IsPending());
    Click("DownloadingPostcardLeaveGameScreen/OkButton");
    ASSERT_NE(WaitForTop<MetagameScreen>(), nullptr);
    // Declining closes the question and leaves no quit request behind.
    EXPECT_FALSE(engine::QuitRequest::Current().IsPending());

    // Waits for the end whatever its result, since the back key's answer depends only on whether a
    // download is running.
    ASSERT_TRUE(RunReal([] { return !Downloading(); }));
    PressBack();
    EXPECT_EQ(Top<DownloadingPostcardLeaveGameScreen>(), nullptr);
    EXPECT_TRUE(engine::QuitRequest::Current().Take());

    // Exit quits from the question itself.
    navigation.Push<DownloadingPostcardLeaveGameScreen>(true);
    ASSERT_NE(WaitForTop<DownloadingPostcardLeaveGameScreen>(), nullptr);
    Click("DownloadingPostcardLeaveGameScreen/ExitButton");
    EXPECT_TRUE(engine::QuitRequest::Current().Take());
}

} // namespace
