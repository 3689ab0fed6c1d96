/*
 * Opens the cloud-save conflict screen on given saves and checks what it shows, how version
 * strings compare, and what the back key and the keep-local choice do. Open() pushes the screen
 * with one save for both sides and runs a frame before handing it back. The table-driven test then
 * reads the server half's labels, bar and buttons, and closes the screen before the next case. The
 * constructor fixes the app version at 1.4.0, against which a save's minimum version is judged.
 */
#include "ExtrasFixture.h"

#include "extras/CloudSaveProgressPresenter.h"
#include "hud/ProgressBar.h"
#include "platform/device/AppInfo.h"
#include "platform/ui/Label.h"
#include "screenkit/OrvaniButton.h"

#include <gtest/gtest.h>

using namespace lumvale;

namespace {

class CloudSaveConflictScreenTest : public extrastest::ExtrasFixture {
protected:
    CloudSaveConflictScreenTest() { engine::AppInfo::Current().SetVersion("1.4.0"); }

    CloudSaveConflictScreen& Open(orvani::CloudSaveProgress server, CloudSaveConflictType type)
    {
        auto* screen = host->Push<CloudSaveConflictScreen>(CloudSaveConflictIntent { server, server, type }, false);
        EXPECT_NE(screen, nullptr);
        RunFrames(1);
        return *screen;
    }
};

TEST_F(CloudSaveConflictScreenTest, VersionsCompareByNumericParts)
{
    // Parts compare as numbers, so 1.10.0 is newer than 1.4.0 where text order would say the
    // reverse. Missing parts count as 0, and so does a part that is not a number: "1.x.3" equals
    // "1.0.3", and an empty string equals "0.0".
    const std::tuple<const char*, const char*, int> cases[] = {
        { "1.4.0", "1.4", 0 },
        { "1.4.0", "1.10.0", -1 },
        { "2.0", "1.99.99.99", 1 },
        { "1.4.0.1", "1.4.0", 1 },
        { "1.x.3", "1.0.3", 0 },
        { "", "0.0", 0 },
    };
    for (const auto& [a, b, expected] : cases)
        EXPECT_EQ(CloudSaveProgressPresenter::CompareVersions(a, b), expected) << a << " vs " << b;
}

struct HalfCase {
    const char* title;
    std::int64_t level;
    std::int64_t xp;
    std::string minimumVersion;
    const char* levelText;
    const char* reputationText;
    float bar;
    bool confirmShown;
};

TEST_F(CloudSaveConflictScreenTest, AHalfShowsItsSave)
{
    // Replaces the fixture's two-level table. Level 3 needs 0 experience, where a plain ratio
    // would divide by zero, and level 9 is left out so that its need reads as "?".
    levels.SetLevels({ { 1, 10, std::nullopt }, { 2, 20, std::nullopt }, { 3, 0, std::nullopt } });
    // The bar is experience over the level's need, capped at 1: 5/20 gives 0.25, while 30/10 gives
    // 1. Level 0 borrows the need of level 1, so 4 experience reads "4/10".
    const HalfCase cases[] = {
        { "within a level", 2, 5, "1.0.0", "2", "5/20", 0.25f, true },
        { "level 0 reads as 1", 0, 4, "", "1", "4/10", 0.4f, true },
        { "experience past the level fills the bar", 1, 30, "1.4", "1", "30/10", 1.0f, true },
        { "a level needing no experience is complete", 3, 0, "1.0.0", "3", "0/0", 1.0f, true },
        { "a level the table lacks", 9, 12, "1.0.0", "9", "12/?", 0.0f, true },
        { "a newer app is needed", 2, 0, "1.5.0", "2", "0/20", 0.0f, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        orvani::CloudSaveProgress server;
        server.level = c.level;
        server.xp = c.xp;
        server.balance = 120;
        server.hardBalance = 7;
        server.minimumSupportedVersion = c.minimumVersion;
        auto& screen = Open(server, CloudSaveConflictType::Cloud);
        const auto& half = *screen.serverProgressPresenter;
        EXPECT_EQ(half.levelLabel->Text(), c.levelText);
        EXPECT_EQ(half.reputationLabel->Text(), c.reputationText);
        EXPECT_FLOAT_EQ(half.reputationBar->GetValue(), c.bar);
        EXPECT_EQ(half.coinsLabel->Text(), "120");
        EXPECT_EQ(half.gemsLabel->Text(), "7");
        EXPECT_EQ(half.confirmButton->GetGameObject().ActiveSelf(), c.confirmShown);
        EXPECT_EQ(half.versionConflictButton->GetGameObject().ActiveSelf(), !c.confirmShown);
        // The same save as the device's own never asks for an update.
        EXPECT_TRUE(screen.localProgressPresenter->confirmButton->GetGameObject().ActiveSelf());
        screen.Close();
        // The frames let the close play out before the next case pushes a screen of the same type.
        RunFrames(30);
    }
}

TEST_F(CloudSaveConflictScreenTest, TheBackKeyLeavesItOpenAndKeepingTheDeviceSaveNamesTheAccount)
{
    auto& screen = Open({}, CloudSaveConflictType::Login);
    PressBack();
    RunFrames(5);
    EXPECT_EQ(Top<CloudSaveConflictScreen>(), &screen);

    // The popup is expected on top of the stack at once, with no frame run in between.
    screen.OnKeepLocalProgressClick();
    auto* confirmation = Top<CloudSaveConfirmationPopup>();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->text->Text(),
        "You will keep playing the local version. You will not be logged into Facebook, and your progress will not "
        "be saved to the cloud.");
    EXPECT_EQ(confirmation->noButtonText->Text(), "Cancel");
    EXPECT_EQ(confirmation->yesButtonText->Text(), "Confirm");
    // Cancel returns to the screen, which is still waiting for a choice.
    confirmation->NoButtonClicked();
    RunFrames(30);
    EXPECT_EQ(Top<CloudSaveConflictScreen>(), &screen);
}

} // namespace
