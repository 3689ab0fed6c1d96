#pragma once

#include "platform/core/Event.h"
#include "platform/core/Task.h"
#include "platform/scene/Component.h"
#include "platform/vendors/AndroidDevice.h"

#include <optional>
#include <string>

namespace orvani {

// The receiver object "SetAppIdPluginAndroidCallback" the app-set-id plugin answers on.
class SetAppIdPluginCallback : public engine::Component {
public:
    engine::Event<std::string> Completed;
    void OnCompleted(const std::string& text) { Completed.Invoke(text); }

protected:
    void Awake() override;

private:
    engine::AndroidDevice::ReceiverRegistration registration_;
};

class SetAppIdPlugin {
public:
    // The app-set id; none when the plugin sent an empty id or nothing within 10 s.
    static engine::Task<std::optional<std::string>> RequestSetAppId();
    // Forgets the receiver object and the last id.
    static void Reset();
};

} // namespace orvani
