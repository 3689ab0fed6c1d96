#pragma once

#include <string>

namespace orvani {

struct SDKSettings {
    // Switches SDK::Log and the debug lines of every module.
    bool DebugLogsEnabled = false;
    // While empty the local key files are written plain.
    std::string LocalFileEncryptionKey;
};

} // namespace orvani
