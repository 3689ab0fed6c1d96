// The settings road as a person takes it, headless on the composed game and the loopback server:
// the lobby's settings button, a Facebook login and its logout, and the conflict screen after
// another device saved on the account.
#include "PlayedGameFixture.h"
#include "services/social/SocialFixture.h"

#include "extras/CloudSaveConfirmationPopup.h"
#include "extras/CloudSaveConflictScreen.h"
#include "extras/CloudSaveProgressPresenter.h"
#include "extras/NotificationSettingsScreen.h"
#include "extras/SettingsScreen.h"
#include "extras/SocialLoginPopup.h"
#include "game/LumvaleApplication.h"
#include "hud/LumvaleNavigationScreen.h"
#include "platform/ui/Label.h"
#include "platform/vendors/FacebookLoginSdk.h"
#include "postcards/MetagameScreen.h"
#include "screenkit/SimplePopup.h"
#include "services/cloudsave/CloudSave.h"
#include "services/social/Facebook.h"
#include "services/social/ZendeskManager.h"

#include <httplib.h>

namespace {

using namespace gametest;

// Plays the settings, login and cloud save flows by clicking objects by name or path, then checks
// the resulting screens and service state. Each test loads the game first and goes through the
// lobby. Screen changes are awaited before the next click, and steps that depend on a condition
// are polled with a predicate. The Facebook SDK is one shared instance, so it is reset before each
// test. Screen pointers taken early are compared or read again later, which shows that the same
// screen survived the popups above it.
class ExtrasIntegrationTest : public PlayedGameFixture {
protected:
    // Returns null when the lobby is not reached, so callers assert on the result before they read
    // any of its members.
    SettingsScreen* OpenSettingsFromTheLobby()
    {
        if (!ReachLobby())
            return nullptr;
        RunFrames(40);
        Click("SettingsButton");
        return WaitForTop<SettingsScreen>();
    }

    void SetUp() override
    {
        PlayedGameFixture::SetUp();
        // The login test ends while still logged in, and this instance outlives the fixture, so
        // without the reset that state could reach the next test.
        engine::FacebookLoginSdk::Instance().Reset();
    }
};

TEST_F(ExtrasIntegrationTest, TheLobbysSettingsButtonOpensSettingsAndItsNotificationPage)
{
    LoadGame();
    auto* settings = OpenSettingsFromTheLobby();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->saveProgressButtonContainer->ActiveSelf());
    EXPECT_FALSE(settings->logoutContainer->ActiveSelf());
    EXPECT_FALSE(settings->debugInfoContainer->ActiveSelf());

    Click("NotificationsButton");
    ASSERT_NE(WaitForTop<NotificationSettingsScreen>(), nullptr);
    Click("NotificationSettingsScreen/CloseButton");
    EXPECT_NE(WaitForTop<SettingsScreen>(), nullptr);

    // While the support desk is open the back key waits; closing it frees the key again.
    RunFrames(40);
    Click("SupportButton");
    ASSERT_TRUE(RunReal([&] { return FindPath("SupportPanel") != nullptr; }));
    PressBack();
    EXPECT_NE(Top<SettingsScreen>(), nullptr);
    Click("SupportCloseButton");
    EXPECT_FALSE(orvani::ZendeskManager::IsZendeskOpen());
    PressBack();
    ASSERT_TRUE(ReachLobby());
}

