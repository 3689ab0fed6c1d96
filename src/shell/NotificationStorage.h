#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumvale {

struct StoredNotificationData {
    std::int32_t id = 0;
    std::string channelId;
    std::string data;
};

struct StoredNotificationChannelData {
    std::string channelId;
    std::vector<StoredNotificationData> notifications;
};

// The ids of the scheduled notifications per category, as JSON text in the preferences. Every
// change is saved and flushed at once.
class NotificationStorage {
public:
    static constexpr const char* PrefsKey = "AndroidNotificationStoragePushKey";
    // Where a stored text that does not read is kept, so the next save does not lose it.
    static constexpr const char* CorruptKey = "AndroidNotificationStoragePushKey_corrupt";

    // The stored schedule; an empty one when there is none. Unreadable text is logged, kept aside
    // and replaced by an empty schedule.
    static NotificationStorage Load();

    void AddNotification(std::int32_t notificationId, const std::string& channel, const std::string& data);
    void RemoveNotification(std::int32_t notificationId, const std::string& channel);
    std::vector<StoredNotificationData> GetChannelNotifications(const std::string& channel) const;
    void Save() const;

    std::string ToText() const;

    std::vector<StoredNotificationChannelData> storedChannelsData;
};

} // namespace lumvale
