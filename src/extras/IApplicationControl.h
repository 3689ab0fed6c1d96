#pragma once

#include <functional>

namespace lumvale {

// What the settings and debug screens ask of the running application.
class IApplicationControl {
public:
    virtual ~IApplicationControl() = default;

    // Whether this player on this device may open the debug menu.
    virtual bool DebugMenuAllowed() const = 0;
    // Wipes every stored key, the cloud-save files, the device-local record, the device
    // preferences, the session token and the scheduled notifications; the debug snapshots stay.
    virtual void DeleteAllData() = 0;
    // DeleteAllData, then quits.
    virtual void Reset() = 0;
    // Loads the scene again, so every model reads the stored data anew; betweenScenes runs after
    // the old scene's last save and before the new scene loads.
    virtual void ReloadScene(std::function<void()> betweenScenes) = 0;
};

} // namespace lumvale
