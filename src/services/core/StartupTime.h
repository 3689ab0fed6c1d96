#pragma once

#include <cstdint>

namespace orvani {

class StartupTime {
public:
    // Milliseconds since the app process was created; errors of the device call reach the caller.
    static std::int64_t GetTimeFromStartup();
    static bool Initialized() { return true; }
    // Only iOS measures this; 0 here.
    static std::int64_t GetTimeFromStartupSysctl() { return 0; }
};

} // namespace orvani
