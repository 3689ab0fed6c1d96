#pragma once

#include <string>

namespace orvani {

class BuildNumber {
public:
    // The package's version code as decimal text; errors of the device call reach the caller.
    static std::string GetBuildNumber();
};

} // namespace orvani
