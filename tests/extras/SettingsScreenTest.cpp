/*
 * Opens the settings screen and checks its hidden debug panel, the copying of ids, the music and
 * sound switches and the logout dialogue. Stored settings and the push user id are set before the
 * screen opens, since the tests read its labels and switches straight after. Handlers are mostly
 * called directly, and results are read from the screen, the clipboard, the stored settings, the
 * captured log or the popup on top.
 */
#include "ExtrasFixture.h"

#include "platform/device/Clipboard.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Label.h"
#include "screenkit/OrvaniToggle.h"
#include "services/core/IDFAHelper.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace lumvale;

namespace {

class SettingsScreenTest : public extrastest::ExtrasFixture {
protected:
    SettingsScreen& Open()
    {
        auto* screen = host->Push<SettingsScreen>(false);
        EXPECT_NE(screen, nullptr);
        RunFrames(1);
        return *screen;
    }

    testsupport::LogCapture log;
};

TEST_F(SettingsScreenTest, ThreeTapsRevealThePanelAFourthLogsNothingAndAReopenedScreenHidesIt)
{
    auto& screen = Open();
    EXPECT_FALSE(screen.debugInfoContainer->ActiveSelf());
    for (int tap = 0; tap < 4; ++tap)
        screen.OnClickDebugInfo();
    EXPECT_TRUE(screen.debugInfoContainer->ActiveSelf());
    EXPECT_TRUE(log.Contains("Click 1/3"));
    EXPECT_TRUE(log.Contains("Click 2/3"));
    EXPECT_TRUE(log.Contains("Click 3/3"));
    // Taps one to three each log a line; the fourth finds the panel open and adds none, so the
    // count stays at three.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Click "), 3);

    auto closed = host->Pop(false);
    RunFrames(2);
    auto& reopened = Open();
    EXPECT_FALSE(reopened.debugInfoContainer->ActiveSelf());
    // A single tap must not be enough: the count starts again with each opened screen, and one
    // carried over from before would reveal the panel here.
    reopened.OnClickDebugInfo();
    EXPECT_FALSE(reopened.debugInfoContainer->ActiveSelf());
}

TEST_F(SettingsScreenTest, PanelEntriesCopyTheIdsButNeverTheToken)
{
    push->userId = "push-user-7";
    auto& screen = Open();
    EXPECT_EQ(screen.tokenLabel->Text(), "<b>Token</b>: ");
    EXPECT_EQ(screen.oneSignalIdLabel->Text(), "<b>OneSignal Id</b>: push-user-7");
    EXPECT_EQ(screen.facebookUserIdLabel->Text(), "You are not logged into Facebook.");

    // A known text makes any unwanted copy visible, even one that would write an empty string.
    // With no Facebook login there is no id to copy either.
    engine::Clipboard::Current().SetText("kept");
    screen.OnClickToken();
    screen.OnClickFacebookId();
    EXPECT_EQ(engine::Clipboard::Current().Text(), "kept");
    screen.OnClickOneSignalId();
    EXPECT_EQ(engine::Clipboard::Current().Text(), "push-user-7");
    screen.OnClickIDFA();
    EXPECT_EQ(engine::Clipboard::Current().Text(), orvani::IDFAHelper::Get());
    EXPECT_TRUE(log.Contains("Copied OneSignal Id."));
    EXPECT_TRUE(log.Contains("Copied IDFA."));
    EXPECT_FALSE(log.Contains("Copied Facebook Id."));
}

TEST_F(SettingsScreenTest, SwitchesShowAndChangeTheStoredFlags)
{
    // Opposite values on the two flags reveal a switch that is tied to the wrong one.
    settings.SetMusicEnabled(true);
    settings.SetSoundEnabled(false);
    auto& screen = Open();
    EXPECT_TRUE(screen.musicToggle->IsOn());
    EXPECT_FALSE(screen.soundToggle->IsOn());
    EXPECT_EQ(screen.versionLabel->Text().rfind("--- ", 0), 0u);

    // Changes the switches themselves instead of calling handlers, so their connection to the
    // stored flags is tested too.
    screen.soundToggle->SetIsOn(true);
    screen.musicToggle->SetIsOn(false);
    EXPECT_TRUE(settings.SoundEnabled());
    EXPECT_FALSE(settings.MusicEnabled());
}

TEST_F(SettingsScreenTest, WithoutALoginSaveProgressIsOfferedAndAFailedLogoutSaysSo)
{
    auto& screen = Open();
    EXPECT_TRUE(screen.saveProgressButtonContainer->ActiveSelf());
    EXPECT_FALSE(screen.logoutContainer->ActiveSelf());
    EXPECT_EQ(screen.facebookConnectLabel->Text(), "Continue with Facebook");

    // Declining the first confirmation goes no further.
    screen.OnClickFacebookLogout();
    ASSERT_NE(Top<SimplePopup>(), nullptr);
    EXPECT_EQ(Top<SimplePopup>()->title->Text(), "Facebook log out");
    Top<SimplePopup>()->NoButtonClicked();
    // Gives the popup time to close and the logout flow time to react to the answer before the top
    // of the stack is read.
    RunFrames(30);
    EXPECT_EQ(Top<SettingsScreen>(), &screen);

    // No login service to log out of: the logout fails visibly.
    screen.OnClickFacebookLogout();
    // Logging out asks twice. Only a second Yes, on the "Are you sure?" popup, starts the logout
    // that then fails.
    Top<SimplePopup>()->YesButtonClicked();
    RunFrames(30);
    ASSERT_NE(Top<SimplePopup>(), nullptr);
    EXPECT_EQ(Top<SimplePopup>()->title->Text(), "Are you sure?");
    Top<SimplePopup>()->YesButtonClicked();
    RunFrames(30);
    ASSERT_NE(Top<SimplePopup>(), nullptr);
    EXPECT_EQ(Top<SimplePopup>()->title->Text(), "Failed to log out");
    // The failure popup only informs, so it offers no second choice.
    EXPECT_FALSE(Top<SimplePopup>()->noButton->ActiveSelf());
    EXPECT_TRUE(screen.saveProgressButtonContainer->ActiveSelf());
}

} // namespace
