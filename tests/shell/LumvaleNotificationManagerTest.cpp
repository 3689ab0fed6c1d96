/*
 * Checks how LumvaleNotificationManager schedules, stores, cancels and reports local
 * notifications. The switches in Settings and the push permission decide what may be scheduled,
 * the notification center holds the schedule, and NotificationStorage keeps a stored list per
 * category; the tests compare these with each other. Changing a switch also makes the manager ask
 * the producers to schedule again. Restart followed by Make plays a new start of the game, with
 * the stored list and the center's schedule carried over.
 */
#include "NotificationTestSupport.h"

#include "platform/device/Preferences.h"
#include "services/storage/PreferencesEx.h"
#include "shell/AndroidNotificationRegistrar.h"
#include "shell/LumvaleNotificationManager.h"
#include "shell/NotificationStorage.h"

#include <gtest/gtest.h>

namespace {

using lumvale::LumvaleNotificationManager;
using orvani::PermissionStatus;

// Producers on a board; scheduling keeps the id and, like a careless caller, does not cancel the
// one it held before.
struct Producers : lumvale::IProducerReminders {
    struct Producer {
        std::string name;
        bool charging = false;
        std::optional<std::string> id;
    };
    void ScheduleChargingProducers() override
    {
        // Result() is read without waiting because scheduling completes at once here. A refused
        // reminder gives no id, so the producer then loses the id it held.
        for (auto& producer : board)
            if (producer.charging)
                producer.id = manager->ScheduleProducerRefreshedNotification(producer.name, 600).Result();
    }
    // Not owned. Make points it at the current manager; it must be set before a charging producer
    // is asked to schedule.
    LumvaleNotificationManager* manager = nullptr;
    std::vector<Producer> board;
};

class LumvaleNotificationManagerTest : public shelltest::NotificationFixture {
protected:
    // Creates the component and connects it to the producers and settings. The producers get the
    // manager before Initialize, so a request to schedule during it would already find one.
    // Settings are loaded just once, so switches set by a test stay as they are across a Restart.
    LumvaleNotificationManager& Make()
    {
        object = &engine::GameObject::Create("Notifications");
        auto& manager = object->AddComponent<LumvaleNotificationManager>();
        producers.manager = &manager;
        if (!settings.Loaded())
            settings.Load();
        manager.Initialize(settings, &producers);
        return manager;
    }
    // Plays the end of the process. The frame lets the destroyed object go before the center is
    // reset, and the reference that Make returned must not be used afterwards; call Make again for
    // a new one.
    void Restart()
    {
        engine::Destroy(*object);
        RunFrames(1);
        engine::LocalNotificationCenter::ResetCurrent();
    }
    static std::vector<lumvale::StoredNotificationData> Stored(const char* category)
    {
        // Loads afresh on each call, so tests see what was really stored and not what a manager
        // holds in memory.
        return lumvale::NotificationStorage::Load().GetChannelNotifications(category);
    }

    lumvale::Settings settings;
    Producers producers;
    // Null until Make has run, and Restart dereferences it, so Make has to come first.
    engine::GameObject* object = nullptr;
};

TEST_F(LumvaleNotificationManagerTest, SchedulingFollowsThePermissionAndTheSwitches)
{
    struct Case {
        PermissionStatus permission;
        bool master, energy, producer, chest;
        bool energyOn, producerOn, chestOn;
    };
    // An expected column is true only when the permission is Authorized, the master switch is on
    // and that kind's switch is on. In the second row energy and chest are off, so just the
    // producer's reminder is expected; the fourth row has the master off and expects none.
    const Case cases[] = {
        { PermissionStatus::Authorized, true, true, true, true, true, true, true },
        { PermissionStatus::Authorized, true, false, true, false, false, true, false },
        { PermissionStatus::Authorized, true, true, false, true, true, false, true },
        { PermissionStatus::Authorized, false, true, true, true, false, false, false },
        { PermissionStatus::NotDetermined, true, true, true, true, false, false, false },
        { PermissionStatus::Denied, true, true, true, true, false, false, false },
        { PermissionStatus::Provisional, true, true, true, true, false, false, false },
        { PermissionStatus::Ephemeral, true, true, true, true, false, false, false },
    };
    auto& manager = Make();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "permission " << static_cast<int>(c.permission) << " master " << c.master
                                        << " kinds " << c.energy << c.producer << c.chest);
        // Clears what the row before scheduled; otherwise its entries would count towards this
        // row's sizes.
        manager.CancelAllNotifications();
        push->status = c.permission;
        // The master switch resets the kinds, so it goes first.
        settings.SetNotificationsEnabled(c.master);
        settings.SetEnergyRefreshedNotificationsEnabled(c.energy);
        settings.SetProducerRefreshedNotificationsEnabled(c.producer);
        settings.SetChestOpenedNotificationsEnabled(c.chest);

