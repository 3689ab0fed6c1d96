/*
 * Declares the Android side of INotificationRegistrar: calls to schedule, cancel and check come in
 * through the overrides, and results go out through four events that the object owns. Alongside
 * the stored schedule it holds a subscription and a frame-loop registration as members, so both
 * last at most as long as the registrar. The task scope and the notification center are borrowed.
 */
#pragma once

#include "platform/core/Cancellation.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/TaskScope.h"
#include "platform/vendors/LocalNotificationCenter.h"
#include "shell/INotificationRegistrar.h"
#include "shell/NotificationStorage.h"

#include <memory>

namespace lumvale {

// The registrar over the device's local-notification center, keeping the stored schedule. Its
// routines (the tap watch, the delivered check) run in the host's task scope.
class AndroidNotificationRegistrar final : public INotificationRegistrar {
public:
    static constexpr float AndroidPushVisibleTime = 7.0f;

    AndroidNotificationRegistrar(engine::TaskScope& host, std::vector<NotificationInfo> localCategories,
        engine::LocalNotificationCenter& center);
    ~AndroidNotificationRegistrar() override;

    // The four event getters return references to members, so a caller must not hold on to one
    // after the registrar is destroyed.
    engine::Event<const NotificationCallbackData&>& AppLaunchFromPushDetected() override { return appLaunch_; }
    engine::Event<const std::string&, const std::vector<NotificationCallbackData>&>&
    AppLaunchDeliveredDetected() override
    {
        return delivered_;
    }
    engine::Event<const NotificationCallbackData&>& RuntimePushClickDetected() override { return runtimeClick_; }
    engine::Event<const NotificationCallbackData&>& RuntimePushDetected() override { return runtimePush_; }

    void Initialize() override;
    void Dispose() override;
    engine::Task<Ids> RegisterNotification(NotificationInfo info, NotificationTimeInfo timeInfo) override;
    void CancelNotification(const std::string& id, const std::string& categoryId) override;
    void CancelNotification(std::int32_t id, const std::string& categoryId) override;
    void ResetCategory(const std::string& categoryId) override;
    void CancelAll() override;
    void OnApplicationFocused(bool focus, std::optional<std::string> categoryIdToCheck) override;
    void CheckAppLaunchFromPush() override;
    engine::Task<> CheckAppLaunchDelivered(std::string categoryId) override;

    const NotificationStorage& Storage() const { return storage_; }
    // The cancellation source doubles as the running flag: whoever ends a watch must also reset
    // the pointer, or this keeps answering true.
    bool IsWatchingForClick() const { return pushClickDetectorRoutine_ != nullptr; }

private:
    void CheckChannels();
    void OnNotificationReceived(const engine::NotificationIntent& intent);
    std::vector<std::string> ScheduleNotification(const NotificationInfo& info, const NotificationTimeInfo& timeInfo);
    // Static, with everything it needs passed in: the parameters are copied into the coroutine
    // frame, so the routine holds its own share of the source even after the registrar resets its
    // member. The raw self pointer keeps nothing alive.
    static engine::Task<> TryToDetectFocusedClick(
        AndroidNotificationRegistrar* self, std::int32_t id, std::shared_ptr<engine::CancellationTokenSource> routine);
    void StopClickWatch();

    // Not owned, like center_ below; both must outlive the registrar.
    engine::TaskScope& host_;
    std::vector<NotificationInfo> localCategories_;
    engine::LocalNotificationCenter& center_;
    NotificationStorage storage_;
    std::shared_ptr<engine::CancellationTokenSource> pushClickDetectorRoutine_;
    std::optional<engine::NotificationIntent> lastStoredNotificationIntentData_;
    engine::Subscription received_;
    engine::FrameLoop::Registration centerTick_;

    engine::Event<const NotificationCallbackData&> appLaunch_;
    engine::Event<const std::string&, const std::vector<NotificationCallbackData>&> delivered_;
    engine::Event<const NotificationCallbackData&> runtimeClick_;
    engine::Event<const NotificationCallbackData&> runtimePush_;
};

} // namespace lumvale
