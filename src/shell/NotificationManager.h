#pragma once

#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "platform/core/TaskScope.h"
#include "services/core/SceneSingleton.h"
#include "shell/INotificationRegistrar.h"
#include "shell/NotificationRecords.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lumvale {

// The scene's local notifications by category: the category table and the registrar that talks to
// the device. The registrar is made and initialised when the component wakes.
class NotificationManager : public orvani::SceneSingleton<NotificationManager> {
public:
    using Ids = INotificationRegistrar::Ids;

    explicit NotificationManager(NotificationDataProvider dataProvider = NotificationDataProvider::BuiltIn());
    ~NotificationManager() override;

    engine::Task<Ids> RegisterNotification(std::string categoryId, NotificationTimeInfo timeInfo);
    engine::Task<Ids> RegisterNotification(NotificationInfo info, NotificationTimeInfo timeInfo);
    // A copy of the category record; an empty record (with a warning) for an unknown id.
    NotificationInfo GetNotificationInfo(const std::string& categoryId) const;
    void CancelNotification(const std::string& id, const std::string& categoryId);
    void ClearPushCategoryData(const std::string& categoryId);
    // Withdraws every scheduled notification of the game; for deleting all data.
    void CancelAllNotifications();

    INotificationRegistrar* NotificationRegistrar() const { return registrar_.get(); }

    engine::Event<const NotificationCallbackData&> AppLaunchFromPushDetected;
    engine::Event<const std::string&, const std::vector<NotificationCallbackData>&> AppLaunchDeliveredDetected;
    engine::Event<const NotificationCallbackData&> RuntimePushClickDetected;
    engine::Event<const NotificationCallbackData&> RuntimePushDetected;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

    virtual void OnAppLaunchFromPushDetected(const NotificationCallbackData& data);
    virtual void OnAppLaunchDeliveredDetected(
        const std::string& categoryId, const std::vector<NotificationCallbackData>& data);
    virtual void OnRuntimePushClickDetected(const NotificationCallbackData& data);
    virtual void OnRuntimePushDetected(const NotificationCallbackData& data);

private:
    NotificationDataProvider dataProvider_;
    std::unique_ptr<INotificationRegistrar> registrar_;
    std::vector<engine::Subscription> registrarSubscriptions_;
    // Declared after the registrar: the routines end before the registrar goes.
    engine::TaskScope routines_;
};

} // namespace lumvale
