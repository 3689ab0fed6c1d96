#pragma once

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

private:
    int startCount_ = 0;
};

} // namespace engine