        manager.ScheduleEnergyRefreshedNotification(60);
        auto producer = manager.ScheduleProducerRefreshedNotification("Tree", 60);
        auto chest = manager.ScheduleChestOpenedNotification("Chest", 60);
        // Result() is read below, so the tasks must be complete. The energy call hands back
        // nothing used here and is checked through the storage instead.
        ASSERT_TRUE(producer.IsCompleted() && chest.IsCompleted());

        EXPECT_EQ(Stored(LumvaleNotificationManager::EnergyRefreshedKey).size(), c.energyOn ? 1u : 0u);
        EXPECT_EQ(producer.Result().has_value(), c.producerOn);
        EXPECT_EQ(chest.Result().has_value(), c.chestOn);
        // The board is empty in this test, so the producers add nothing of their own when the
        // switches change and one entry is the exact count.
        EXPECT_EQ(Stored(LumvaleNotificationManager::ProducerRefreshedKey).size(), c.producerOn ? 1u : 0u);
    }
}

TEST_F(LumvaleNotificationManagerTest, StoredScheduleSurvivesARestart)
{
    auto& manager = Make();
    manager.ScheduleEnergyRefreshedNotification(30);
    // A second energy reminder replaces the first. Ids count up with each one scheduled: energy
    // takes 1 and 2, Tree 3, the chests 4 and 5, so 2, 3 and 5 are left in the text below.
    manager.ScheduleEnergyRefreshedNotification(90);
    const auto producer = manager.ScheduleProducerRefreshedNotification("Tree", 60).Result();
    const auto firstChest = manager.ScheduleChestOpenedNotification("Chest", 60).Result();
    const auto chest = manager.ScheduleChestOpenedNotification("Big Chest", 120).Result();
    ASSERT_TRUE(producer && chest && firstChest);
    // The second chest withdrew the first from the center as well, not just from the storage.
    EXPECT_EQ(Center().CheckScheduledNotificationStatus(std::stoi(*firstChest)), engine::NotificationStatus::Unknown);
    // The title takes the item's name.
    EXPECT_EQ(Center().IntentOf(std::stoi(*chest))->Notification.Title, "Big Chest has opened!");

    const std::string expected = R"({"storedChannelsData":[{"channelId":"Energy Refreshed","notifications":[{"id":2,)"
                                 R"("channelId":"Energy Refreshed","data":"energy_refreshed"}]},)"
                                 R"({"channelId":"Producer Refreshed","notifications":[{"id":3,)"
                                 R"("channelId":"Producer Refreshed","data":"producer_refreshed"}]},)"
                                 R"({"channelId":"Chest Opened","notifications":[{"id":5,"channelId":"Chest Opened",)"
                                 R"("data":"chest_opened"}]}]})";
    // Compared as text, so the names, their order and the preference key are all pinned.
    EXPECT_EQ(engine::Preferences(engine::Preferences::DefaultFile()).GetString("AndroidNotificationStoragePushKey"),
        expected);

    Restart();
    auto& again = Make();
    EXPECT_EQ(Center().CheckScheduledNotificationStatus(std::stoi(*chest)), engine::NotificationStatus::Scheduled);
    again.CancelChestOpenedNotification(*chest);
    // An empty id cancels nothing: the producer's entry is still stored below.
    again.CancelProducerRefreshedNotification("");
    EXPECT_EQ(Center().CheckScheduledNotificationStatus(std::stoi(*chest)), engine::NotificationStatus::Unknown);
    EXPECT_TRUE(Stored(LumvaleNotificationManager::ChestOpenedKey).empty());
    ASSERT_EQ(Stored(LumvaleNotificationManager::ProducerRefreshedKey).size(), 1u);

    // Deleting all data withdraws what the device still has scheduled.
    again.CancelAllNotifications();
    EXPECT_EQ(Center().CheckScheduledNotificationStatus(std::stoi(*producer)), engine::NotificationStatus::Unknown);
    // 2 is the id of the second energy reminder, as in the text above. Neither it nor the
    // producer's was scheduled by this manager, so cancelling has to work from what was stored.
    EXPECT_EQ(Center().CheckScheduledNotificationStatus(2), engine::NotificationStatus::Unknown);
    EXPECT_TRUE(lumvale::NotificationStorage::Load().storedChannelsData.empty());
}