TEST_F(ExtrasIntegrationTest, AFacebookLoginFromSettingsThenBothLogoutConfirmations)
{
    LoadGame();
    auto* settings = OpenSettingsFromTheLobby();
    ASSERT_NE(settings, nullptr);
    Click("SaveProgressButton");
    auto* login = WaitForTop<SocialLoginPopup>();
    ASSERT_NE(login, nullptr);
    EXPECT_FALSE(login->appleLoginButtonContainer->ActiveSelf());
    Click("FacebookButton");
    ASSERT_TRUE(RunReal([&] { return Top<SettingsScreen>() != nullptr; }));
    ASSERT_TRUE(orvani::Facebook::Current()->IsLoggedIn());
    // The pointer from before the login is read again: the two containers have swapped visibility
    // on the same settings screen, with no reopening.
    EXPECT_FALSE(settings->saveProgressButtonContainer->ActiveSelf());
    EXPECT_TRUE(settings->logoutContainer->ActiveSelf());
    EXPECT_EQ(settings->facebookConnectLabel->Text(), "Log Out of Facebook");

    // Declining the second confirmation keeps the login.
    RunFrames(40);
    Click("LogoutButton");
    ASSERT_NE(WaitForTop<SimplePopup>(), nullptr);
    // Yes on the first question leads to a second one of the same popup type; only the answer to
    // that one is No.
    Click("YesButton");
    ASSERT_TRUE(RunReal([&] { return Top<SimplePopup>() != nullptr; }));
    RunFrames(40);
    Click("NoButton");
    ASSERT_NE(WaitForTop<SettingsScreen>(), nullptr);
    EXPECT_TRUE(orvani::Facebook::Current()->IsLoggedIn());
}

TEST_F(ExtrasIntegrationTest, ASaveHeldByAnotherDeviceOpensTheConflictScreenWhichOnlyAChoiceCloses)
{
    LoadGame();
    ASSERT_TRUE(ReachLobby());
    auto upload = orvani::CloudSave::Current()->SaveToCloud();
    // The upload has to finish before the other save is held, which fixes the order: this device's
    // save first, then the competing one.
    ASSERT_TRUE(RunReal([&] { return upload.IsCompleted(); }));
    httplib::Client admin("127.0.0.1", loopback.Port());
    const auto publicId = Server().InitCallTask().Result().account->public_id;
    // Stands in for the other device by placing a save on this account, addressed by its public
    // id. Level 3 and balance 120 are the figures the conflict screen must show as the server's
    // progress.
    const auto held = admin.Post("/admin/hold_save", loopback.AdminHeaders(),
        nlohmann::json { { "public_id", publicId }, { "data", { { "board", 99 } } },
            { "progress",
                { { "level", 3 }, { "xp", 7 }, { "balance", 120 }, { "minimum_supported_version", "0.1.0" } } } }
            .dump(),
        "application/json");
    // The result is empty when the request itself failed, so it is tested before the status is
    // read.
    ASSERT_TRUE(held && held->status == 200);

    // Has to come before the scene load, so that the reload meets the held save and brings up the
    // conflict screen.
    Server().ForceReinit();
    // The conflict holds the models until a choice is made, so the reload waits for the screen alone.
    scenes.LoadScene(GameSceneName);
    auto* conflict = WaitForTop<CloudSaveConflictScreen>();
    ASSERT_NE(conflict, nullptr);
    EXPECT_EQ(conflict->serverProgressPresenter->levelLabel->Text(), "3");
    EXPECT_EQ(conflict->serverProgressPresenter->coinsLabel->Text(), "120");

    PressBack();
    EXPECT_EQ(Top<CloudSaveConflictScreen>(), conflict);

    // A failed download keeps the screen, with input back, for another choice.
    loopback.Force("/load", gameserver::ForcedAnswer::Error(422, 1, "unavailable", 0));
    Click("ServerProgress/ConfirmButton");
    ASSERT_NE(WaitForTop<CloudSaveConfirmationPopup>(), nullptr);
    Click("CloudSaveConfirmationPopup/YesButton");
    // The confirmation popup also matches SimplePopup, so the wait rules it out; otherwise it
    // could end on the question just answered instead of the error.
    ASSERT_TRUE(RunReal([&] {
        auto* error = Top<SimplePopup>();
        return error && !dynamic_cast<CloudSaveConfirmationPopup*>(error);
    }));
    auto* error = Top<SimplePopup>();
    EXPECT_EQ(error->title->Text(), "Cloud Save Error");
    RunFrames(40);
    EXPECT_TRUE(App().Navigation().InputEnabled());
    // Lifts the forced 422 so that the second choice gets the server's real answers.
    loopback.ClearForced();
    // The path starts with this popup's own object name, because the confirmation popup has a
    // YesButton too.
    Click(error->GetGameObject().Name() + "/YesButton");
    ASSERT_EQ(WaitForTop<CloudSaveConflictScreen>(), conflict);

    Click("LocalProgress/ConfirmButton");
    auto* confirmation = WaitForTop<CloudSaveConfirmationPopup>();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->text->Text(),
        "Progress stored on the cloud and any other devices will be replaced by the progress on this device. Are you "
        "sure?");
    Click("CloudSaveConfirmationPopup/YesButton");
    ASSERT_TRUE(ReachLobby());
    EXPECT_FALSE(orvani::CloudSave::Current()->HasConflict());
}

