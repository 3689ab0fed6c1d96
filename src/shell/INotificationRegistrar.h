#pragma once

#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "shell/NotificationRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumvale {

// Talks to the device's notification center for the notification manager.
class INotificationRegistrar {
public:
    using Ids = std::optional<std::vector<std::string>>;

    virtual ~INotificationRegistrar() = default;

    virtual engine::Event<const NotificationCallbackData&>& AppLaunchFromPushDetected() = 0;
    virtual engine::Event<const std::string&, const std::vector<NotificationCallbackData>&>&
    AppLaunchDeliveredDetected()
        = 0;
    virtual engine::Event<const NotificationCallbackData&>& RuntimePushClickDetected() = 0;
    virtual engine::Event<const NotificationCallbackData&>& RuntimePushDetected() = 0;

    virtual void Initialize() = 0;
    virtual void Dispose() = 0;
    // The ids of the scheduled showings in order; none when the registration was refused.
    virtual engine::Task<Ids> RegisterNotification(NotificationInfo info, NotificationTimeInfo timeInfo) = 0;
    virtual void CancelNotification(const std::string& id, const std::string& categoryId) = 0;
    virtual void CancelNotification(std::int32_t id, const std::string& categoryId) = 0;
    virtual void ResetCategory(const std::string& categoryId) = 0;
    // Every stored notification of every category, and whatever else the center still holds.
    virtual void CancelAll() = 0;
    virtual void OnApplicationFocused(bool focus, std::optional<std::string> categoryIdToCheck) = 0;
    virtual void CheckAppLaunchFromPush() = 0;
    virtual engine::Task<> CheckAppLaunchDelivered(std::string categoryId) = 0;
};

} // namespace lumvale
