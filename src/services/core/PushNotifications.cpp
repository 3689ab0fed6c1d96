/*
 * Starts the push SDK and turns its raw permission values into PermissionStatus. Init only adds a
 * component to the facade's host object, and the SDK starts when that component's Start runs, so
 * the host has to exist first.
 */
#include "services/core/PushNotifications.h"

#include "platform/scene/GameObject.h"
#include "platform/vendors/PushSdk.h"
#include "services/core/SDK.h"

#include <string>

namespace orvani {

namespace {

class PushNotificationsStarter : public engine::Component {
protected:
    void Start() override { engine::PushSdk::Instance().Start(); }
};

} // namespace

void PushNotifications::Init()
{
    auto* host = SDK::HostObject();
    if (!host) {
        SDK::LogError("[OVSSDK] Push notifications need the SDK host object");
        return;
    }
    host->AddComponent<PushNotificationsStarter>();
}

PermissionStatus ToPermissionStatus(int raw)
{
    // The upper bound is the last enumerator, so one added after Ephemeral has to move it.
    if (raw < 0 || raw > static_cast<int>(PermissionStatus::Ephemeral)) {
        SDK::LogError("[OVSSDK] Unknown push permission status " + std::to_string(raw) + ", read as NotDetermined");
        return PermissionStatus::NotDetermined;
    }
    return static_cast<PermissionStatus>(raw);
}

PermissionStatus PushNotifications::PermissionStatus() const
{
    return ToPermissionStatus(engine::PushSdk::Instance().PermissionStatus());
}

engine::Task<PermissionStatus> PushNotifications::AskForPermissionsAsync()
{
    engine::TaskCompletionSource<bool> answered;
    engine::PushSdk::Instance().RequestPermission([answered](int) mutable { answered.TrySetResult(true); });
    co_await answered.GetTask();
    // The callback's own value is ignored: the status is read afresh from the SDK, and listeners
    // hear it before the awaiting caller does.
    const auto status = PermissionStatus();
    OnPermissionStatusChanged.Invoke(status);
    co_return status;
}

} // namespace orvani
