#pragma once

#include "platform/scene/Component.h"

namespace orvani {

// The base of the game's application object. Its creation applies the stored debug-log switch and
// starts the platform services; AppStart runs when the engine starts the component.
class BaseApplication : public engine::Component {
public:
    static constexpr const char* EnableDebugLogsKey = "OVS_SDK_EnableDebugLogs";

    static BaseApplication* Instance();

    // The stored switch, defaulting to the one in force.
    bool EnableDebugLogs() const;
    // Stores the switch, saves the preferences at once and applies it.
    void SetEnableDebugLogs(bool enabled);
    void UpdateDebugLogsSettings();
    void ToggleDebugLogs();

protected:
    // A subclass that extends the creation hook calls this one.
    void Awake() override;
    void Start() override;
    virtual void AppStart() { }
};

} // namespace orvani
