/*
 * Schedules, replaces and withdraws reminders for energy, producers and chests through the base
 * class, with one push category per kind. A schedule call first passes the permission and settings
 * gates, then takes the category's info, clears the pending reminder where the kind keeps only
 * one, and registers the new time. Initialize must run first, because without settings the gates
 * answer false. A settings change runs the gates again and withdraws or rebuilds what is pending.
 * Push callbacks go to the base class and are then logged as analytics events.
 */
#include "shell/LumvaleNotificationManager.h"

#include "platform/core/Format.h"
#include "platform/core/FrameLoop.h"
#include "services/core/SDK.h"
#include "shell/GameEvents.h"
#include "shell/MergeEventLog.h"

#include <cmath>

namespace lumvale {

LumvaleNotificationManager* LumvaleNotificationManager::Instance()
{
    // Gives null when the installed manager is of another class, so callers must check the result.
    return dynamic_cast<LumvaleNotificationManager*>(NotificationManager::Instance());
}

void LumvaleNotificationManager::Initialize(Settings& settings, IProducerReminders* producers)
{
    // Both pointers are borrowed: the settings and the producers must stay alive for as long as
    // this manager uses them.
    settings_ = &settings;
    producers_ = producers;
    settingsChanged_ = settings.NotificationsSettingChanged.Subscribe([this] { OnNotificationsSettingChanged(); });
}

bool LumvaleNotificationManager::NotificationsEnabled() const
{
    auto* push = orvani::SDK::PushNotifications();
    if (!push || push->PermissionStatus() != orvani::PermissionStatus::Authorized)
        return false;
    return settings_ && settings_->NotificationsEnabled();
}

bool LumvaleNotificationManager::EnergyRefreshedNotificationsEnabled() const
{
    // NotificationsEnabled stands first because it also proves settings_ non-null; with the
    // operands swapped, a call before Initialize would dereference null.
    return NotificationsEnabled() && settings_->EnergyRefreshedNotificationsEnabled();
}

bool LumvaleNotificationManager::ProducerRefreshedNotificationsEnabled() const
{
    return NotificationsEnabled() && settings_->ProducerRefreshedNotificationsEnabled();
}

bool LumvaleNotificationManager::ChestOpenedNotificationsEnabled() const
{
    return NotificationsEnabled() && settings_->ChestOpenedNotificationsEnabled();
}

NotificationTimeInfo LumvaleNotificationManager::OnceIn(double seconds)
{
    const auto now = engine::FrameLoop::Current().GetClock().LocalNow();
    // Rounds to the nearest millisecond: 1.2346 seconds becomes 1235, where a plain cast would cut
    // it to 1234.
    const auto milliseconds = std::llround(seconds * 1000.0);
    return { now + engine::TimeSpan::FromMilliseconds(milliseconds), 1, engine::TimeSpan {} };
}

void LumvaleNotificationManager::ScheduleEnergyRefreshedNotification(std::int64_t seconds)
{
    if (!EnergyRefreshedNotificationsEnabled())
        return;
    auto info = GetNotificationInfo(EnergyRefreshedKey);
    ClearPushCategoryData(EnergyRefreshedKey);
    // Registration completes at once; its ids are not kept.
    auto registration = RegisterNotification(std::move(info), OnceIn(static_cast<double>(seconds)));
    (void)registration;
}

engine::Task<std::optional<std::string>> LumvaleNotificationManager::ScheduleProducerRefreshedNotification(
    std::string itemName, float seconds)
{
    return ScheduleItemNotification(ProducerRefreshedKey, std::move(itemName), seconds, false);
}

engine::Task<std::optional<std::string>> LumvaleNotificationManager::ScheduleChestOpenedNotification(
    std::string itemName, float seconds)
{
    return ScheduleItemNotification(ChestOpenedKey, std::move(itemName), seconds, true);
}

// The strings are taken by value so that the coroutine frame owns them; references could dangle
// once the caller has moved on while the registration is awaited.
engine::Task<std::optional<std::string>> LumvaleNotificationManager::ScheduleItemNotification(
    std::string categoryId, std::string itemName, float seconds, bool replacePending)
{
    const bool enabled = categoryId == ProducerRefreshedKey ? ProducerRefreshedNotificationsEnabled()
                                                            : ChestOpenedNotificationsEnabled();
    if (!enabled)
        co_return std::nullopt;
    auto info = GetNotificationInfo(categoryId);
    if (info.Title)
        info.Title = engine::Format(*info.Title, itemName);
    // Chests share one pending reminder, so the old one goes before the new is registered.
    // Producers pass false, because several can be recharging at once, each with its own id.
    if (replacePending)
        ClearPushCategoryData(categoryId);
    auto ids = co_await RegisterNotification(std::move(info), OnceIn(seconds));
    if (!ids || ids->empty())
        co_return std::nullopt;
    co_return ids->front();
}

void LumvaleNotificationManager::CancelProducerRefreshedNotification(const std::string& id)
{
    if (!id.empty())
        CancelNotification(id, ProducerRefreshedKey);
}

void LumvaleNotificationManager::CancelChestOpenedNotification(const std::string& id)
{
    if (!id.empty())
        CancelNotification(id, ChestOpenedKey);
}

void LumvaleNotificationManager::ClearAllEnergyRefreshedNotifications()
{
    ClearPushCategoryData(EnergyRefreshedKey);
}

void LumvaleNotificationManager::ClearAllProducerRefreshedNotifications()
{
    ClearPushCategoryData(ProducerRefreshedKey);
}

void LumvaleNotificationManager::ClearAllChestOpenedNotifications()
{
    ClearPushCategoryData(ChestOpenedKey);
}

void LumvaleNotificationManager::OnNotificationsSettingChanged()
{
    // Energy and chest reminders are only withdrawn here; turning their setting on brings nothing
    // back until the next schedule call.
    if (!EnergyRefreshedNotificationsEnabled())
        ClearAllEnergyRefreshedNotifications();
    // Withdrawn first, so a producer that schedules again never leaves its earlier reminder behind.
    ClearAllProducerRefreshedNotifications();
    if (ProducerRefreshedNotificationsEnabled() && producers_)
        producers_->ScheduleChargingProducers();
    if (!ChestOpenedNotificationsEnabled())
        ClearAllChestOpenedNotifications();
}

void LumvaleNotificationManager::OnAppLaunchFromPushDetected(const NotificationCallbackData& data)
{
    NotificationManager::OnAppLaunchFromPushDetected(data);
    LogMergeEvent(PushNotificationReceivedEvent(true, data.categoryId));
}

void LumvaleNotificationManager::OnRuntimePushDetected(const NotificationCallbackData& data)
{
    NotificationManager::OnRuntimePushDetected(data);
    LogMergeEvent(PushNotificationOpenEvent(true, data.categoryId));
}

} // namespace lumvale
