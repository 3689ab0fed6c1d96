/*
 * Checks how the notification settings screen combines the player's stored wish with the
 * permission the system grants. Each test sets the permission and stored flags first, opens the
 * screen, then works its switches and compares what is shown with what is stored. The two can
 * differ: a switch may show off while the stored flag stays on. Permission changes reach the open
 * screen through an event on the push service.
 */
#include "ExtrasFixture.h"

#include "platform/vendors/AndroidDevice.h"
#include "screenkit/OrvaniToggle.h"

#include <gtest/gtest.h>

using namespace lumvale;
using orvani::PermissionStatus;

namespace {

class NotificationSettingsScreenTest : public extrastest::ExtrasFixture {
protected:
    NotificationSettingsScreen& Open()
    {
        auto* screen = host->Push<NotificationSettingsScreen>(false);
        EXPECT_NE(screen, nullptr);
        RunFrames(1);
        return *screen;
    }

    // The device instance is shared and its list keeps growing, so callers compare the count
    // before and after an action instead of expecting a fixed total.
    std::size_t SettingsPagesOpened() const { return engine::AndroidDevice::Instance().startedActivities.size(); }
};

// One row of the master switch table. The stored flag and the shown state have separate
// expectations because without a granted permission the switch shows off whatever is stored.
struct MasterCase {
    const char* title;
    PermissionStatus status;
    bool storedFlag;
    bool switchTo;
    bool shownAfter;
    bool storedAfter;
    bool settingsPage;
    int prompts;
};

TEST_F(NotificationSettingsScreenTest, MasterSwitchByPermission)
{
    const MasterCase cases[] = {
        { "denied: on opens the settings page and shows off", PermissionStatus::Denied, false, true, false, true, true,
            0 },
        { "undetermined: on asks, granted shows on", PermissionStatus::NotDetermined, false, true, true, true, false,
            1 },
        { "authorized: on", PermissionStatus::Authorized, false, true, true, true, false, 0 },
        { "authorized: off", PermissionStatus::Authorized, true, false, false, false, false, 0 },
        { "missing permission: off keeps the flag", PermissionStatus::Denied, true, false, false, true, false, 0 },
        { "provisional is not granted", PermissionStatus::Provisional, true, true, false, true, false, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        push->status = c.status;
        // The push service serves all rows, so prompts counted in an earlier row must not carry
        // over.
        push->asked = 0;
        settings.SetNotificationsEnabled(c.storedFlag);
        const auto pagesBefore = SettingsPagesOpened();
        auto& screen = Open();
        // Calls the handler directly, so the request is made whatever the switch shows at that
        // moment.
        screen.OnMasterToggleChanged(c.switchTo);
        EXPECT_EQ(screen.masterToggle->IsOn(), c.shownAfter);
        EXPECT_EQ(settings.NotificationsEnabled(), c.storedAfter);
        EXPECT_EQ(SettingsPagesOpened() - pagesBefore, c.settingsPage ? 1u : 0u);
        EXPECT_EQ(push->asked, c.prompts);
        auto closed = host->Pop(false);
        RunFrames(2);
    }
}

TEST_F(NotificationSettingsScreenTest, PerKindSwitchesAreLockedWhileOffAndFollowAGrantedPermission)
{
    push->status = PermissionStatus::Denied;
    settings.SetNotificationsEnabled(true);
    settings.SetChestOpenedNotificationsEnabled(true);
    auto& screen = Open();
    for (auto* toggle : { screen.energyRefreshedToggle, screen.producerRefreshedToggle, screen.chestOpenedToggle }) {
        EXPECT_FALSE(toggle->IsOn());
        EXPECT_FALSE(toggle->IsInteractable());
    }
    // The direct call gets past the locked switch, yet the stored flag must survive: a locked
    // switch shows off, and saving that would lose the player's choice.
    screen.OnChestOpenedToggleChanged(false);
    EXPECT_TRUE(settings.ChestOpenedNotificationsEnabled());

    // The player granted it in the system settings; the change reaches the open screen.
    push->status = PermissionStatus::Authorized;
    push->OnPermissionStatusChanged.Invoke(PermissionStatus::Authorized);
    // The wish was already stored as on, so the event alone turns the switch on, without a new
    // tap.
    EXPECT_TRUE(screen.masterToggle->IsOn());
    EXPECT_TRUE(screen.energyRefreshedToggle->IsInteractable());
    // Flipping the current state keeps the check independent of the flag's default.
    screen.energyRefreshedToggle->SetIsOn(!screen.energyRefreshedToggle->IsOn());
    EXPECT_EQ(settings.EnergyRefreshedNotificationsEnabled(), screen.energyRefreshedToggle->IsOn());

    // Closed, the screen no longer follows the permission.
    auto closed = host->Pop(false);
    RunFrames(2);
    // A listener left behind would be called for a screen that is already closed.
    EXPECT_EQ(push->OnPermissionStatusChanged.Count(), 0u);
}

} // namespace
