#pragma once

namespace orvani {

// This app's page of the system settings.
class OpenNativeSettings {
public:
    // A failure is written as a debug line and swallowed.
    static void Open();
};

} // namespace orvani
