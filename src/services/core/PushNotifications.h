#pragma once

#include "platform/core/Event.h"
#include "platform/core/Task.h"

#include <optional>
#include <string>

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
    // The push service's id of this device; none until the SDK reported it.
    virtual std::optional<std::string> UserId() const { return std::nullopt; }

    engine::Event<orvani::PermissionStatus> OnPermissionStatusChanged;
};

// The push SDK's raw permission value: 0 to 4 map one to one; any other value is logged as an error
// and reads as NotDetermined, so a new SDK value never stops a caller.
orvani::PermissionStatus ToPermissionStatus(int raw);

// The push-notification service: the push SDK is started by a component on the host object when the
// engine starts that component.
class PushNotifications : public IPushNotifications {
public:
    void Init() override;
    orvani::PermissionStatus PermissionStatus() const override;
    // Raises OnPermissionStatusChanged with the answered status.
    engine::Task<orvani::PermissionStatus> AskForPermissionsAsync() override;
};

} // namespace orvani