TEST_F(ExtrasIntegrationTest, KeepingTheDeviceSaveAtALoginConflictClosesTheLoginWithoutAMessage)
{
    // Another device already linked the Facebook user and saved on that account.
    {
        // A second device on the same loopback server, with its own server connection and cloud
        // save. The block ends its life before the game under test loads.
        socialtest::Device other(loopback, loop);
        ASSERT_TRUE(RunReal([&] { return other.server->IsInitCallTaskCompleted(); }));
        // Declared after the device whose server and cloud save it points to, so it is destroyed
        // before them.
        orvani::Facebook facebook(other.server.get(), &other.cloudSave);
        auto login = facebook.Login("settings");
        ASSERT_TRUE(RunReal([&] { return login.IsCompleted(); }));
        // The first argument, 5, is the level the conflict screen later shows for the server's
        // progress.
        other.cloudSave.SaveProgress(5, 40, 800, 12);
        other.cloudSave.Save("board", nlohmann::json { { "from", "other device" } });
        auto upload = other.cloudSave.SaveToCloud();
        ASSERT_TRUE(RunReal([&] { return upload.IsCompleted(); }));
        // Both devices share the one SDK instance, so the other device's login is ended before the
        // game starts.
        engine::FacebookLoginSdk::Instance().LogOut();
    }

    LoadGame();
    auto* settings = OpenSettingsFromTheLobby();
    ASSERT_NE(settings, nullptr);
    Click("SaveProgressButton");
    ASSERT_NE(WaitForTop<SocialLoginPopup>(), nullptr);
    Click("FacebookButton");
    auto* conflict = WaitForTop<CloudSaveConflictScreen>();
    ASSERT_NE(conflict, nullptr);
    EXPECT_EQ(conflict->serverProgressPresenter->levelLabel->Text(), "5");

    Click("LocalProgress/ConfirmButton");
    auto* confirmation = WaitForTop<CloudSaveConfirmationPopup>();
    ASSERT_NE(confirmation, nullptr);
    // The same button as in the start-up conflict asks a different question here: keeping the
    // local save gives up the login and leaves the cloud copy alone.
    EXPECT_EQ(confirmation->text->Text(),
        "You will keep playing the local version. You will not be logged into Facebook, and your progress will not "
        "be saved to the cloud.");
    Click("CloudSaveConfirmationPopup/YesButton");
    ASSERT_TRUE(RunReal([&] { return Top<SettingsScreen>() != nullptr; }));
    // The extra frames give a late popup time to appear; one on top of settings would fail the
    // next check.
    RunFrames(40);
    EXPECT_EQ(Top<SettingsScreen>(), settings);
    EXPECT_FALSE(orvani::Facebook::Current()->IsLoggedIn());
    // The save button is back, as it was before the login attempt.
    EXPECT_TRUE(settings->saveProgressButtonContainer->ActiveSelf());
}

} // namespace
