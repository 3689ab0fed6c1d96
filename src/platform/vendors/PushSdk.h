#pragma once

#include <functional>
#include <vector>

namespace engine {

// The push-notification SDK. It is started once by the app; the device's permission answer is what
// the user last chose (the SDK knows NotDetermined 0, Denied 1 and Authorized 2 only).
class PushSdk {
public:
    static PushSdk& Instance();
    void Reset();

    void Start();
    bool Started() const { return startCount_ > 0; }
    int StartCount() const { return startCount_; }

    // The raw permission value the SDK reports.
    int permissionStatus = 0;
    int PermissionStatus() const { return permissionStatus; }

    // The system permission request: answered at once with permissionAnswer, which becomes the
    // status; while holdPermissionRequests is set it stays open until AnswerPermissionRequests.
    int permissionAnswer = 2;
    bool holdPermissionRequests = false;
    int PermissionRequestCount() const { return permissionRequests_; }
    void RequestPermission(std::function<void(int status)> onAnswered);
    void AnswerPermissionRequests(int status);

private:
    int startCount_ = 0;
    int permissionRequests_ = 0;
    std::vector<std::function<void(int)>> pendingRequests_;
};

} // namespace engine
