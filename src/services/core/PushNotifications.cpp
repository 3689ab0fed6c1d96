#include "services/core/PushNotifications.h"

#include "platform/scene/GameObject.h"
#include "platform/vendors/PushSdk.h"
#include "services/core/SDK.h"

#include <stdexcept>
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

PermissionStatus PushNotifications::PermissionStatus() const
{
    const int raw = engine::PushSdk::Instance().PermissionStatus();
    if (raw < 0 || raw > 2)
        throw std::out_of_range("Unknown push permission status " + std::to_string(raw));
    return static_cast<orvani::PermissionStatus>(raw);
}

engine::Task<PermissionStatus> PushNotifications::AskForPermissionsAsync()
{
    engine::TaskCompletionSource<bool> answered;
    engine::PushSdk::Instance().RequestPermission([answered](int) mutable { answered.TrySetResult(true); });
    co_await answered.GetTask();
    co_return PermissionStatus();
}

} // namespace orvani
