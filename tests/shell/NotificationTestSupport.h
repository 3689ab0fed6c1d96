#pragma once

#include "EventsTestSupport.h"
#include "ShellTestSupport.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/vendors/LocalNotificationCenter.h"
#include "services/core/OneSignalPushNotifications.h"
#include "support/LogCapture.h"

#include <memory>

namespace shelltest {

struct FixedPush : orvani::OneSignalPushNotifications {
    void Init() override { }
    orvani::PermissionStatus PermissionStatus() const override { return status; }
    engine::Task<orvani::PermissionStatus> AskForPermissionsAsync() override
    {
        return engine::Task<orvani::PermissionStatus>::FromResult(status);
    }
    orvani::PermissionStatus status = orvani::PermissionStatus::Authorized;
};

// A scene with the facade's push permission under the test's control and the analytics service
// recording what it is handed; the device's notification center starts from the data folder.
class NotificationFixture : public ShellFixture {
protected:
    NotificationFixture()
    {
        engine::LocalNotificationCenter::ResetCurrent();
        Center().SetPresenter(nullptr);
        orvani::SDK::SetPushNotifications(push);
    }
    ~NotificationFixture() override { engine::LocalNotificationCenter::ResetCurrent(); }

    static engine::LocalNotificationCenter& Center() { return engine::LocalNotificationCenter::Current(); }

    std::shared_ptr<FixedPush> push = std::make_shared<FixedPush>();
    testsupport::LogCapture log;
    eventstest::RecordingTracker& recorded = eventstest::InstallRecordingAnalytics();
    engine::SceneManager scenes { loop };
};

} // namespace shelltest
