#pragma once

#include <cstdint>
#include <string>

namespace orvani {

class FileSystem {
public:
    // The platform offers no disk figures.
    static std::int64_t GetTotalDiskSpace() { return 0; }
    static std::int64_t GetFreeDiskSpace() { return 0; }
    // "512.00 b", "1.50 Kb", "3.25 Mb", "2.00 Gb".
    static std::string Pretty(std::int64_t size);
    static std::string GetTotalDiskSpacePretty() { return Pretty(GetTotalDiskSpace()); }
    static std::string GetFreeDiskSpacePretty() { return Pretty(GetFreeDiskSpace()); }
};

} // namespace orvani
