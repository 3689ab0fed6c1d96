#pragma once

#include "platform/core/Task.h"

namespace orvani {

enum class PermissionStatus { NotDetermined = 0, Denied = 1, Authorized = 2, Provisional = 3, Ephemeral = 4 };

class IPushNotifications {
public:
    virtual ~IPushNotifications() = default;
    // Adds the push service's start component to the facade's host object.
    virtual void Init() = 0;
    virtual orvani::PermissionStatus PermissionStatus() const = 0;
    // Asks the user for the system permission; completes with the status once answered.
    virtual engine::Task<orvani::PermissionStatus> AskForPermissionsAsync() = 0;
};

// The push-notification service: the push SDK is started by a component on the host object when the
// engine starts that component.
class PushNotifications : public IPushNotifications {
public:
    void Init() override;
    // Throws std::out_of_range for a status the push SDK does not know.
    orvani::PermissionStatus PermissionStatus() const override;
    engine::Task<orvani::PermissionStatus> AskForPermissionsAsync() override;
};

} // namespace orvani
