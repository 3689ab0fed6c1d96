#pragma once

#include "ShellTestSupport.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/vendors/LocalNotificationCenter.h"
#include "services/core/PushNotifications.h"
#include "services/core/SDKModules.h"
#include "support/LogCapture.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace shelltest {

struct FixedPush : orvani::IPushNotifications {
    void Init() override { }
    orvani::PermissionStatus PermissionStatus() const override { return status; }
    orvani::PermissionStatus status = orvani::PermissionStatus::Authorized;
};

struct LoggedEvent {
    std::string name;
    std::optional<std::string> argumentType;
    std::optional<std::string> argumentValue;
    std::optional<std::string> screenName;
    std::map<std::string, std::optional<std::string>> payload;
};

struct RecordingAnalytics : orvani::IAnalytics {
    void Init() override { }
    void LogAppStartTime(std::int64_t, std::int64_t, std::int64_t, bool) override { }
    void LogIfAppFirstStartup() override { }
    void LogAdTrackingStatus() override { }
    void LogIfAppUpdated() override { }
    void LogEvent(const std::string& name, std::optional<std::string> argumentType,
        std::optional<std::string> argumentValue, std::optional<std::string>, std::optional<std::string> screenName,
        std::optional<std::map<std::string, std::optional<std::string>>> payload,
        std::optional<engine::DateTime>) override
    {
        events.push_back({ name, std::move(argumentType), std::move(argumentValue), std::move(screenName),
            payload.value_or(std::map<std::string, std::optional<std::string>> {}) });
    }
    std::optional<std::string> GameType() const override { return "merge"; }

    std::vector<LoggedEvent> events;
};

// A scene with the facade's push permission and analytics under the test's control; the device's
// notification center starts from the data folder.
class NotificationFixture : public ShellFixture {
protected:
    NotificationFixture()
    {
        engine::LocalNotificationCenter::ResetCurrent();
        Center().SetPresenter(nullptr);
        orvani::SDK::SetPushNotifications(push);
        orvani::SDK::AnalyticsSlot().Set(analytics);
    }
    ~NotificationFixture() override { engine::LocalNotificationCenter::ResetCurrent(); }

    static engine::LocalNotificationCenter& Center() { return engine::LocalNotificationCenter::Current(); }

    std::shared_ptr<FixedPush> push = std::make_shared<FixedPush>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    testsupport::LogCapture log;
    engine::SceneManager scenes { loop };
};

} // namespace shelltest
