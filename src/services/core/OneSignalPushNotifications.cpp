/*
 * Runs push notifications over the push SDK and reports them to analytics. Init adds a starter
 * component to the host object; when that starts, it runs Start, which loads the settings and
 * tags, registers the SDK callbacks and may later ask for permission. Once the ids arrive, waiting
 * callbacks run and the local tags are synced with the service. Tag changes are saved locally at
 * once and sent only after the ids are known.
 */
#include "services/core/OneSignalPushNotifications.h"

#include "platform/core/Awaitables.h"
#include "platform/device/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/vendors/PushSdk.h"
#include "services/core/SDK.h"
#include "services/storage/PreferencesEx.h"

#include <fmt/format.h>

#include <cmath>

namespace orvani {

namespace {

// Starts the facade's push service when the engine starts this component.
class OneSignalStarter : public engine::Component {
protected:
    void Start() override
    {
        // The facade may hold another push implementation or none; the cast then gives null and
        // nothing is started.
        if (auto* push = dynamic_cast<OneSignalPushNotifications*>(SDK::PushNotifications()))
            SDK::Routines().Run(push->Start());
    }
};

std::string AsText(const nlohmann::json& value)
{
    // Calling dump on a string would keep its JSON quotes, so strings are taken out directly; a
    // number such as 42 becomes "42".
    return value.is_string() ? value.get<std::string>() : value.dump();
}

PushPayload DataOf(const engine::PushSdk::Notification& notification)
{
    const auto& data = notification.additionalData;
    // Missing data, or data that is not a JSON object, becomes an empty object, so callers can
    // look up keys without checking the kind.
    return data && data->is_object() ? *data : PushPayload::object();
}

void LogPushEvent(const std::string& name, const std::optional<PushPayload>& notification)
{
    auto* analytics = SDK::Analytics();
    if (!analytics)
        return;
    // Permission events carry no notification and are logged without type or payload.
    if (!notification) {
        analytics->LogEvent(
            name, std::nullopt, std::nullopt, analytics->GameType(), std::nullopt, std::nullopt, std::nullopt);
        return;
    }
    std::map<std::string, std::optional<std::string>> payload;
    // Only the template id is passed on to analytics; without one the payload map stays empty.
    if (const auto id = notification->find(OneSignalAnalyticsDelegate::TemplateIdKey); id != notification->end())
        payload[OneSignalAnalyticsDelegate::TemplateIdKey] = AsText(*id);
    analytics->LogEvent(name, "type", std::nullopt, analytics->GameType(), "Notification", payload, std::nullopt);
}

} // namespace

void from_json(const nlohmann::json& j, OneSignalConfig& config)
{
    // Absent keys take these defaults, but a present key of the wrong type makes the JSON library
    // throw.
    config.AppId = j.value("AppId", std::string {});
    config.AskPermissionOnStart = j.value("AskPermissionOnStart", true);
    config.AskPermissionDelay = j.value("AskPermissionDelay", 4.0f);
    config.DisableInFocusNotifications = j.value("DisableInFocusNotifications", false);
}

void OneSignalAnalyticsDelegate::LogPermissionAuthorized()
{
    LogPushEvent("PushNotification_Permission_Authorized", std::nullopt);
}

void OneSignalAnalyticsDelegate::LogPermissionDenied()
{
    LogPushEvent("PushNotification_Permission_Denied", std::nullopt);
}

void OneSignalAnalyticsDelegate::LogNotificationReceived(const PushPayload& payload)
{
    LogPushEvent("PushNotification_Received", payload);
}

void OneSignalAnalyticsDelegate::LogNotificationOpened(const PushPayload& payload)
{
    LogPushEvent("PushNotification_Opened", payload);
}

PermissionStatus ToPermissionStatus(int raw)
{
    // The range is checked before the cast, so a raw value such as -1 is logged and read as
    // NotDetermined.
    if (raw < 0 || raw > static_cast<int>(PermissionStatus::Ephemeral)) {
        SDK::LogError("[OVSSDK] Unknown push permission status " + std::to_string(raw) + ", read as NotDetermined");
        return PermissionStatus::NotDetermined;
    }
    return static_cast<PermissionStatus>(raw);
}

OneSignalPushNotifications::OneSignalPushNotifications()
    : delegate_(std::make_shared<OneSignalAnalyticsDelegate>())
{ }

void OneSignalPushNotifications::Init()
{
    auto* host = SDK::HostObject();
    if (!host) {
        SDK::LogError("[OVSSDK] Push notifications need the SDK host object");
        return;
    }
    host->AddComponent<OneSignalStarter>();
}

PermissionStatus OneSignalPushNotifications::PermissionStatus() const
{
    return ToPermissionStatus(engine::PushSdk::Instance().PermissionStatus());
}

engine::Task<> OneSignalPushNotifications::Start()
{
    const auto asset = engine::Resources().LoadJson(ConfigName);
    if (!asset) {
        SDK::LogError("[OVSSDK] Failed to load OneSignalConfig");
        co_return;
    }
    config_ = asset->get<OneSignalConfig>();
    // Tags must be loaded before the SDK starts, because the ids callback leads to SyncTags, which
    // compares them with the service's.
    LoadTags();

    auto& sdk = engine::PushSdk::Instance();
    // The SDK callbacks hold only this weak pointer beside the raw this; it expires with the
    // service, and they check it before touching any member.
    const std::weak_ptr<bool> alive = alive_;
    engine::PushSdk::StartOptions options;
    options.appId = config_->AppId;
    // The SDK's own prompt stays off, as the permission is asked for below after the configured
    // delay.
    options.autoPrompt = false;
    options.opened = [this, alive](const engine::PushSdk::OpenedResult& result) {
        if (alive.expired())
            return;
        SDK::Log(fmt::format("Push Notification Opened. User tapped notification and it: {}, ActionID: {}",
            result.actionType, result.actionId));
        // Stored before the event is raised, so a handler can already fetch it with
        // PopPendingPushNotificationPayload. A newer opened notification replaces one not yet
        // fetched.
        pushNotificationPayload_ = DataOf(result.notification);
        delegate_->LogNotificationOpened(*pushNotificationPayload_);
        OnPushNotificationOpened.Invoke();
    };
    options.received = [this, alive](const engine::PushSdk::Notification& notification) {
        if (alive.expired())
            return;
        delegate_->LogNotificationReceived(DataOf(notification));
        OnPushNotificationReceived.Invoke();
    };
    sdk.Start(std::move(options));
    // The setting disables and the SDK call enables, hence the negation.
    sdk.SetInFocusDisplaying(!config_->DisableInFocusNotifications);
    sdk.AddPermissionObserver([this, alive](int raw) {
        if (!alive.expired())
            PermissionObserver(raw);
    });
    sdk.IdsAvailable([this, alive](const std::string& userId, const std::string& pushToken) {
        if (!alive.expired())
            IdsArrived(userId, pushToken);
    });

    if (config_->AskPermissionOnStart) {
        // Rounds the delay to whole milliseconds, which removes float noise: 0.1f widens to about
        // 0.1000000015 and becomes 100 ms.
        const auto milliseconds = std::lround(static_cast<double>(config_->AskPermissionDelay) * 1000.0);
        co_await engine::Delay(static_cast<double>(milliseconds) / 1000.0);
        // The lambda takes the service as a parameter, not a capture: parameters are copied into
        // the coroutine frame, while captures would die with the temporary lambda.
        SDK::Routines().Run(
            [](OneSignalPushNotifications* push) -> engine::Task<> { co_await push->AskForPermissionsAsync(); }(this));
    }
}

void OneSignalPushNotifications::LoadTags()
{
    auto& store = PreferencesEx::Store();
    // A missing key and a stored empty map differ: the first makes SyncTags import the service's
    // tags, the second makes it delete them there.
    if (!store.HasKey(CustomTagsPrefsKey)) {
        needToImportTags_ = true;
        return;
    }
    // An unreadable map counts as empty.
    customTags_ = PreferencesEx::GetObject<std::map<std::string, std::string>>(CustomTagsPrefsKey, {});
}

void OneSignalPushNotifications::SaveTags() const
{
    PreferencesEx::SetObject(CustomTagsPrefsKey, customTags_);
}

void OneSignalPushNotifications::IdsArrived(const std::string& userId, const std::string& pushToken)
{
    // Set before the callbacks run, so an OnFinish call made from inside one runs at once instead
    // of being queued.
    pushInitialized_ = true;
    pushToken_ = pushToken;
    userId_ = userId;
    // The list is moved out first, so it cannot change while it is being walked, and each callback
    // runs once even if the ids arrive again.
    auto callbacks = std::move(onFinish_);
    onFinish_.clear();
    for (auto& callback : callbacks)
        callback();
    const std::weak_ptr<bool> alive = alive_;
    engine::PushSdk::Instance().GetTags([this, alive](const std::map<std::string, std::string>& tags) {
        if (!alive.expired())
            SyncTags(tags);
    });
}

void OneSignalPushNotifications::SyncTags(const std::map<std::string, std::string>& serviceTags)
{
    auto& sdk = engine::PushSdk::Instance();
    // The import happens once, before the comparison. A name on both sides takes the service's
    // value, and nothing is left for the delete loop to remove.
    if (needToImportTags_) {
        needToImportTags_ = false;
        for (const auto& [name, value] : serviceTags)
            customTags_[name] = value;
        SaveTags();
    }
    // Only names are compared. With a and b on the service and b and c here, a is deleted there, c
    // is sent, and b is left alone even if its values differ.
    for (const auto& [name, value] : serviceTags)
        if (!customTags_.contains(name))
            sdk.DeleteTag(name);
    for (const auto& [name, value] : customTags_)
        if (!serviceTags.contains(name))
            sdk.SendTag(name, value);
}

void OneSignalPushNotifications::PermissionObserver(int raw)
{
    const auto status = ToPermissionStatus(raw);
    OnPermissionStatusChanged.Invoke(status);
    // Before :: the lookup ignores functions, so this names the enum although the class has a
    // method of the same name. Other statuses raise the event but are not logged.
    if (status == PermissionStatus::Authorized)
        delegate_->LogPermissionAuthorized();
    else if (status == PermissionStatus::Denied)
        delegate_->LogPermissionDenied();
}

void OneSignalPushNotifications::OnFinish(std::function<void()> callback)
{
    // Callbacks given after the ids arrived run immediately, inside this call; earlier ones wait
    // in order for IdsArrived.
    if (pushInitialized_)
        callback();
    else
        onFinish_.push_back(std::move(callback));
}

std::optional<std::string> OneSignalPushNotifications::GetTag(const std::string& tagName) const
{
    const auto found = customTags_.find(tagName);
    return found == customTags_.end() ? std::nullopt : std::optional<std::string>(found->second);
}

void OneSignalPushNotifications::SetTag(const std::string& tagName, const std::string& tagValue)
{
    customTags_[tagName] = tagValue;
    SaveTags();
    // Before the ids are known the tag is only saved; SyncTags sends it later if the service lacks
    // the name.
    if (pushInitialized_)
        engine::PushSdk::Instance().SendTag(tagName, tagValue);
}

void OneSignalPushNotifications::DeleteTag(const std::string& tagName)
{
    customTags_.erase(tagName);
    SaveTags();
    if (pushInitialized_)
        engine::PushSdk::Instance().DeleteTag(tagName);
}

void OneSignalPushNotifications::DeleteAllTags()
{
    // The names are copied first because DeleteTag erases from customTags_, which would invalidate
    // the iterator of a loop over the map itself.
    std::vector<std::string> names;
    for (const auto& [name, value] : customTags_)
        names.push_back(name);
    for (const auto& name : names)
        DeleteTag(name);
}

engine::Task<PermissionStatus> OneSignalPushNotifications::AskForPermissionsAsync()
{
    engine::TaskCompletionSource<bool> answered;
    // The raw answer only ends the wait; the status returned is read anew from the SDK.
    // TrySetResult tolerates a repeated answer.
    engine::PushSdk::Instance().RequestPermission([answered](int) mutable { answered.TrySetResult(true); });
    co_await answered.GetTask();
    co_return PermissionStatus();
}

std::optional<PushPayload> OneSignalPushNotifications::PopPendingPushNotificationPayload()
{
    // Hands out the payload and clears it in one step, so a second call gives nothing until
    // another notification is opened.
    return std::exchange(pushNotificationPayload_, std::nullopt);
}

} // namespace orvani
