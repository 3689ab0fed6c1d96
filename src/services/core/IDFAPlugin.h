#pragma once

#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/vendors/AndroidDevice.h"

#include <functional>
#include <optional>
#include <string>

namespace orvani {

// The receiver object "IDFAPluginAndroidCallback" the advertising-id plugin answers on.
class IDFAPluginAndroidCallback : public engine::Component {
public:
    engine::Event<std::string> Success;
    engine::Event<> Error;

    void OnSuccess(const std::string& text) { Success.Invoke(text); }
    void OnError(const std::string&) { Error.Invoke(); }

protected:
    void Awake() override;

private:
    engine::AndroidDevice::ReceiverRegistration registration_;
};

// The advertising-id plugin.
class IDFAPlugin {
public:
    enum class Status { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };
    static constexpr const char* ZeroIDFA = "00000000-0000-0000-0000-000000000000";

    // Called with the advertising id and whether tracking is enabled.
    using Callback = std::function<void(const std::string& idfa, bool trackingEnabled)>;

    // The tracking prompt as the device answers it. This platform has none: Authorized, answered at
    // once. Tests script another status, a late answer (real seconds) or no answer at all.
    struct TrackingPrompt {
        Status status = Status::Authorized;
        std::optional<Status> answer = Status::Authorized;
        double answerDelaySeconds = 0;
        int requests = 0;
    };
    static TrackingPrompt& Prompt();

    static Status AuthorizationStatus() { return Prompt().status; }
    // The answer becomes the status before the callback runs.
    static void RequestAuthorization(std::function<void(Status)> callback);
    static bool RequestIDFA(Callback callback);

    // Forgets the receiver object and the pending callback.
    static void Reset();
};

} // namespace orvani
