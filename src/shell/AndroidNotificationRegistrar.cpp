/*
 * Schedules local notifications through the notification center, records them in storage_, and
 * raises events when one arrives, is tapped or has been delivered. Initialize prepares the
 * channels, the stored list and the subscription the rest relies on. A notification that arrives
 * while running is announced, cancelled, dropped from storage and then watched for a tap; gaining
 * focus looks for a tap too and reports it as a launch. Both paths record the intent in
 * lastStoredNotificationIntentData_, which keeps the focus check from reporting a tap the watch
 * has already told.
 */
#include "shell/AndroidNotificationRegistrar.h"

#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace lumvale {

namespace {

engine::DateTime LocalNow()
{
    return engine::FrameLoop::Current().GetClock().LocalNow();
}

// The whole text must be the number: "12a" stops at the "a" and throws, and so does "2147483648",
// one above the 32-bit range.
std::int32_t ParseId(const std::string& text)
{
    std::int32_t id = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, id);
    if (error != std::errc() || ptr != end)
        throw std::invalid_argument("notification id \"" + text + "\" is not a 32-bit integer");
    return id;
}

} // namespace

AndroidNotificationRegistrar::AndroidNotificationRegistrar(
    engine::TaskScope& host, std::vector<NotificationInfo> localCategories, engine::LocalNotificationCenter& center)
    : host_(host)
    , localCategories_(std::move(localCategories))
    , center_(center)
{ }

AndroidNotificationRegistrar::~AndroidNotificationRegistrar() = default;

void AndroidNotificationRegistrar::Initialize()
{
    CheckChannels();
    // Loaded before the subscription, because OnNotificationReceived removes entries from
    // storage_.
    storage_ = NotificationStorage::Load();
    received_ = center_.NotificationReceived.Subscribe(
        [this](const engine::NotificationIntent& intent) { OnNotificationReceived(intent); });
    if (auto* loop = engine::FrameLoop::TryCurrent())
        centerTick_ = center_.RunOn(*loop);
}

// Scheduled notifications and their stored entries stay. The last intent is forgotten, so after
// another Initialize the same intent can be reported again.
void AndroidNotificationRegistrar::Dispose()
{
    received_.Reset();
    centerTick_.Reset();
    lastStoredNotificationIntentData_.reset();
}

void AndroidNotificationRegistrar::CheckChannels()
{
    if (localCategories_.empty())
        return;
    const auto channels = center_.GetNotificationChannels();
    for (const auto& category : localCategories_) {
        const auto id = category.CategoryIdentifier.value_or("");
        // A channel the center already has is left alone, so a changed name or importance in
        // localCategories_ does not reach it.
        if (std::any_of(channels.begin(), channels.end(), [&](const auto& c) { return c.Id == id; }))
            continue;
        engine::NotificationChannel channel;
        channel.Id = id;
        channel.Name = category.ChannelName.value_or("");
        channel.Description = category.ChannelDescription.value_or("");
        channel.Importance
            = category.ShowInForeground ? engine::NotificationImportance::High : engine::NotificationImportance::Low;
        channel.LockScreenVisibility = 0;
        center_.RegisterNotificationChannel(std::move(channel));
    }
}

engine::Task<INotificationRegistrar::Ids> AndroidNotificationRegistrar::RegisterNotification(
    NotificationInfo info, NotificationTimeInfo timeInfo)
{
    // FireDate is compared with local time, so it must be local itself. Refusal gives nullopt,
    // which differs from the empty list that a TimesToShowCount of zero produces.
    if (!info.CategoryIdentifier || info.CategoryIdentifier->empty() || timeInfo.FireDate < LocalNow()) {
        engine::Log::Warning("No valid data to schedule notifications");
        co_return std::nullopt;
    }
    co_return ScheduleNotification(info, timeInfo);
}

// CategoryIdentifier must be set, as it is dereferenced unchecked here; RegisterNotification has
// tested it.
std::vector<std::string> AndroidNotificationRegistrar::ScheduleNotification(
    const NotificationInfo& info, const NotificationTimeInfo& timeInfo)
{
    std::vector<std::string> ids;
    const auto& channel = *info.CategoryIdentifier;
    for (std::int32_t i = 0; i < timeInfo.TimesToShowCount; ++i) {
        // Each offset is worked out from the first showing, so rounding to milliseconds does not
        // add up over the repeats. An interval of 90 seconds gives 0, 90000 and 180000 ms for i =
        // 0, 1 and 2.
        const auto offset = std::llround(timeInfo.RepeatInterval.TotalSeconds() * i * 1000.0);
        engine::LocalNotification notification;
        notification.Title = info.Title.value_or("");
        notification.Text = info.Body.value_or("");
        notification.SmallIcon = info.SmallIconId.value_or("");
        notification.LargeIcon = info.LargeIconId.value_or("");
        notification.IntentData = info.Data.value_or("");
        notification.FireTime = timeInfo.FireDate + engine::TimeSpan::FromMilliseconds(offset);
        const auto id = center_.SendNotification(notification, channel);
        ids.push_back(std::to_string(id));
        // The id exists only once the center has taken the notification, so the entry is stored
        // after sending. ResetCategory and CancelAll find the notification again through it.
        storage_.AddNotification(id, channel, info.Data.value_or(""));
    }
    return ids;
}

