#pragma once

#include "shell/IEnergyReminders.h"
#include "shell/IItemNotifications.h"
#include "shell/NotificationManager.h"
#include "shell/Settings.h"

#include <optional>
#include <string>

namespace lumvale {

// The board's producers as the scheduler reaches them; the composition root adapts the board.
class IProducerReminders {
public:
    virtual ~IProducerReminders() = default;
    // Every producer on the board that is recharging schedules its reminder again.
    virtual void ScheduleChargingProducers() = 0;
};

// The game's reminders: energy full again, a producer recharged, a chest opened. Each kind is on
// only while the device allows notifications, the master setting is on and its own setting is on.
class LumvaleNotificationManager : public NotificationManager, public IEnergyReminders, public IItemNotifications {
public:
    static constexpr const char* EnergyRefreshedKey = "Energy Refreshed";
    static constexpr const char* ProducerRefreshedKey = "Producer Refreshed";
    static constexpr const char* ChestOpenedKey = "Chest Opened";

    using NotificationManager::NotificationManager;

    static LumvaleNotificationManager* Instance();

    // producers may be null (no board in the scene).
    void Initialize(Settings& settings, IProducerReminders* producers);

    bool NotificationsEnabled() const;
    bool EnergyRefreshedNotificationsEnabled() const;
    bool ProducerRefreshedNotificationsEnabled() const;
    bool ChestOpenedNotificationsEnabled() const;

    // Replaces the pending energy reminder.
    void ScheduleEnergyRefreshedNotification(std::int64_t seconds) override;
    // The reminder's id; none when the kind is off or the registration was refused.
    engine::Task<std::optional<std::string>> ScheduleProducerRefreshedNotification(
        std::string itemName, float seconds) override;
    // Replaces the pending chest reminder.
    engine::Task<std::optional<std::string>> ScheduleChestOpenedNotification(
        std::string itemName, float seconds) override;
    // An empty id is ignored.
    void CancelProducerRefreshedNotification(const std::string& id) override;
    void CancelChestOpenedNotification(const std::string& id) override;
    void ClearAllEnergyRefreshedNotifications() override;
    void ClearAllProducerRefreshedNotifications();
    void ClearAllChestOpenedNotifications();

    void OnNotificationsSettingChanged();

protected:
    void OnAppLaunchFromPushDetected(const NotificationCallbackData& data) override;
    void OnRuntimePushDetected(const NotificationCallbackData& data) override;

private:
    engine::Task<std::optional<std::string>> ScheduleItemNotification(
        std::string categoryId, std::string itemName, float seconds, bool replacePending);
    static NotificationTimeInfo OnceIn(double seconds);

    Settings* settings_ = nullptr;
    IProducerReminders* producers_ = nullptr;
    engine::Subscription settingsChanged_;
};

} // namespace lumvale
