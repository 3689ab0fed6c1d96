#pragma once

#include "platform/core/DateTime.h"

#include <string>

namespace orvani {

// Figures of this and earlier starts, kept in the preferences.
class SDKStats {
public:
    static constexpr const char* InstallDateKey = "OVS_Application_InstallDate";
    static constexpr const char* AppStartCountKey = "OVS_Application_AppStartCount";
    static constexpr const char* AppVersionKey = "OVS_AppVersion";

    virtual ~SDKStats() = default;

    void Init();

    engine::DateTime InstallDate {};
    int AppStartCount = 0;
    std::string PrevAppVersion;

    bool FirstStartup() const { return AppStartCount == 1; }
    std::string AppVersion() const;
    // From the analytics sessions once they exist; 0 before.
    int SessionCount() const;
    float SessionLength(bool includeBackgroundTime) const;
    float LifetimeSessionLength(bool includeBackgroundTime) const;
};

} // namespace orvani