void AndroidNotificationRegistrar::CancelNotification(const std::string& id, const std::string& categoryId)
{
    std::int32_t parsed = 0;
    try {
        parsed = ParseId(id);
    } catch (const std::invalid_argument& error) {
        // A text no registration returned cannot name a notification.
        engine::Log::Error(error.what());
        return;
    }
    CancelNotification(parsed, categoryId);
}

void AndroidNotificationRegistrar::CancelNotification(std::int32_t id, const std::string& categoryId)
{
    center_.CancelNotification(id);
    storage_.RemoveNotification(id, categoryId);
}

void AndroidNotificationRegistrar::ResetCategory(const std::string& categoryId)
{
    for (const auto& entry : storage_.GetChannelNotifications(categoryId))
        CancelNotification(entry.id, categoryId);
}

void AndroidNotificationRegistrar::CancelAll()
{
    const auto channels = storage_.storedChannelsData;
    for (const auto& channel : channels)
        for (const auto& entry : channel.notifications)
            center_.CancelNotification(entry.id);
    center_.CancelAllNotifications();
    storage_.storedChannelsData.clear();
    // The list was cleared directly, not through RemoveNotification, so it is saved here;
    // otherwise the next Initialize could load the cancelled entries again.
    storage_.Save();
}

void AndroidNotificationRegistrar::OnApplicationFocused(bool focus, std::optional<std::string> categoryIdToCheck)
{
    if (!focus)
        return;
    // Runs before the delivered check, since it takes a newly tapped notification out of storage_
    // and the delivered list is built from there.
    CheckAppLaunchFromPush();
    if (categoryIdToCheck)
        host_.Run(CheckAppLaunchDelivered(*categoryIdToCheck));
}

void AndroidNotificationRegistrar::CheckAppLaunchFromPush()
{
    const auto intent = center_.GetLastNotificationIntent();
    if (!intent)
        return;
    // Stopped before the launch is reported, or the watch could find this same intent and raise
    // runtimeClick_ for it as well.
    StopClickWatch();
    // The center may still hand back an intent from an earlier focus. After 7 was reported,
    // another 7 raises nothing, while an 8 does.
    if (lastStoredNotificationIntentData_ && lastStoredNotificationIntentData_->Id == intent->Id)
        return;
    lastStoredNotificationIntentData_ = intent;
    appLaunch_.Invoke(NotificationCallbackData(*intent));
    center_.CancelNotification(intent->Id);
    storage_.RemoveNotification(intent->Id, intent->ChannelId);
}

// Takes categoryId by value so that the coroutine owns its copy. Listeners are called even when
// nothing was delivered, with an empty list.
engine::Task<> AndroidNotificationRegistrar::CheckAppLaunchDelivered(std::string categoryId)
{
    std::vector<NotificationCallbackData> delivered;
    for (const auto& entry : storage_.GetChannelNotifications(categoryId))
        if (center_.CheckScheduledNotificationStatus(entry.id) == engine::NotificationStatus::Delivered)
            delivered.emplace_back(entry.channelId, entry.id, entry.data);
    delivered_.Invoke(categoryId, delivered);
    co_return;
}

void AndroidNotificationRegistrar::OnNotificationReceived(const engine::NotificationIntent& intent)
{
    runtimePush_.Invoke(NotificationCallbackData(intent));
    center_.CancelNotification(intent.Id);
    storage_.RemoveNotification(intent.Id, intent.ChannelId);
    // One watch at a time: a notification that arrives during a watch is still announced and
    // cancelled, but the running watch keeps looking for its own id.
    if (pushClickDetectorRoutine_)
        return;
    pushClickDetectorRoutine_ = std::make_shared<engine::CancellationTokenSource>();
    host_.Run(TryToDetectFocusedClick(this, intent.Id, pushClickDetectorRoutine_));
}

// Holds its own share of the token source, so the source outlives StopClickWatch letting go of the
// member.
engine::Task<> AndroidNotificationRegistrar::TryToDetectFocusedClick(
    AndroidNotificationRegistrar* self, std::int32_t id, std::shared_ptr<engine::CancellationTokenSource> routine)
{
    float budget = AndroidPushVisibleTime;
    const auto token = routine->Token();
    while (true) {
        const auto intent = self->center_.GetLastNotificationIntent();
        if (intent && intent->Id == id) {
            self->lastStoredNotificationIntentData_ = intent;
            self->runtimeClick_.Invoke(NotificationCallbackData(*intent));
            break;
        }
        // Tested after the look at the intent, so there is a last look once the budget is spent. A
        // budget of 0.25 would run 0.25, 0.15, 0.05, -0.05: four looks. Each step costs 0.1,
        // however long the delay really took.
        if (budget <= 0.0f)
            break;
        co_await engine::Delay(0.1, token, engine::TimeKind::Frame);
        budget -= 0.1f;
    }
    // Clears only its own source: after StopClickWatch a newer watch may have put another one
    // there, and dropping that would let a second watch start beside it.
    if (self->pushClickDetectorRoutine_ == routine)
        self->pushClickDetectorRoutine_.reset();
}

void AndroidNotificationRegistrar::StopClickWatch()
{
    if (!pushClickDetectorRoutine_)
        return;
    pushClickDetectorRoutine_->Cancel();
    pushClickDetectorRoutine_.reset();
}

} // namespace lumvale
