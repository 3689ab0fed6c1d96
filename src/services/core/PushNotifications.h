#pragma once

#include "platform/core/Event.h"
#include "platform/core/Task.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orvani {

enum class PermissionStatus { NotDetermined = 0, Denied = 1, Authorized = 2, Provisional = 3, Ephemeral = 4 };

// A notification's data: a JSON object of text to value.
using PushPayload = nlohmann::json;

class IPushNotificationsAnalyticsDelegate {
public:
    virtual ~IPushNotificationsAnalyticsDelegate() = default;
    virtual void LogPermissionAuthorized() = 0;
    virtual void LogPermissionDenied() = 0;
    virtual void LogNotificationReceived(const PushPayload& payload) = 0;
    virtual void LogNotificationOpened(const PushPayload& payload) = 0;
};

// The push-notification service the facade keeps for the process.
class IPushNotifications {
public:
    virtual ~IPushNotifications() = default;

    engine::Event<> OnPushNotificationOpened;
    engine::Event<> OnPushNotificationReceived;
    engine::Event<orvani::PermissionStatus> OnPermissionStatusChanged;

    // None until the SDK reported the ids.
    virtual std::optional<std::string> PushToken() const = 0;
    virtual std::optional<std::string> UserId() const = 0;
    virtual orvani::PermissionStatus PermissionStatus() const = 0;
    virtual std::shared_ptr<IPushNotificationsAnalyticsDelegate> AnalyticsDelegate() const = 0;
    virtual void SetAnalyticsDelegate(std::shared_ptr<IPushNotificationsAnalyticsDelegate> delegate) = 0;

    // Adds the push service's start component to the facade's host object.
    virtual void Init() = 0;
    // Runs the callback once the ids are known: at once when they are.
    virtual void OnFinish(std::function<void()> callback) = 0;
    virtual std::optional<std::string> GetTag(const std::string& tagName) const = 0;
    virtual void SetTag(const std::string& tagName, const std::string& tagValue) = 0;
    virtual void DeleteTag(const std::string& tagName) = 0;
    virtual void DeleteAllTags() = 0;
    // Shows the permission prompt; completes with the status once answered.
    virtual engine::Task<orvani::PermissionStatus> AskForPermissionsAsync() = 0;
    // The data of the notification opened last, once; none when none is pending.
    virtual std::optional<PushPayload> PopPendingPushNotificationPayload() = 0;
};

// The push SDK's raw permission value: 0 to 4 map one to one; any other value is logged as an error
// and reads as NotDetermined, so a new SDK value never stops a caller.
orvani::PermissionStatus ToPermissionStatus(int raw);

} // namespace orvani
