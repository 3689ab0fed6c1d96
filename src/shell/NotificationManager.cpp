/*
 * Connects the game's local notifications to the device registrar. Waking builds the category
 * table, hands it to a new registrar and subscribes to its four signals, which come back through
 * virtual handlers and leave as this component's own events. Requests go the other way, straight
 * to the registrar, so they need Awake to have run first.
 */
#include "shell/NotificationManager.h"

#include "platform/core/Log.h"
#include "platform/vendors/LocalNotificationCenter.h"
#include "shell/AndroidNotificationRegistrar.h"

namespace lumvale {

NotificationManager::NotificationManager(NotificationDataProvider dataProvider)
    : dataProvider_(std::move(dataProvider))
{ }

NotificationManager::~NotificationManager() = default;

void NotificationManager::Awake()
{
    SceneSingleton::Awake();
    // Fills LocalCategoriesInfo, which is empty until then; the registrar below is constructed
    // from that table.
    dataProvider_.Initialize();
    registrar_ = std::make_unique<AndroidNotificationRegistrar>(
        routines_, dataProvider_.LocalCategoriesInfo, engine::LocalNotificationCenter::Current());
    registrarSubscriptions_.push_back(registrar_->AppLaunchFromPushDetected().Subscribe(
        [this](const NotificationCallbackData& data) { OnAppLaunchFromPushDetected(data); }));
    registrarSubscriptions_.push_back(registrar_->AppLaunchDeliveredDetected().Subscribe(
        [this](const std::string& categoryId, const std::vector<NotificationCallbackData>& data) {
            OnAppLaunchDeliveredDetected(categoryId, data);
        }));
    registrarSubscriptions_.push_back(registrar_->RuntimePushClickDetected().Subscribe(
        [this](const NotificationCallbackData& data) { OnRuntimePushClickDetected(data); }));
    registrarSubscriptions_.push_back(registrar_->RuntimePushDetected().Subscribe(
        [this](const NotificationCallbackData& data) { OnRuntimePushDetected(data); }));
    // Comes after the four subscriptions, so a launch signal raised during initialisation already
    // has a listener.
    registrar_->Initialize();
}

void NotificationManager::OnDestroy()
{
    // Subscriptions go first, so nothing raised while the registrar is disposed reaches the
    // handlers. The registrar object itself stays allocated until this component is destroyed.
    registrarSubscriptions_.clear();
    if (registrar_)
        registrar_->Dispose();
}

void NotificationManager::OnApplicationFocus(bool focused)
{
    // A focus change that arrives before Awake finds no registrar and is dropped.
    if (registrar_)
        registrar_->OnApplicationFocused(focused, std::nullopt);
}

engine::Task<NotificationManager::Ids> NotificationManager::RegisterNotification(
    std::string categoryId, NotificationTimeInfo timeInfo)
{
    return registrar_->RegisterNotification(GetNotificationInfo(categoryId), timeInfo);
}

engine::Task<NotificationManager::Ids> NotificationManager::RegisterNotification(
    NotificationInfo info, NotificationTimeInfo timeInfo)
{
    return registrar_->RegisterNotification(std::move(info), timeInfo);
}

NotificationInfo NotificationManager::GetNotificationInfo(const std::string& categoryId) const
{
    // The first match wins when two categories share an id. A record without an identifier matches
    // no id, not even an empty one.
    for (const auto& info : dataProvider_.LocalCategoriesInfo)
        if (info.CategoryIdentifier == categoryId)
            return info;
    engine::Log::Warning("Trying to find category: " + categoryId + " that doesn't exist in config");
    return {};
}

void NotificationManager::CancelNotification(const std::string& id, const std::string& categoryId)
{
    registrar_->CancelNotification(id, categoryId);
}

void NotificationManager::ClearPushCategoryData(const std::string& categoryId)
{
    registrar_->ResetCategory(categoryId);
}

void NotificationManager::CancelAllNotifications()
{
    registrar_->CancelAll();
}

void NotificationManager::OnAppLaunchFromPushDetected(const NotificationCallbackData& data)
{
    // The subscription calls this handler virtually, so an override that does not call the base
    // keeps the public event from firing.
    AppLaunchFromPushDetected.Invoke(data);
}

void NotificationManager::OnAppLaunchDeliveredDetected(
    const std::string& categoryId, const std::vector<NotificationCallbackData>& data)
{
    AppLaunchDeliveredDetected.Invoke(categoryId, data);
}

void NotificationManager::OnRuntimePushClickDetected(const NotificationCallbackData& data)
{
    RuntimePushClickDetected.Invoke(data);
}

void NotificationManager::OnRuntimePushDetected(const NotificationCallbackData& data)
{
    RuntimePushDetected.Invoke(data);
}

} // namespace lumvale
