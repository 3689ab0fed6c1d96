#pragma once

#include <string>

namespace orvani {

class CrossPromoAppCheck {
public:
    // The url is not used on this platform.
    static bool CheckIfInstalled(const std::string& bundleId, const std::string& url);
};

} // namespace orvani
