#pragma once

#include "platform/core/Task.h"

#include <optional>
#include <string>

namespace lumvale {

// Local reminders for producers and chests; LumvaleNotificationManager implements it. Scheduling
// gives the reminder's id, or none when notifications are off.
class IItemNotifications {
public:
    virtual ~IItemNotifications() = default;
    virtual engine::Task<std::optional<std::string>> ScheduleProducerRefreshedNotification(
        std::string itemName, float seconds)
        = 0;
    virtual void CancelProducerRefreshedNotification(const std::string& id) = 0;
    virtual engine::Task<std::optional<std::string>> ScheduleChestOpenedNotification(
        std::string itemName, float seconds)
        = 0;
    virtual void CancelChestOpenedNotification(const std::string& id) = 0;
};

} // namespace lumvale