TEST_F(LumvaleNotificationManagerTest, SettingsChangesLeaveOneReminderPerRechargingProducer)
{
    producers.board = { { "Tree", true, {} }, { "Oven", true, {} }, { "Quarry", false, {} } };
    auto& manager = Make();
    // The producers are asked to schedule now too, but with their switch off they get no id and
    // nothing is stored.
    settings.SetProducerRefreshedNotificationsEnabled(false);
    EXPECT_TRUE(Stored(LumvaleNotificationManager::ProducerRefreshedKey).empty());
    settings.SetProducerRefreshedNotificationsEnabled(true);
    // Another switch raises the same event; the producers schedule again.
    settings.SetChestOpenedNotificationsEnabled(false);

    const auto stored = Stored(LumvaleNotificationManager::ProducerRefreshedKey);
    // Two entries and not four: the producers never cancel, so the manager must drop the earlier
    // reminders before they schedule again.
    ASSERT_EQ(stored.size(), 2u);
    // The right side is an optional; an empty one equals no string, so a missing id fails here as
    // well.
    EXPECT_EQ(std::to_string(stored[0].id), producers.board[0].id);
    EXPECT_EQ(std::to_string(stored[1].id), producers.board[1].id);
    EXPECT_FALSE(producers.board[2].id);
    for (const auto& entry : stored)
        EXPECT_EQ(Center().CheckScheduledNotificationStatus(entry.id), engine::NotificationStatus::Scheduled);

    // The master switch off clears every kind.
    manager.ScheduleEnergyRefreshedNotification(60);
    settings.SetNotificationsEnabled(false);
    EXPECT_TRUE(lumvale::NotificationStorage::Load().storedChannelsData.empty());
}

TEST_F(LumvaleNotificationManagerTest, NotificationsShownOrOpenedAreReported)
{
    auto& manager = Make();
    manager.ScheduleEnergyRefreshedNotification(5);
    const auto chest = manager.ScheduleChestOpenedNotification("Chest", 60).Result();
    std::vector<std::string> runtime;
    auto subscription = manager.RuntimePushDetected.Subscribe(
        [&](const lumvale::NotificationCallbackData& d) { runtime.push_back(d.id); });
    // Six seconds pass the energy reminder's five but not the chest's sixty, so exactly one
    // notification is shown.
    clock.Advance(6);
    RunFrames(1);
    ASSERT_EQ(runtime.size(), 1u);
    EXPECT_TRUE(Stored(LumvaleNotificationManager::EnergyRefreshedKey).empty());
    ASSERT_EQ(recorded.events.size(), 1u);
    // A notification that appears while the game runs is reported under this name; the one that
    // opens the game is reported as PushNotification_Received below.
    EXPECT_EQ(recorded.events[0].Name, "PushNotification_Opened");
    EXPECT_EQ(recorded.events[0].Payload.value().at("template_id"), "Energy Refreshed");

    // The player opens the game from the chest's notification; a second focus gain reports nothing.
    Center().SetLastNotificationIntent(Center().IntentOf(std::stoi(*chest)));
    manager.NotificationRegistrar()->OnApplicationFocused(true, std::nullopt);
    manager.NotificationRegistrar()->OnApplicationFocused(true, std::nullopt);
    // Two focus gains add one event, so the total goes from 1 to 2.
    ASSERT_EQ(recorded.events.size(), 2u);
    EXPECT_EQ(recorded.events[1].Name, "PushNotification_Received");
    EXPECT_EQ(recorded.events[1].ArgumentValue, "client");
    EXPECT_TRUE(Stored(LumvaleNotificationManager::ChestOpenedKey).empty());
}

TEST_F(LumvaleNotificationManagerTest, RefusedRegistrationsStoreNothing)
{
    auto& manager = Make();
    // One millisecond in the past is already too late, while the repeated request below, due
    // exactly now, is accepted.
    const auto past = manager.RegisterNotification(std::string(LumvaleNotificationManager::EnergyRefreshedKey),
        lumvale::NotificationTimeInfo(clock.LocalNow() - engine::TimeSpan::FromMilliseconds(1), 1, {}));
    const auto unknown
        = manager.RegisterNotification(std::string("Nope"), lumvale::NotificationTimeInfo(clock.LocalNow(), 1, {}));
    const auto repeated = manager.RegisterNotification(std::string(LumvaleNotificationManager::EnergyRefreshedKey),
        lumvale::NotificationTimeInfo(clock.LocalNow(), 3, engine::TimeSpan::FromSeconds(3600)));
    EXPECT_FALSE(past.Result());
    EXPECT_FALSE(unknown.Result());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Trying to find category: Nope that doesn't exist in config"), 1);
    // Both refused requests end in this warning: the late one and the one with the unknown
    // category.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "No valid data to schedule notifications"), 2);
    ASSERT_EQ(repeated.Result()->size(), 3u);
    const auto third = Center().IntentOf(std::stoi((*repeated.Result())[2]));
    // Three notifications an hour apart fall at 0, 3600 and 7200 seconds from now, so the one at
    // index 2 is due after 7200. The clock stands still in this test, which makes the times
    // comparable.
    EXPECT_EQ(third->Notification.FireTime, clock.LocalNow() + engine::TimeSpan::FromSeconds(7200));
    EXPECT_EQ(Stored(LumvaleNotificationManager::EnergyRefreshedKey).size(), 3u);
}

} // namespace
