/*
 * Drives the player's settings through their setters and checks what follows: the value kept, the
 * record saved under the local key, the analytics event and, for sound, the switch being applied.
 * Load comes first and takes its values from the remote "default_settings" when nothing has been
 * saved. After that, setting a value it already has logs nothing. The notification switches also
 * depend on each other and on the device's permission, which the last two tests cover.
 */
#include "NotificationTestSupport.h"

#include "shell/MergeSave.h"
#include "shell/Settings.h"

#include <gtest/gtest.h>

namespace {

using orvani::PermissionStatus;

// Keeps each value it is given, so a test sees how often the switch was applied and not just its
// last state.
struct Sound : lumvale::ISoundSwitch {
    void SetSoundEnabled(bool enabled) override { applied.push_back(enabled); }
    std::vector<bool> applied;
};

class SettingsTest : public shelltest::NotificationFixture {
protected:
    // Reduces each event to a short name for what changed: the payload's "details" if present,
    // otherwise the argument type, or an empty string when that is not set either.
    std::vector<std::string> Details() const
    {
        std::vector<std::string> details;
        for (const auto& e : recorded.events)
            details.push_back(
                e.Payload && e.Payload->count("details") ? *e.Payload->at("details") : e.ArgumentType.value_or(""));
        return details;
    }
    // Declared before the settings, which are given its address when they are built.
    Sound sound;
    lumvale::Settings settings { &sound };
};

TEST_F(SettingsTest, SeededFromRemoteDefaultsAndChangesAreSavedAndLogged)
{
    SetRemote({ { "default_settings",
        { { "music_enabled", true }, { "sound_enabled", false }, { "notifications_enabled", true },
            { "energy_refreshed_notifications_enabled", false }, { "producer_refreshed_notifications_enabled", true },
            { "chest_opened_notifications_enabled", false }, { "language", "de-DE" } } } });
    int raised = 0;
    // Subscribed before Load because loading raises the event itself, once.
    auto subscription = settings.NotificationsSettingChanged.Subscribe([&] { ++raised; });
    settings.Load();
    EXPECT_EQ(sound.applied, std::vector<bool> { false });
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(settings.EnergyRefreshedNotificationsEnabled());
    EXPECT_EQ(settings.Language(), "de-DE");

    settings.SetMusicEnabled(true);
    EXPECT_TRUE(recorded.events.empty()) << "an unchanged value logs nothing";
    settings.SetLanguage("fr-FR");
    ASSERT_EQ(recorded.events.size(), 1u);
    EXPECT_EQ(recorded.events[0].Name, "Settings_Change");
    EXPECT_EQ(recorded.events[0].ScreenName, "Settings");
    EXPECT_EQ(recorded.events[0].ArgumentValue, "fr-FR");
    EXPECT_EQ(recorded.events[0].Payload.value().at("original_value"), "de-DE");

    const auto stored = lumvale::MergeSave::LocalLoad<nlohmann::json>("settings", {});
    // The record is saved whole. It also holds the device setting, which the remote defaults do
    // not name, and only the language differs from the values it was seeded with.
    EXPECT_EQ(stored, nlohmann::json::parse(R"({"music_enabled":true,"sound_enabled":false,
        "notifications_device_setting":0,"notifications_enabled":true,"energy_refreshed_notifications_enabled":false,
        "producer_refreshed_notifications_enabled":true,"chest_opened_notifications_enabled":false,
        "language":"fr-FR"})"));
}

TEST_F(SettingsTest, MasterSwitchOffResetsTheKindsFirst)
{
    // Loaded before the new defaults arrive, so the three kinds are still on. Switching the master
    // off then resets them to the new defaults, all off, and each logs its change before the
    // master does.
    settings.Load();
    SetRemote({ { "default_settings",
        { { "music_enabled", true }, { "sound_enabled", true }, { "notifications_enabled", true },
            { "energy_refreshed_notifications_enabled", false }, { "producer_refreshed_notifications_enabled", false },
            { "chest_opened_notifications_enabled", false }, { "language", "en-US" } } } });
    settings.SetNotificationsEnabled(false);
    EXPECT_EQ(
        Details(), (std::vector<std::string> { "energy_refreshed", "producer_refreshed", "chest_opened", "all" }));
    EXPECT_EQ(recorded.events.back().ArgumentValue, "off");
    EXPECT_EQ(recorded.events.back().Payload.value().at("original_value"), "on");
}

TEST_F(SettingsTest, DevicePermissionChanges)
{
    SetRemote({ { "default_settings",
        { { "music_enabled", true }, { "sound_enabled", true }, { "notifications_enabled", true },
            { "energy_refreshed_notifications_enabled", true }, { "producer_refreshed_notifications_enabled", false },
            { "chest_opened_notifications_enabled", true }, { "language", "en-US" } } } });
    settings.SetNotificationsDeviceSetting(PermissionStatus::Denied);
    EXPECT_FALSE(settings.Loaded()) << "ignored before Load";
    settings.Load();

    struct Step {
        PermissionStatus status;
        bool master, energy, producer, chest;
    };
    // The steps build on each other. The first denial turns off only the master, leaving the
    // producer kind off and the other two on, as seeded. Permission then turns on the master and
    // all three kinds. The second denial again clears only the master, so the producer kind stays
    // on and does not return to its default.
    const Step steps[] = {
        // The first answer keeps the remote defaults for the kinds.
        { PermissionStatus::Denied, false, true, false, true },
        { PermissionStatus::Authorized, true, true, true, true },
        { PermissionStatus::Denied, false, true, true, true },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(static_cast<int>(step.status));
        settings.SetNotificationsDeviceSetting(step.status);
        EXPECT_EQ(settings.StoredNotificationsDeviceSetting(), step.status);
        EXPECT_EQ(settings.NotificationsEnabled(), step.master);
        EXPECT_EQ(settings.EnergyRefreshedNotificationsEnabled(), step.energy);
        EXPECT_EQ(settings.ProducerRefreshedNotificationsEnabled(), step.producer);
        EXPECT_EQ(settings.ChestOpenedNotificationsEnabled(), step.chest);
    }
    // A new object can know the last permission only from the saved record.
    lumvale::Settings reloaded;
    reloaded.Load();
    EXPECT_EQ(reloaded.StoredNotificationsDeviceSetting(), PermissionStatus::Denied);
}

} // namespace
