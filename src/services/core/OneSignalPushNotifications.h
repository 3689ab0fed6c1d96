#pragma once

#include "services/core/PushNotifications.h"

#include <map>
#include <vector>

namespace engine {
class GameObject;
}

namespace orvani {

// The settings asset "OneSignalConfig".
struct OneSignalConfig {
    std::string AppId;
    bool AskPermissionOnStart = true;
    float AskPermissionDelay = 4;
    bool DisableInFocusNotifications = false;
};
void from_json(const nlohmann::json& j, OneSignalConfig& config);

// The default push analytics, through the facade's analytics service.
class OneSignalAnalyticsDelegate : public IPushNotificationsAnalyticsDelegate {
public:
    static constexpr const char* TemplateIdKey = "template_id";

    void LogPermissionAuthorized() override;
    void LogPermissionDenied() override;
    void LogNotificationReceived(const PushPayload& payload) override;
    void LogNotificationOpened(const PushPayload& payload) override;
};

// The push service over the push SDK: started by a component on the facade's host object, it
// keeps the player's tags in a preference mirrored on the push service (names present on one side
// only are synced once the ids are known), reports permission changes and keeps the payload of
// the notification opened last. A payload is data only: nothing here opens or loads what it names.
class OneSignalPushNotifications : public IPushNotifications {
public:
    static constexpr const char* CustomTagsPrefsKey = "OVS_OneSignal_Tags";
    static constexpr const char* ConfigName = "OneSignalConfig";

    OneSignalPushNotifications();

    std::optional<std::string> PushToken() const override { return pushToken_; }
    std::optional<std::string> UserId() const override { return userId_; }
    orvani::PermissionStatus PermissionStatus() const override;
    std::shared_ptr<IPushNotificationsAnalyticsDelegate> AnalyticsDelegate() const override { return delegate_; }
    void SetAnalyticsDelegate(std::shared_ptr<IPushNotificationsAnalyticsDelegate> delegate) override
    {
        delegate_ = std::move(delegate);
    }

    void Init() override;
    void OnFinish(std::function<void()> callback) override;
    std::optional<std::string> GetTag(const std::string& tagName) const override;
    void SetTag(const std::string& tagName, const std::string& tagValue) override;
    void DeleteTag(const std::string& tagName) override;
    void DeleteAllTags() override;
    engine::Task<orvani::PermissionStatus> AskForPermissionsAsync() override;
    std::optional<PushPayload> PopPendingPushNotificationPayload() override;

    engine::Task<> Start();
    bool Initialized() const { return pushInitialized_; }

private:
    void LoadTags();
    void SaveTags() const;
    void IdsArrived(const std::string& userId, const std::string& pushToken);
    void SyncTags(const std::map<std::string, std::string>& serviceTags);
    void PermissionObserver(int raw);

    std::optional<OneSignalConfig> config_;
    bool pushInitialized_ = false;
    bool needToImportTags_ = false;
    std::map<std::string, std::string> customTags_;
    std::optional<std::string> pushToken_;
    std::optional<std::string> userId_;
    std::shared_ptr<IPushNotificationsAnalyticsDelegate> delegate_;
    std::vector<std::function<void()>> onFinish_;
    std::optional<PushPayload> pushNotificationPayload_;
    // Lets SDK callbacks that arrive after the service is gone do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace orvani
