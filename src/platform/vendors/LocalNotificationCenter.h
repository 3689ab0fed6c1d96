#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/core/FrameLoop.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class NotificationImportance : std::int32_t { Low = 2, High = 4 };

struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    NotificationImportance Importance = NotificationImportance::High;
    bool CanBypassDnd = false;
    bool CanShowBadge = false;
    bool EnableLights = false;
    bool EnableVibration = false;
    std::vector<std::int64_t> VibrationPattern;
    // 0 private, 1 public, -1 secret.
    std::int32_t LockScreenVisibility = 0;
};

// One notification to show once, at a local date and time.
struct LocalNotification {
    std::string Title;
    std::string Text;
    std::string SmallIcon;
    std::string LargeIcon;
    std::string IntentData;
    DateTime FireTime;
};

enum class NotificationStatus : std::int32_t { Unknown = 0, Scheduled = 1, Delivered = 2 };

// The notification behind an intent (a launch from the tray, or one shown while running).
struct NotificationIntent {
    std::int32_t Id = 0;
    std::string ChannelId;
    LocalNotification Notification;
};

// The device's local-notification center: channels, one-time notifications by id, their status
// and the intent that opened the app. The schedule is kept in a file of the data folder, so a
// restart finds what was scheduled before; a notification that fell due while the game was away
// counts as delivered. While the game runs (RunOn), a due notification is written to the log,
// handed to the desktop presenter and reported through NotificationReceived.
class LocalNotificationCenter {
public:
    // Shows a notification on the desktop; false when nothing could show it.
    using Presenter = std::function<bool(const std::string& title, const std::string& text)>;

    explicit LocalNotificationCenter(std::filesystem::path file);
    ~LocalNotificationCenter();
    LocalNotificationCenter(const LocalNotificationCenter&) = delete;
    LocalNotificationCenter& operator=(const LocalNotificationCenter&) = delete;

    // The center of the current data folder ("local_notifications.json"), loaded on first use and
    // again when the data folder changed since.
    static LocalNotificationCenter& Current();
    // Forgets the process's center, as a restart of the app does; the next Current() reads the file.
    static void ResetCurrent();
    static std::filesystem::path DefaultFile();

    std::vector<NotificationChannel> GetNotificationChannels() const;
    // Replaces a channel of the same id.
    void RegisterNotificationChannel(NotificationChannel channel);

    // Throws std::invalid_argument for a channel that is not registered.
    std::int32_t SendNotification(const LocalNotification& notification, const std::string& channelId);
    // Removes a scheduled or shown notification; an unknown id changes nothing.
    void CancelNotification(std::int32_t id);
    void CancelAllNotifications();
    NotificationStatus CheckScheduledNotificationStatus(std::int32_t id) const;

    // The notification whose tap opened or resumed the app, or none.
    std::optional<NotificationIntent> GetLastNotificationIntent() const;
    // What the backend reports when the player opens the app from the tray; a test sets it too.
    void SetLastNotificationIntent(std::optional<NotificationIntent> intent);
    // The intent of a notification the center knows; none for an unknown id.
    std::optional<NotificationIntent> IntentOf(std::int32_t id) const;

    // Delivers due notifications with the loop's local time on every tick while registered.
    FrameLoop::Registration RunOn(FrameLoop& loop);
    // Delivers every scheduled notification due at localNow, in fire-time order.
    void DeliverDue(DateTime localNow);

    // Raised for each notification shown while the game runs.
    Event<const NotificationIntent&> NotificationReceived;

    void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    // "notify-send" found on PATH, run with an argument vector; false when there is none.
    static bool ShowWithNotifySend(const std::string& title, const std::string& text);

    const std::filesystem::path& File() const { return file_; }

private:
    struct Entry {
        std::int32_t id = 0;
        std::string channelId;
        LocalNotification notification;
        NotificationStatus status = NotificationStatus::Scheduled;
    };

    void Load();
    void Save() const;
    Entry* Find(std::int32_t id);
    const Entry* Find(std::int32_t id) const;

    std::filesystem::path file_;
    std::vector<NotificationChannel> channels_;
    std::vector<Entry> entries_;
    std::int32_t nextId_ = 1;
    // False while a schedule file that could be neither read nor moved aside stays in place.
    bool writable_ = true;
    std::optional<NotificationIntent> lastIntent_;
    Presenter presenter_ = &LocalNotificationCenter::ShowWithNotifySend;
};

} // namespace engine
