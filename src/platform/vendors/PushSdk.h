#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The push-notification SDK. The app starts it once with its app id and its notification
// handlers; it reports the device's ids after a delay, keeps the tags on the push service, asks
// for the system permission (answered by script) and tells its observers of every change of the
// raw permission value, whatever that value is. Tests inject received and opened notifications.
class PushSdk {
public:
    // A notification's additional data: none, or a JSON object.
    struct Notification {
        std::optional<nlohmann::json> additionalData;
    };
    struct OpenedResult {
        Notification notification;
        // "Opened" for a tap on the notification, "ActionTaken" for one of its buttons.
        std::string actionType = "Opened";
        std::string actionId;
    };
    struct StartOptions {
        std::string appId;
        std::function<void(const OpenedResult&)> opened;
        std::function<void(const Notification&)> received;
        // The SDK's own prompt at start.
        bool autoPrompt = false;
    };

    static PushSdk& Instance();
    void Reset();

    void Start();
    void Start(StartOptions options);
    bool Started() const { return startCount_ > 0; }
    int StartCount() const { return startCount_; }
    const StartOptions& Options() const { return options_; }

    // Whether a notification arriving in the foreground is shown as a system notification.
    void SetInFocusDisplaying(bool displayed) { inFocusDisplaying_ = displayed; }
    bool InFocusDisplaying() const { return inFocusDisplaying_; }

    // The raw permission value the SDK reports.
    int permissionStatus = 0;
    int PermissionStatus() const { return permissionStatus; }
    void AddPermissionObserver(std::function<void(int status)> observer);

    // The system permission request: answered at once with permissionAnswer, which becomes the
    // status; while holdPermissionRequests is set it stays open until AnswerPermissionRequests.
    int permissionAnswer = 2;
    bool holdPermissionRequests = false;
    int PermissionRequestCount() const { return permissionRequests_; }
    // Requests held and not yet answered.
    std::size_t PendingPermissionRequests() const { return pendingRequests_.size(); }
    void RequestPermission(std::function<void(int status)> onAnswered);
    void AnswerPermissionRequests(int status);

    // The device's ids, reported idsDelaySeconds after they are asked for; never while withheld.
    std::string userId = "desktop-push-user";
    std::string pushToken = "desktop-push-token";
    double idsDelaySeconds = 1;
    bool idsWithheld = false;
    void IdsAvailable(std::function<void(const std::string& userId, const std::string& pushToken)> onIds);

    // The tags on the push service; GetTags answers on the next frame.
    std::map<std::string, std::string> serviceTags;
    void GetTags(std::function<void(const std::map<std::string, std::string>&)> onTags);
    void SendTag(const std::string& name, const std::string& value) { serviceTags[name] = value; }
    void DeleteTag(const std::string& name) { serviceTags.erase(name); }

    // A notification tapped by the player, or one that arrives while the game runs.
    void OpenNotification(const OpenedResult& result);
    void ReceiveNotification(const Notification& notification);

private:
    int startCount_ = 0;
    int permissionRequests_ = 0;
    bool inFocusDisplaying_ = true;
    StartOptions options_;
    std::vector<std::function<void(int)>> pendingRequests_;
    std::vector<std::function<void(int)>> observers_;
};

} // namespace engine
